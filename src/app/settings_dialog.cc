// The dialogue of wibo --settings: the seven settings listed, asked one by one and saved.
#include "app/settings_dialog.h"

#include <limits>

#include "app/own_generation.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "evaluation/club_swaps.h"
#include "state/player_file.h"

namespace wibo {
namespace {

// Two constant tables pair each setting's text with a pointer to its field in GameSettings, and
// both the list and the questions walk these tables. ChangeSettings opens the game under a lock,
// shows the current values and lets AskSettings fill a copy. The game's own settings stay
// untouched until the copy differs, passes the check against the players' saved swaps and is
// confirmed. Only then is the copy assigned and saved, while the lock is still held.
constexpr int kListRow = 3;
constexpr int kQuestionRow = 12;
constexpr int kNoticeRow = 20;
constexpr std::size_t kValueColumn = 66;

// One setting: its meaning on the list and in its question; a number takes the values of its
// BoundsOf, as the tournament file's loader does.
struct NumberSetting {
  // A pointer to member lets one table entry read from the constant settings on display and write
  // into the copy being asked.
  int16_t GameSettings::*field;
  Cp437Literal meaning;
};
// The order here fixes both the numbers shown (1 to 3) and the order of the questions; the
// switches continue from 4.
constexpr NumberSetting kNumberSettings[] = {
    {&GameSettings::nmrSavingMoves, "NMRs in Folge, die noch ein Sparzug auffängt"_cp437},
    {&GameSettings::maxSavedSwaps, "Wechsel, die höchstens angespart werden"_cp437},
    {&GameSettings::swapsPerMove, "Wechsel pro Zug (0 oder weniger: ganzer Satz je Zug)"_cp437},
};

struct SwitchSetting {
  bool GameSettings::*field;
  Cp437Literal meaning;
};
constexpr SwitchSetting kSwitchSettings[] = {
    {&GameSettings::showExpected, "Erwartungswerte in der Auswertung zeigen"_cp437},
    {&GameSettings::showClubValues, "Schlägerwerte in der Auswertung zeigen"_cp437},
    {&GameSettings::offerSwapSuggestion, "Vorschlag für Einfachwechsel anbieten"_cp437},
    {&GameSettings::autoSingleSwap, "Einfachwechsel automatisch für alle (ohne Fragen)"_cp437},
};

// Pads with blanks so that the values line up. CP437 takes one byte per character, so size()
// counts screen columns: a line of 43 characters gets 23 blanks and its value starts at column 66.
// A longer text still gets one blank.
std::string ListLine(int number, Cp437Literal meaning, const std::string& value) {
  std::string line = " " + FormatInt(number) + ". " + meaning;
  line += std::string(line.size() < kValueColumn ? kValueColumn - line.size() : 1, ' ');
  return line + value;
}

void ShowSettings(Console& console, const GameSettings& settings) {
  int row = kListRow;
  int number = 1;
  for (const NumberSetting& setting : kNumberSettings) {
    MoveCursor(console, 0, row++);
    WriteLine(console, ListLine(number++, setting.meaning, FormatInt(settings.*setting.field)));
  }
  for (const SwitchSetting& setting : kSwitchSettings) {
    MoveCursor(console, 0, row++);
    WriteLine(console, ListLine(number++, setting.meaning, settings.*setting.field ? "J" : "N"));
  }
}

// Repeats the question until the answer is blank, which keeps the value, or a number within the
// field's bounds. A refused answer leaves the value alone, so the brackets show the same number
// again.
void AskNumber(Console& console, const NumberSetting& setting, int number, int16_t& value) {
  for (;;) {
    ClearRow(console, kQuestionRow);
    console.Write(" " + FormatInt(number) + ". " + setting.meaning + " [" + FormatInt(value) +
                  "]: ");
    const std::string typed = ReadText(console, 8);
    if (typed.find_first_not_of(' ') == std::string::npos) return;
    const SettingBounds bounds = BoundsOf(setting.field);
    if (const std::optional<int> parsed = ParseTypedNumber(typed, bounds.minimum, bounds.maximum)) {
      value = static_cast<int16_t>(*parsed);
      return;
    }
    ShowNotice(console, " Bitte eine ganze Zahl von " + FormatInt(bounds.minimum) + " bis " +
                            FormatInt(bounds.maximum) + " eingeben!");
  }
}

void AskSwitch(Console& console, const SwitchSetting& setting, int number, bool& value) {
  ClearRow(console, kQuestionRow);
  console.Write(" " + FormatInt(number) + ". " + setting.meaning + " (J/N) [" +
                (value ? "J" : "N") + "]: ");
  const int key = ReadKeyFrom(console, "JN\r");
  // Return leaves the value as it was; J sets it and N clears it. The line below then echoes the
  // resulting value, also after Return.
  if (key != '\r') value = key == 'J';
  console.Write(value ? "J"_cp437 : "N"_cp437);
}

// The players' saved swaps with the swaps of a move must stay within 16 bits where a run adds
// them, as the loader demands.
bool FitsThePlayers(const Game& game, const GameSettings& settings) {
  // The players are searched only if these settings add the swaps of a move at all; a result of 0
  // means that no player lacks room.
  return !AddsSwapsOfMove(settings) ||
         FirstPlayerWithoutSwapRoom(game.table, settings.swapsPerMove) == 0;
}

GameSettings AskSettings(const Game& game, Console& console) {
  for (;;) {
    // Each round starts from a fresh copy of the game's settings, so a refused set of answers is
    // dropped whole and the brackets offer the stored values again.
    GameSettings settings = game.state.settings;
    int number = 1;
    for (const NumberSetting& setting : kNumberSettings) {
      AskNumber(console, setting, number++, settings.*setting.field);
    }
    for (const SwitchSetting& setting : kSwitchSettings) {
      AskSwitch(console, setting, number++, settings.*setting.field);
    }
    ClearRow(console, kQuestionRow);
    // Checked only after the last question, because the test takes the settings as a whole and not
    // a single answer.
    if (FitsThePlayers(game, settings)) return settings;
    ShowNotice(console, " Gesparte Wechsel und Wechsel pro Zug ergäben mehr als 32767!"_cp437);
  }
}

}  // namespace

void ChangeSettings(Game& game, Console& console, FileSystem& files,
                    const std::optional<std::string>& gameName) {
  const std::unique_ptr<FileLock> lock = OpenGameForChange(game, console, files, gameName);
  ClearScreen(console);
  WriteLine(console, "");
  WriteLines(console, WrapText(" Einstellungen der Partie \"" + game.state.gameName +
                               "\" (Return behält einen Wert):"_cp437));
  ShowSettings(console, game.state.settings);
  const GameSettings settings = AskSettings(game, console);
  // Equal settings end here, before the notice about the undo and without saving a generation that
  // changes nothing.
  if (settings == game.state.settings) {
    MoveCursor(console, 0, kNoticeRow);
    WriteLine(console, " Die Einstellungen sind unverändert; es wurde nichts geändert."_cp437);
    return;
  }
  ShowSettings(console, settings);
  MoveCursor(console, 0, kNoticeRow);
  WriteLine(console, kUndoLostNotice);
  if (!AskYesNo(console, " Sollen die neuen Einstellungen gespeichert werden")) {
    MoveCursor(console, 0, kNoticeRow + 1);
    WriteLine(console, " Es wurde nichts geändert."_cp437);
    return;
  }
  // The assignment must come before the save, which is handed the game and not the copy.
  game.state.settings = settings;
  SaveAsOwnGeneration(game, files, *lock);
  MoveCursor(console, 0, kNoticeRow + 1);
  WriteLine(console, " Die neuen Einstellungen sind gespeichert.");
}

}  // namespace wibo
