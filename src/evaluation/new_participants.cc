// The entry of newcomers: the name, the six clubs, the confirmation, the evaluation at once.
#include "evaluation/new_participants.h"

#include <string>
#include <vector>

#include "base/checked_int.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "engine/club_order.h"
#include "evaluation/evaluation_driver.h"
#include "evaluation/evaluation_lines.h"
#include "evaluation/move_rules.h"
#include "evaluation/unfinished_holes.h"
#include "state/player_names.h"

namespace wibo {
namespace {

/// Tells the game master that nobody more can join; the table has room for kMaxPlayers.
void ShowTableFull(Console& console, MoveSource& source) {
  MoveCursor(console, 0, kPromptRow);
  console.Write(" Die Partie ist voll: " + FormatInt(kMaxPlayers) +
                " Spieler, niemand kann mehr einsteigen.");
  source.TableFullShown();
}

// The entry screen: the name on row 4, the clubs on rows 7 to 12, the set as it will be held
// with its expected value on row 14 and the warning of holes it cannot always finish on row 15;
// questions and notices on the prompt row.
constexpr int kNameRow = 4;
constexpr int kClubLineRow = 14;
constexpr int kWarningRow = 15;

/// The set as it will be held, and which holes it cannot always finish. The set is the
/// player's choice: it is shown, not refused.
void ShowEnteredSet(const GameState& state, Console& console, const PlayerRecord& player) {
  PlayerRecord sorted = player;
  SortClubs(sorted);
  MoveCursor(console, 0, kClubLineRow);
  WriteLine(console, FormatClubLine(state, " Neue Schläger:"_cp437, sorted.clubs));
  const std::vector<int> holes = HolesWithUnfinishedLengths(state, sorted.clubs);
  if (holes.empty()) return;
  MoveCursor(console, 0, kWarningRow);
  WriteLine(console, FormatUnfinishedHolesWarning(holes));
}

}  // namespace

void ShowNewcomerNameQuestion(Console& console) {
  MoveCursor(console, 0, 2);
  WriteLine(console, " Eingabe eines neuen Teilnehmers");
  WriteLine(console, "");
  console.Write(" Name des neuen Spielers: ");
}

void ClearNewcomerName(Console& console) {
  MoveCursor(console, 0, kNameRow);
  console.Write(std::string(kScreenColumns, ' '));
}

void ShowTakenNameAccepted(Console& console) { MoveCursor(console, 0, kNameRow + 1); }

void EnterNewParticipants(Game& game, Console& console, MoveSource& source) {
  PlayerTable& table = game.table;
  ClearScreen(console);
  if (table.playerCount >= kMaxPlayers) {
    ShowTableFull(console, source);
    return;
  }
  const auto joins = [&](Cp437View question, int k) {
    return AskYesNo(console, question, [&] { return source.NewcomerJoins(k); });
  };
  if (!joins(" Steigen in dieser Runde neue Spieler in die Partie ein", 0)) return;
  for (int k = 0;; ++k) {
    CheckedAdd(table.playerCount, 1, "playerCount");
    PlayerRecord& player = table.players[table.playerCount];
    EnterParticipant(game, console, source, player, k);
    EvaluatePlayer(game, console, source, player, table.playerCount, true, k);
    if (table.playerCount >= kMaxPlayers) {
      ShowTableFull(console, source);
      return;
    }
    if (!joins(" Wollen weitere Spieler in die Partie einsteigen", k + 1)) return;
  }
}

void EnterParticipant(Game& game, Console& console, MoveSource& source, PlayerRecord& player,
                      int k) {
  for (;;) {
    // Nothing of a rejected entry, nor of an earlier record in this slot, remains.
    player = PlayerRecord{};
    ClearScreen(console);
    ShowNewcomerNameQuestion(console);
    player.name = source.NewcomerName(k, game.table, player);
    WriteLine(console, "");
    WriteLine(console, " Werte seiner Schläger: "_cp437);
    for (int position = 1; position <= kClubCount; ++position) {
      console.Write(" Schläger Nr. "_cp437 + FormatInt(position) + ": ");
      const int value = source.NewcomerClub(k, position);
      RequireMoveRule(IsClubValue(value));
      player.clubs[position] = static_cast<int16_t>(value);
      console.Write("\n");
    }
    ShowEnteredSet(game.state, console, player);
    if (AskYesNo(console, " Sind die Daten des Einsteigers so in Ordnung",
                 [&] { return source.NewcomerAccepted(k); })) {
      break;
    }
  }
  SortClubs(player);
  // -1 marks a player entered in this run; the rest of the record is still as cleared above.
  player.savedSwaps = -1;
}

}  // namespace wibo
