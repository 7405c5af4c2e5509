/*
 * Turns checked moves into the flat list of keys and lines that the evaluation dialogue would
 * otherwise read from the game master. The players come first in table order, then the newcomers,
 * all appended to one Plan whose list is handed out at the end. The branches mirror those of the
 * dialogue, so a question added or dropped there must be matched here, or each later answer meets
 * the wrong question.
 */
#include "evaluation/moves_answers.h"

#include "base/console.h"
#include "base/number_format.h"
#include "evaluation/evaluation_driver.h"

namespace wibo {
namespace {

class Plan {
 public:
  void Key(int key, bool closesScreen = false) {
    DialogueAnswer& answer = answers_.emplace_back();
    answer.kind = DialogueAnswer::Kind::kKey;
    answer.key = key;
    answer.closesScreen = closesScreen;
  }
  void Line(std::string line, bool closesScreen = false) {
    DialogueAnswer& answer = answers_.emplace_back();
    answer.kind = DialogueAnswer::Kind::kLine;
    answer.line = std::move(line);
    answer.closesScreen = closesScreen;
  }
  /// ReadNumber: the digits, then Return.
  void Number(int value) {
    for (char digit : FormatInt(value)) Key(digit);
    Key(kKeyReturn);
  }
  void Numbers(const std::vector<int>& values) {
    for (int value : values) Number(value);
  }
  // Moves the list out, so the plan is used up afterwards.
  std::vector<DialogueAnswer> Take() { return std::move(answers_); }

 private:
  std::vector<DialogueAnswer> answers_;
};

// In swap mode the single swap 63>70 becomes J, 1 Return, 63 Return, 70 Return, J. An NMR in swap
// mode, or one that excludes the player, asks for no numbers: N, then J.
void PlanPlayer(const GameState& state, const PlayerRecord& player, const PlayerMove& move,
                Plan& plan) {
  const bool swapMode = state.settings.swapsPerMove > 0;
  plan.Key(move.present ? 'J' : 'N');
  if (move.present && swapMode) {
    plan.Number(static_cast<int>(move.swaps.size()));
    for (const auto& [oldValue, newValue] : move.swaps) {
      plan.Number(oldValue);
      plan.Number(newValue);
    }
  } else if (move.present) {
    plan.Numbers(move.set);
  } else if (!swapMode && TakesSavingMove(state, player)) {
    // The saving move of set mode asks for the set: the player keeps the one he has.
    plan.Numbers(std::vector<int>(player.clubs.begin(), player.clubs.end()));
  }
  // N here would make EvaluatePlayer start the same player again.
  plan.Key('J', /*closesScreen=*/true);
}

/// EnterNewParticipants: the table's room is looked at before each question.
void PlanNewcomers(int playerCount, const std::vector<Newcomer>& newcomers, Plan& plan) {
  if (playerCount >= kMaxPlayers) {
    plan.Line("");  // the notice that the game is full
    return;
  }
  plan.Key(newcomers.empty() ? 'N' : 'J');
  for (std::size_t k = 0; k < newcomers.size(); ++k) {
    plan.Line(newcomers[k].name);
    plan.Numbers(newcomers[k].clubs);
    plan.Key('J');
    plan.Line("", /*closesScreen=*/true);
    // The local count grows with each newcomer, because a full table shows its notice in place of
    // the next question.
    if (++playerCount >= kMaxPlayers) {
      plan.Line("");
      return;
    }
    plan.Key(k + 1 < newcomers.size() ? 'J' : 'N');
  }
}

}  // namespace

// Needs one entry in moves.players for each player of the table; CheckMoves leaves that list empty
// in automatic mode.
std::vector<DialogueAnswer> PlanDialogueAnswers(const Game& game, const CheckedMoves& moves) {
  Plan plan;
  for (int i = 1; i <= game.table.playerCount; ++i) {
    PlanPlayer(game.state, game.table.players[i], moves.players[static_cast<std::size_t>(i - 1)],
               plan);
  }
  PlanNewcomers(game.table.playerCount, moves.newcomers, plan);
  return plan.Take();
}

}  // namespace wibo
