// The entry of newcomers: the name, the six clubs, the confirmation, the evaluation at once.
#include "evaluation/new_participants.h"

#include <string>
#include <vector>

#include "base/checked_int.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/number_format.h"
#include "engine/club_order.h"
#include "evaluation/evaluation_driver.h"
#include "evaluation/evaluation_lines.h"
#include "evaluation/unfinished_holes.h"
#include "state/player_names.h"

namespace wibo {
namespace {

/// Tells the game master that nobody more can join; the table has room for kMaxPlayers.
void ShowTableFull(Console& console) {
  MoveCursor(console, 0, kPromptRow);
  console.Write(" Die Partie ist voll: " + FormatInt(kMaxPlayers) +
                " Spieler, niemand kann mehr einsteigen.");
  console.ReadLine();
}

// The entry screen: the name on row 4, the clubs on rows 7 to 12, the set as it will be held
// with its expected value on row 14 and the warning of holes it cannot always finish on row 15;
// questions and notices on the prompt row.
constexpr int kNameRow = 4;
constexpr int kClubLineRow = 14;
constexpr int kWarningRow = 15;

/// Reads a name until it holds more than blanks and, when another player has it already, the
/// game master takes it all the same.
std::string EnterName(Console& console, const PlayerTable& table, const PlayerRecord& entered) {
  const std::string emptyNotice = " Ein leerer Name ist nicht erlaubt!";
  for (;;) {
    MoveCursor(console, 0, 2);
    WriteLine(console, " Eingabe eines neuen Teilnehmers");
    WriteLine(console, "");
    console.Write(" Name des neuen Spielers: ");
    std::string name = ReadText(console, kMaxPlayerNameLength);
    if (IsBlankName(name)) {
      ShowNotice(console, emptyNotice);
    } else if (!NameIsTaken(table, name, &entered)) {
      return name;
    } else if (AskYesNo(console,
                        " Einen Spieler dieses Namens gibt es schon. Trotzdem aufnehmen")) {
      // The clubs follow below the name, not behind the question.
      MoveCursor(console, 0, kNameRow + 1);
      return name;
    }
    // Asked again at the same place: the refused name goes.
    MoveCursor(console, 0, kNameRow);
    console.Write(std::string(kScreenColumns, ' '));
  }
}

/// The set as it will be held, and which holes it cannot always finish. The set is the
/// player's choice: it is shown, not refused.
void ShowEnteredSet(GameState& state, Console& console, const PlayerRecord& player) {
  PlayerRecord sorted = player;
  SortClubs(sorted);
  MoveCursor(console, 0, kClubLineRow);
  WriteLine(console, FormatClubLine(state, Cp437(" Neue Schläger:"), sorted.clubs));
  const std::vector<int> holes = HolesWithUnfinishedLengths(state, sorted.clubs);
  if (holes.empty()) return;
  MoveCursor(console, 0, kWarningRow);
  WriteLine(console, FormatUnfinishedHolesWarning(holes));
}

}  // namespace

void EnterNewParticipants(Game& game, Console& console) {
  PlayerTable& table = game.table;
  ClearScreen(console);
  if (table.playerCount >= kMaxPlayers) {
    ShowTableFull(console);
    return;
  }
  if (!AskYesNo(console, " Steigen in dieser Runde neue Spieler in die Partie ein")) return;
  for (;;) {
    CheckedAdd(table.playerCount, 1, "playerCount");
    PlayerRecord& player = table.players[table.playerCount];
    EnterParticipant(game, console, player);
    EvaluatePlayer(game, console, player, table.playerCount, true);
    if (table.playerCount >= kMaxPlayers) {
      ShowTableFull(console);
      return;
    }
    if (!AskYesNo(console, " Wollen weitere Spieler in die Partie einsteigen")) return;
  }
}

void EnterParticipant(Game& game, Console& console, PlayerRecord& player) {
  for (;;) {
    // Nothing of a rejected entry, nor of an earlier record in this slot, remains.
    player = PlayerRecord{};
    ClearScreen(console);
    player.name = EnterName(console, game.table, player);
    WriteLine(console, "");
    WriteLine(console, Cp437(" Werte seiner Schläger: "));
    for (int k = 1; k <= kClubCount; ++k) {
      console.Write(Cp437(" Schläger Nr. ") + FormatInt(k) + ": ");
      ReadNumber(console, player.clubs[k], kMinClubValue, kMaxClubValue);
      console.Write("\n");
    }
    ShowEnteredSet(game.state, console, player);
    if (AskYesNo(console, " Sind die Daten des Einsteigers so in Ordnung")) break;
  }
  SortClubs(player);
  // -1 marks a player entered in this run; the rest of the record is still as cleared above.
  player.savedSwaps = -1;
}

}  // namespace wibo
