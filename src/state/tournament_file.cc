#include "state/tournament_file.h"

#include "base/console_dialogs.h"
#include "base/run_end.h"
#include "base/number_format.h"
#include "base/cp437.h"
#include "state/file_helpers.h"
#include "state/hole_dice.h"
#include "state/text_file_writer.h"

namespace wibo {
namespace {

// The layout of the file, shared by the reader and the writer. Texts are UTF-8 here and are
// converted where they are written.
constexpr std::string_view kFileExtension = ".TUR";
constexpr std::string_view kTournamentNoLabel = " -tes Turnier:";

struct SettingLine {
  int16_t GameState::*field;
  std::string_view label;
};
constexpr SettingLine kSettingLines[] = {
    {&GameState::nmrSavingMoves, " NMRs werden in Sparzüge umgewandelt"},
    {&GameState::maxSavedSwaps, " Wechsel können maximal angespart werden"},
    {&GameState::swapsPerMove, " Wechsel werden jedem Spieler pro Zug automatisch zugeteilt"},
};

struct SwitchLine {
  bool GameState::*field;
  std::string_view question;
};
constexpr SwitchLine kSwitchLines[] = {
    {&GameState::showExpected, " Sollen Erwartungswerte in der Auswertung angezeigt werden?"},
    {&GameState::showClubValues, " Sollen Schlägerwerte   in der Auswertung angezeigt werden?"},
    {&GameState::offerSwapSuggestion, " Soll ein Vorschlag für Einfachwechsel angeboten werden?"},
    {&GameState::autoSingleSwap,
     " Soll das Programm automatisch Einfachwechsel für alle Spieler durchführen?"},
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
    file.Fail(Cp437("Grundlänge von Bahn ") + FormatInt(hole) + " ergibt mit " +
              std::string(dice.name) + Cp437(" Längen außerhalb von 1..") +
              FormatInt(kMaxDistance) + ": " + FormatInt(base));
  }
}

void CheckSetting(const TextFileReader& file, int16_t GameState::*field, int16_t value) {
  if (field == &GameState::maxSavedSwaps && value < 0) {
    file.Fail("die Zahl der maximal ansparbaren Wechsel ist negativ: " + FormatInt(value));
  }
}

}  // namespace

void ReadSwitch(TextFileReader& file, Console& console, bool& field) {
  const std::string_view line = file.NextLine();
  const char letter = line.empty() ? '\0' : line[0];
  if (letter == 'j' || letter == 'J') {
    field = true;
  } else if (letter == 'n' || letter == 'N') {
    field = false;
  } else {
    WriteLine(console, " Eingabefehler bei j/n-Wert");
    throw OrderlyEnd{0};
  }
}

void WriteSwitch(std::string& out, bool value, std::string_view question) {
  std::string line = value ? "J" : "N";
  line += kSwitchLetters;
  line += question;
  AppendLine(out, line);
}

void ParseTournamentFile(GameState& state, Console& console, std::string_view contents,
                         const std::string& fileName) {
  TextFileReader file(contents, fileName);
  state.masterName = file.ReadText(kMaxTextLength);
  state.tournamentNo = file.ReadInt();
  state.tournamentName = file.ReadText(kMaxTextLength);
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const int16_t base = file.ReadInt();
    CheckHoleBase(file, hole, base);
    state.holeBases[hole] = base;
  }
  for (const SettingLine& line : kSettingLines) {
    const int16_t value = file.ReadInt();
    CheckSetting(file, line.field, value);
    state.*line.field = value;
  }
  for (const SwitchLine& line : kSwitchLines) ReadSwitch(file, console, state.*line.field);
  // The dice rolls are added to the bases later.
  state.holeLengths = state.holeBases;
}

std::string FormatTournamentFile(const GameState& state) {
  std::string out;
  AppendLine(out, state.masterName);
  AppendLine(out, FormatInt(state.tournamentNo) + std::string(kTournamentNoLabel));
  AppendLine(out, state.tournamentName);
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    AppendLine(out, FormatInt(state.nextHoleBases[hole]) + HoleLabel(hole));
  }
  for (const SettingLine& line : kSettingLines) {
    AppendLine(out, FormatInt(state.*line.field) + Cp437(line.label));
  }
  for (const SwitchLine& line : kSwitchLines) {
    WriteSwitch(out, state.*line.field, Cp437(line.question));
  }
  return out;
}

void LoadTournamentFile(GameState& state, Console& console, FileSystem& files) {
  console.Write("\n");
  console.Write(" Die Turnierdaten werden gelesen...");
  const std::string fileName = state.fileBaseName + std::string(kFileExtension);
  const std::string contents = OpenForReading(files, console, fileName);
  ParseTournamentFile(state, console, contents, fileName);
  console.Write("\n");
  WriteLine(console, " Die Turnierdaten wurden eingelesen. Aktuelle Runde: " +
                         FormatInt(state.tournamentNo));
}

void SaveTournamentFile(const GameState& state, Console& console, StagedFiles& staged) {
  WriteLine(console, " Die Turnier-Daten werden abgespeichert");
  staged.Stage(state.fileBaseName + std::string(kFileExtension)).Write(FormatTournamentFile(state));
}

}  // namespace wibo
