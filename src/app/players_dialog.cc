// The dialogue of wibo --players: the list page by page, a rename or a removal, the last question.
#include "app/players_dialog.h"

#include "app/own_generation.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/wrapped_text.h"
#include "state/player_names.h"

namespace wibo {
namespace {

constexpr int kListRow = 3;
constexpr int kListRows = 16;
constexpr int kColumnWidth = 40;
constexpr int kPerPage = 2 * kListRows;
constexpr int kChoiceRow = 20;
constexpr int kNoticeRow = 21;

// The players of one page, two columns of kListRows.
void ShowPage(const Game& game, Console& console, int page) {
  ClearScreen(console);
  WriteLine(console, "");
  WriteLines(console, WrapText(" Spieler der Partie \"" + game.state.gameName +
                               "\" in Ranglistenreihenfolge:"));
  const PlayerTable& table = game.table;
  for (int k = 0; k < kPerPage; ++k) {
    const int i = page * kPerPage + k + 1;
    if (i > table.playerCount) break;
    MoveCursor(console, (k / kListRows) * kColumnWidth, kListRow + k % kListRows);
    console.Write(FormatInt(i, 4) + ". " + table.players[i].name);
  }
  if (table.playerCount == 0) {
    MoveCursor(console, 0, kListRow);
    console.Write(" Die Partie hat noch keine Spieler.");
  }
}

// A new name for player `i`, by the rules of a newcomer's name; nothing when the game master
// takes back the rename.
std::optional<std::string> AskNewName(const PlayerTable& table, Console& console, int i) {
  for (;;) {
    ClearRow(console, kNoticeRow);
    console.Write(" Neuer Name: ");
    const std::string name = ReadText(console, kMaxPlayerNameLength);
    if (IsBlankName(name)) {
      ShowNotice(console, " Ein leerer Name ist nicht erlaubt!");
      continue;
    }
    if (!NameIsTaken(table, name, &table.players[i]) ||
        AskYesNo(console, " Einen Spieler dieses Namens gibt es schon. Trotzdem umbenennen")) {
      return name;
    }
  }
}

// Removes player `i`: the players behind him move up one place, keeping their order.
void RemovePlayer(PlayerTable& table, int i) {
  for (int k = i; k < table.playerCount; ++k) table.players[k] = table.players[k + 1];
  table.players[table.playerCount] = PlayerRecord{};
  --table.playerCount;
}

// One player chosen and changed; true when something changed.
bool ChangePlayer(Game& game, Console& console, int i) {
  PlayerTable& table = game.table;
  const std::string name = table.players[i].name;
  ClearRow(console, kChoiceRow);
  console.Write(" " + FormatInt(i) + ". " + name + ": (U)mbenennen, (E)ntfernen oder (Z)ur" +
                "ück"_cp437 + " ? ");
  const int choice = ReadKeyFrom(console, "UEZ");
  ClearRow(console, kChoiceRow);
  if (choice == 'U') {
    if (std::optional<std::string> newName = AskNewName(table, console, i)) {
      table.players[i].name = *newName;
      return *newName != name;
    }
  } else if (choice == 'E') {
    if (AskYesNo(console, " Soll \"" + name + "\" aus der Partie entfernt werden")) {
      RemovePlayer(table, i);
      return true;
    }
  }
  return false;
}

// Lets the game master change players until he answers the number question with Return alone;
// true when anything changed.
bool EditPlayers(Game& game, Console& console) {
  bool changed = false;
  int page = 0;
  for (;;) {
    const int pages = (game.table.playerCount + kPerPage - 1) / kPerPage;
    if (page >= pages) page = 0;
    ShowPage(game, console, page);
    MoveCursor(console, 0, kChoiceRow);
    console.Write(pages > 1 ? " Nummer des Spielers (W: weitere Spieler, Return: fertig): "_cp437
                            : " Nummer des Spielers (Return: fertig): "_cp437);
    const std::string typed = ReadText(console, 8);
    if (IsBlankName(typed)) return changed;
    if (typed == "w" || typed == "W") {
      ++page;
      continue;
    }
    if (const std::optional<int> i = ParseTypedNumber(typed, 1, game.table.playerCount)) {
      changed = ChangePlayer(game, console, *i) || changed;
    } else {
      ShowNotice(console, " Diese Nummer hat kein Spieler!");
    }
  }
}

}  // namespace

void ChangePlayers(Game& game, Console& console, FileSystem& files,
                   const std::optional<std::string>& gameName) {
  const std::unique_ptr<FileLock> lock = OpenGameForChange(game, console, files, gameName);
  if (!EditPlayers(game, console)) {
    ClearRow(console, kChoiceRow);
    WriteLine(console, " Es wurde nichts geändert."_cp437);
    return;
  }
  ShowPage(game, console, 0);
  MoveCursor(console, 0, kChoiceRow);
  WriteLine(console, kUndoLostNotice);
  if (!AskYesNo(console, " Sollen die Änderungen gespeichert werden"_cp437)) {
    ClearRow(console, kNoticeRow);
    WriteLine(console, " Es wurde nichts geändert."_cp437);
    return;
  }
  SaveAsOwnGeneration(game, files, *lock);
  ClearRow(console, kNoticeRow);
  WriteLine(console, " Die Änderungen sind gespeichert."_cp437);
}

}  // namespace wibo
