// The tournament file (NAME.TUR) parsed, checked and written.
#include "state/tournament_file.h"

#include <limits>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "state/game_files.h"
#include "state/hole_dice.h"
#include "state/text_file_reader.h"
#include "state/text_file_writer.h"

namespace wibo {
namespace {

// The layout of the file, shared by the reader and the writer. Texts are UTF-8 here and are
// converted where they are written.
constexpr std::string_view kFileExtension = kTournamentFileExtension;
// The leading blank ends the number for ReadInt: 12 is written as "12 -tes Turnier:" and reads
// back as 12.
constexpr std::string_view kTournamentNoLabel = " -tes Turnier:";

struct SettingLine {
  int16_t GameSettings::*field;
  Cp437Literal label;
};
constexpr SettingLine kSettingLines[] = {
    {&GameSettings::nmrSavingMoves, " NMRs werden in Sparzüge umgewandelt"_cp437},
    {&GameSettings::maxSavedSwaps, " Wechsel können maximal angespart werden"_cp437},
    {&GameSettings::swapsPerMove,
     " Wechsel werden jedem Spieler pro Zug automatisch zugeteilt"_cp437},
};

struct SwitchLine {
  bool GameSettings::*field;
  Cp437Literal question;
};
constexpr SwitchLine kSwitchLines[] = {
    {&GameSettings::showExpected,
     " Sollen Erwartungswerte in der Auswertung angezeigt werden?"_cp437},
    {&GameSettings::showClubValues,
     " Sollen Schlägerwerte   in der Auswertung angezeigt werden?"_cp437},
    {&GameSettings::offerSwapSuggestion,
     " Soll ein Vorschlag für Einfachwechsel angeboten werden?"_cp437},
    {&GameSettings::autoSingleSwap,
     " Soll das Programm automatisch Einfachwechsel für alle Spieler durchführen?"_cp437},
};
constexpr std::string_view kSwitchLetters = " (J/N)";

// " + 1W2 (Bahn Nr. 1)" ... " + 3W3 (Bahn Nr.10)": every label 19 characters.
std::string HoleLabel(int hole) {
  return " + " + std::string(HoleDiceOf(hole).name) + " (Bahn Nr." + FormatInt(hole, 2) + ")";
}

// Every roll of the hole's dice must give a length the stroke table covers.
void CheckHoleBase(const TextFileReader& file, int hole, int16_t base) {
  const HoleDice dice = HoleDiceOf(hole);
  if (base + dice.SmallestRoll() < 1 || base + dice.LargestRoll() > kMaxDistance) {
    file.Fail("Grundlänge von Bahn "_cp437 + FormatInt(hole) + " ergibt mit " +
              std::string(dice.name) + " Längen außerhalb von 1.."_cp437 + FormatInt(kMaxDistance) +
              ": " + FormatInt(base));
  }
}

void CheckSetting(const TextFileReader& file, int16_t GameSettings::*field, int16_t value) {
  // A 16-bit number is read; only the count of the swaps that may be saved has a narrower range.
  if (field == &GameSettings::maxSavedSwaps && value < BoundsOf(field).minimum) {
    file.Fail("die Zahl der maximal ansparbaren Wechsel ist negativ: " + FormatInt(value));
  }
}

// One switch line: "j"/"J" gives true, "n"/"N" false, the rest of the line is skipped.
bool ReadSwitch(TextFileReader& file) {
  const std::string_view line = file.NextLine();
  // An empty line has no first character to look at; the '\0' matches no letter and ends in the
  // SwitchLineError below. So does a line that starts with a blank, unlike a number line.
  const char letter = line.empty() ? '\0' : line[0];
  if (letter == 'j' || letter == 'J') return true;
  if (letter == 'n' || letter == 'N') return false;
  throw SwitchLineError(file.fileName(), file.lineNumber());
}

// One switch line: "J" or "N", " (J/N)", then `question` (CP437, beginning with a blank).
void WriteSwitch(std::string& out, bool value, std::string_view question) {
  std::string line = value ? "J" : "N";
  line += kSwitchLetters;
  line += question;
  AppendLine(out, line);
}

}  // namespace

std::string TournamentFileName(const GameState& state) {
  return GameFileName(state.fileBaseName, kFileExtension);
}

TournamentValues ParseTournamentFile(std::string_view contents, const std::string& fileName) {
  TextFileReader file(contents, fileName);
  TournamentValues values;
  values.masterName = file.ReadText(kMaxTextLength);
  values.tournamentNo = file.ReadInt();
  // The run raises it by one for the next tournament.
  if (values.tournamentNo == std::numeric_limits<int16_t>::max()) {
    file.Fail("die Turniernummer 32767 lässt sich nicht mehr um 1 erhöhen"_cp437);
  }
  values.tournamentName = file.ReadText(kMaxTextLength);
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const int16_t base = file.ReadInt();
    CheckHoleBase(file, hole, base);
    values.holeBases[hole] = base;
  }
  for (const SettingLine& line : kSettingLines) {
    const int16_t value = file.ReadInt();
    CheckSetting(file, line.field, value);
    values.settings.*line.field = value;
  }
  for (const SwitchLine& line : kSwitchLines) values.settings.*line.field = ReadSwitch(file);
  return values;
}

void ApplyTournamentValues(const TournamentValues& values, GameState& state) {
  state.masterName = values.masterName;
  state.tournamentNo = values.tournamentNo;
  state.tournamentName = values.tournamentName;
  state.holeBases = values.holeBases;
  // The dice rolls are added to the bases later.
  state.holeLengths = values.holeBases;
  state.settings = values.settings;
}

std::string FormatTournamentFile(const TournamentValues& values) {
  std::string out;
  AppendLine(out, values.masterName);
  AppendLine(out, FormatInt(values.tournamentNo) + std::string(kTournamentNoLabel));
  AppendLine(out, values.tournamentName);
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    AppendLine(out, FormatInt(values.holeBases[hole]) + HoleLabel(hole));
  }
  for (const SettingLine& line : kSettingLines) {
    AppendLine(out, FormatInt(values.settings.*line.field) + line.label);
  }
  for (const SwitchLine& line : kSwitchLines) {
    WriteSwitch(out, values.settings.*line.field, line.question);
  }
  return out;
}

void SaveTournamentFile(const GameState& state, Transaction& transaction) {
  TournamentValues values;
  values.masterName = state.masterName;
  values.tournamentNo = state.tournamentNo;
  values.tournamentName = state.tournamentName;
  // A load puts these into holeBases, so the bases of the tournament just played are not written.
  values.holeBases = state.nextHoleBases;
  values.settings = state.settings;
  // Only staged here: the old file stays in place until the caller commits.
  transaction.Stage(TournamentFileName(state), FormatTournamentFile(values));
}

}  // namespace wibo
