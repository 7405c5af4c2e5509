// The dialogue of wibo --players: the list page by page, a rename, a removal or an address, the
// game master's address and submission command, the last question.
#include "app/players_dialog.h"

#include "app/own_generation.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/wrapped_text.h"
#include "mail/address_check.h"
#include "state/address_file.h"
#include "state/player_addresses.h"
#include "state/player_names.h"

namespace wibo {
namespace {

constexpr int kListRow = 3;
constexpr int kListRows = 16;
constexpr int kColumnWidth = 40;
/// The game master's entry, below the list on every page.
constexpr int kMasterRow = kListRow + kListRows;
constexpr int kChoiceRow = 20;
constexpr int kNoticeRow = 21;

constexpr Cp437Literal kNoMailNotice =
    " Dieses wibo ist ohne Mail gebaut: Adressen gibt es hier nicht."_cp437;
constexpr std::string_view kDefaultCommand = "sendmail -t -i";

// With an address for any player, the list has one column, each name followed by its address.
bool ListsAddresses(const Game& game) {
  for (int i = 1; i <= game.table.playerCount; ++i) {
    if (AddressOf(game.addresses, game.table.players[i].name) != nullptr) return true;
  }
  return false;
}

int PlayersPerPage(const Game& game) { return ListsAddresses(game) ? kListRows : 2 * kListRows; }

// CP437 `text` cut to the screen's text columns, an ellipsis at its end when it was cut.
std::string FittedToRow(const std::string& text) {
  if (ShownWidth(text) <= kTextColumns) return text;
  std::string cut = text;
  while (!cut.empty() && ShownWidth(cut) + 3 > kTextColumns) cut.pop_back();
  return cut + "...";
}

// UTF-8 from the address file as the console shows it.
std::string Shown(const std::string& utf8) { return Utf8ToCp437(utf8); }

std::string MasterLine(const AddressBook& book) {
  const std::string address =
      book.masterAddress.empty() ? std::string("keine Adresse") : Shown(book.masterAddress);
  const std::string command =
      book.submissionCommand.empty() ? std::string(kDefaultCommand) : Shown(book.submissionCommand);
  return FittedToRow(FormatInt(0, 4) + ". Spielleiter: " + address + ", Versand: " + command);
}

// The players of one page, two columns of kListRows, or one with their addresses; below them the
// game master's entry.
void ShowPage(const Game& game, Console& console, int page) {
  ClearScreen(console);
  WriteLine(console, "");
  WriteLines(console, WrapText(" Spieler der Partie \"" + game.state.gameName +
                               "\" in Ranglistenreihenfolge:"));
  const PlayerTable& table = game.table;
  const bool withAddresses = ListsAddresses(game);
  const int perPage = PlayersPerPage(game);
  for (int k = 0; k < perPage; ++k) {
    const int i = page * perPage + k + 1;
    if (i > table.playerCount) break;
    MoveCursor(console, (k / kListRows) * kColumnWidth, kListRow + k % kListRows);
    std::string line = FormatInt(i, 4) + ". " + table.players[i].name;
    if (const std::string* address = AddressOf(game.addresses, table.players[i].name);
        withAddresses && address != nullptr) {
      line.resize(6 + kMaxPlayerNameLength, ' ');
      line = FittedToRow(line + " " + Shown(*address));
    }
    console.Write(line);
  }
  if (table.playerCount == 0) {
    MoveCursor(console, 0, kListRow);
    console.Write(" Die Partie hat noch keine Spieler.");
  }
  MoveCursor(console, 0, kMasterRow);
  console.Write(MasterLine(game.addresses));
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

// A new mail address in place of `current` (UTF-8), as the mail library reads it: empty when
// the game master clears it, nothing when he keeps it.
std::optional<std::string> AskAddress(Console& console, const std::string& current) {
  for (;;) {
    ClearRow(console, kNoticeRow);
    console.Write(" Mail-Adresse (Return: keine): ");
    const std::string typed = ReadText(console, kMaxAddressLength);
    if (IsBlankName(typed)) {
      if (current.empty() || !AskYesNo(console, " Soll die Adresse gelöscht werden"_cp437)) {
        return std::nullopt;
      }
      return "";
    }
    if (std::optional<std::string> address = CheckedMailAddress(Cp437ToUtf8(typed).bytes())) {
      return address;
    }
    ShowNotice(console, " Das ist keine Mail-Adresse (etwa: anna@example.org)!");
  }
}

// The command that takes the mails for sending in place of `current` (UTF-8): empty for the
// system's sendmail, nothing when the game master keeps it.
std::optional<std::string> AskCommand(Console& console, const std::string& current) {
  for (;;) {
    ClearRow(console, kNoticeRow);
    console.Write(" Befehl für den Versand (Return: "_cp437 + std::string(kDefaultCommand) + "): ");
    const std::string typed = ReadText(console, kMaxCommandLength);
    if (IsBlankName(typed)) {
      if (current.empty() ||
          !AskYesNo(console, " Soll wieder "_cp437 + std::string(kDefaultCommand) + " versenden")) {
        return std::nullopt;
      }
      return "";
    }
    std::string command = Cp437ToUtf8(typed).bytes();
    while (command.front() == ' ') command.erase(0, 1);
    while (command.back() == ' ') command.pop_back();
    if (IsStorableCommand(command)) return command;
    ShowNotice(console, " Dieser Befehl ist zu lang!");
  }
}

// Sets `field` (UTF-8) to `changed` when there is a change; true when it differs.
bool Take(std::string& field, const std::optional<std::string>& changed) {
  if (!changed || *changed == field) return false;
  field = *changed;
  return true;
}

// Removes player `i`: the players behind him move up one place, keeping their order. His
// address goes with him unless another player has his name.
void RemovePlayer(Game& game, int i) {
  PlayerTable& table = game.table;
  const std::string name = table.players[i].name;
  for (int k = i; k < table.playerCount; ++k) table.players[k] = table.players[k + 1];
  table.players[table.playerCount] = PlayerRecord{};
  --table.playerCount;
  if (!NameIsTaken(table, name, nullptr)) SetAddress(game.addresses, name, "");
}

// The prompt of the choices for player `i`, with his name where the row has room for it.
std::string ChoicePrompt(int i, const std::string& name) {
  const std::string choices = "(U)mbenennen, (A)dresse, (E)ntfernen oder (Z)urück ? "_cp437;
  const std::string withName = " " + FormatInt(i) + ". " + name + ": " + choices;
  return ShownWidth(withName) <= kTextColumns ? withName : " " + FormatInt(i) + ". " + choices;
}

// One player chosen and changed; true when something changed.
bool ChangePlayer(Game& game, Console& console, int i) {
  PlayerTable& table = game.table;
  const std::string name = table.players[i].name;
  ClearRow(console, kChoiceRow);
  console.Write(ChoicePrompt(i, name));
  const int choice = ReadKeyFrom(console, "UAEZ");
  ClearRow(console, kChoiceRow);
  if (choice == 'U') {
    if (std::optional<std::string> newName = AskNewName(table, console, i)) {
      table.players[i].name = *newName;
      FollowRename(game.addresses, table, name, *newName);
      return *newName != name;
    }
  } else if (choice == 'A') {
    if (!MailLibraryAvailable()) {
      ShowNotice(console, kNoMailNotice);
      return false;
    }
    const std::string* old = AddressOf(game.addresses, name);
    std::string address = old != nullptr ? *old : "";
    if (!Take(address, AskAddress(console, address))) return false;
    SetAddress(game.addresses, name, address);
    return true;
  } else if (choice == 'E') {
    if (AskYesNo(console, " Soll \"" + name + "\" aus der Partie entfernt werden")) {
      RemovePlayer(game, i);
      return true;
    }
  }
  return false;
}

// Entry 0: the game master's own address, the sender of every mail, and the command that
// sends them; true when something changed.
bool ChangeMaster(Game& game, Console& console) {
  if (!MailLibraryAvailable()) {
    ShowNotice(console, kNoMailNotice);
    return false;
  }
  ClearRow(console, kChoiceRow);
  console.Write(" 0. Spielleiter: (A)dresse, (V)ersand oder (Z)urück ? "_cp437);
  const int choice = ReadKeyFrom(console, "AVZ");
  ClearRow(console, kChoiceRow);
  AddressBook& book = game.addresses;
  if (choice == 'A') return Take(book.masterAddress, AskAddress(console, book.masterAddress));
  if (choice == 'V') {
    return Take(book.submissionCommand, AskCommand(console, book.submissionCommand));
  }
  return false;
}

// Lets the game master change players until he answers the number question with Return alone;
// true when anything changed.
bool EditPlayers(Game& game, Console& console) {
  bool changed = false;
  int page = 0;
  for (;;) {
    const int perPage = PlayersPerPage(game);
    const int pages = (game.table.playerCount + perPage - 1) / perPage;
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
    if (ParseTypedNumber(typed, 0, 0)) {
      changed = ChangeMaster(game, console) || changed;
    } else if (const std::optional<int> i = ParseTypedNumber(typed, 1, game.table.playerCount)) {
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
