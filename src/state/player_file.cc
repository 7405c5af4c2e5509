// The player file (NAME.SPI) parsed, checked and written.
#include "state/player_file.h"

#include <limits>
#include <vector>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "state/game_files.h"
#include "state/text_file_reader.h"
#include "state/text_file_writer.h"

namespace wibo {
namespace {

// The layout of the file, shared by the reader and the writer. Texts are UTF-8 here and are
// converted where they are written.
constexpr std::string_view kFileExtension = kPlayerFileExtension;
constexpr std::string_view kCountLabel = " Spieler sind gespeichert.";
constexpr Cp437Literal kClubsLabel = "(Schlägerwerte)"_cp437;
constexpr std::string_view kSavedSwapsLabel = " Wechsel gespart";
constexpr std::string_view kNmrCountLabel = " NMRs in Folge";
constexpr Cp437Literal kPlaceFromLabel = "(Plätze VON)"_cp437;
constexpr Cp437Literal kPlaceToLabel = "(Plätze BIS)"_cp437;
constexpr int kPlaceWidth = 2;
// The count and a separator open the file; each record is a block of seven lines: name, clubs,
// saved swaps, NMRs, the places from and to, and a separator.
constexpr int kHeaderLineCount = 2;
constexpr int kRecordLineCount = 7;
constexpr int kSavedSwapsLineOfRecord = 3;

std::string SeparatorLine() { return "*" + std::string(52, '-'); }

std::string HeaderLines(int playerCount) {
  std::string out;
  AppendLine(out, FormatInt(playerCount) + std::string(kCountLabel));
  AppendLine(out, SeparatorLine());
  return out;
}

std::string PlaceLine(const PlaceHistory& places, Cp437Literal label) {
  std::string line;
  for (int16_t place : places) line += FormatInt(place, kPlaceWidth) + " ";
  return line + label;
}

void ReadPlaces(TextFileReader& file, PlaceHistory& places) {
  const std::vector<int16_t> values = file.ReadInts(kHistorySlots);
  for (int slot = 1; slot <= kHistorySlots; ++slot) {
    // No tournament has more places than the table has players.
    if (values[slot - 1] < 0 || values[slot - 1] > kMaxPlayers) {
      file.Fail("Platz in Feld " + FormatInt(slot) + " außerhalb von 0..100: "_cp437 +
                FormatInt(values[slot - 1]));
    }
    places[slot] = values[slot - 1];
  }
}

// A shared place runs from placeFrom to placeTo; 0 in both means the player took no part.
void CheckPlaces(const TextFileReader& file, const PlayerRecord& record) {
  for (int slot = 1; slot <= kHistorySlots; ++slot) {
    const int from = record.placeFrom[slot];
    const int to = record.placeTo[slot];
    if ((from == 0) != (to == 0) || from > to) {
      file.Fail("Platz VON " + FormatInt(from) + " passt nicht zu Platz BIS " + FormatInt(to) +
                " in Feld " + FormatInt(slot));
    }
  }
}

// The line of record `position`'s saved swaps.
int SavedSwapsLine(int position) {
  return kHeaderLineCount + kRecordLineCount * (position - 1) + kSavedSwapsLineOfRecord;
}

// The number of records on the first line.
int16_t ReadPlayerCount(TextFileReader& file) {
  const int16_t count = file.ReadInt();
  if (count < 0 || count > kMaxPlayers) {
    file.Fail("die Spielerzahl liegt nicht in 0..100: " + FormatInt(count));
  }
  file.SkipLine();
  return count;
}

// One block of seven lines; previousRankingPlace := `position`.
PlayerRecord ReadPlayerRecord(TextFileReader& file, int position) {
  PlayerRecord record;
  record.name = file.ReadText(kMaxPlayerNameLength);

  const std::vector<int16_t> clubs = file.ReadInts(kClubCount);
  for (int club = 1; club <= kClubCount; ++club) {
    const int16_t value = clubs[club - 1];
    if (value < kMinClubValue || value > kMaxClubValue) {
      file.Fail("Schlägerwert außerhalb von "_cp437 + FormatInt(kMinClubValue) + ".." +
                FormatInt(kMaxClubValue) + ": " + FormatInt(value));
    }
    record.clubs[club] = value;
  }

  record.savedSwaps = file.ReadInt();
  if (record.savedSwaps < -1) {
    file.Fail("gesparte Wechsel unter -1: " + FormatInt(record.savedSwaps));
  }
  record.nmrCount = file.ReadInt();
  if (record.nmrCount < 0 || record.nmrCount > kMaxNmrCount) {
    file.Fail("NMRs in Folge außerhalb von 0.."_cp437 + FormatInt(kMaxNmrCount) + ": " +
              FormatInt(record.nmrCount));
  }

  ReadPlaces(file, record.placeFrom);
  ReadPlaces(file, record.placeTo);
  CheckPlaces(file, record);
  file.SkipLine();
  record.previousRankingPlace = static_cast<int16_t>(position);
  return record;
}

// Appends the seven lines of one block.
void WritePlayerRecord(std::string& out, const PlayerRecord& record) {
  AppendLine(out, record.name);
  std::string clubs;
  for (int16_t club : record.clubs) clubs += FormatInt(club) + " ";
  AppendLine(out, clubs + kClubsLabel);
  AppendLine(out, FormatInt(record.savedSwaps) + std::string(kSavedSwapsLabel));
  AppendLine(out, FormatInt(record.nmrCount) + std::string(kNmrCountLabel));
  AppendLine(out, PlaceLine(record.placeFrom, kPlaceFromLabel));
  AppendLine(out, PlaceLine(record.placeTo, kPlaceToLabel));
  AppendLine(out, SeparatorLine());
}

}  // namespace

std::string PlayerFileName(const GameState& state) {
  return GameFileName(state.fileBaseName, kFileExtension);
}

PlayerTable ParsePlayerFile(std::string_view contents, const std::string& fileName) {
  PlayerTable table;
  int recordsRead = 0;
  try {
    TextFileReader file(contents, fileName);
    table.playerCount = ReadPlayerCount(file);
    while (recordsRead < table.playerCount) {
      const int position = recordsRead + 1;
      table.players[position] = ReadPlayerRecord(file, position);
      recordsRead = position;
    }
    // A count below the records that follow would drop the rest of the players unseen.
    file.ExpectEnd("die Datei geht hinter den " + FormatInt(table.playerCount) +
                   " Spielern weiter, die Zeile 1 nennt");
  } catch (const StateFileError& fault) {
    throw PlayerFileError(fault, recordsRead);
  }
  return table;
}

int FirstPlayerWithoutSwapRoom(const PlayerTable& table, int16_t swapsPerMove) {
  // Only the swap mode adds the swaps of the move.
  if (!IsSwapMode(swapsPerMove)) return 0;
  for (int i = 1; i <= table.playerCount; ++i) {
    if (table.players[i].savedSwaps > std::numeric_limits<int16_t>::max() - swapsPerMove) return i;
  }
  return 0;
}

void CheckSavedSwapsRoom(const PlayerTable& table, int16_t swapsPerMove,
                         const std::string& fileName) {
  const int i = FirstPlayerWithoutSwapRoom(table, swapsPerMove);
  if (i == 0) return;
  throw PlayerFileError(
      StateFileError(fileName, SavedSwapsLine(i),
                     FormatInt(table.players[i].savedSwaps) + " gesparte Wechsel und " +
                         FormatInt(swapsPerMove) + " Wechsel pro Zug ergeben mehr als 32767"),
      table.playerCount);
}

std::string FormatPlayerFile(const PlayerTable& table) {
  std::string out = HeaderLines(table.playerCount);
  for (int i = 1; i <= table.playerCount; ++i) WritePlayerRecord(out, table.players[i]);
  return out;
}

void SavePlayerFile(const Game& game, Transaction& transaction) {
  const PlayerTable& table = game.table;
  if (table.playerCount < 0 || table.playerCount > kMaxPlayers) {
    throw FatalError("Fataler Fehler: die Spielerzahl " + FormatInt(table.playerCount) +
                     " liegt nicht in 0..100");
  }
  transaction.Stage(PlayerFileName(game.state), FormatPlayerFile(table));
}

}  // namespace wibo
