#pragma once

#include <string>
#include <vector>

#include "evaluation/moves_check.h"
#include "state/game.h"

namespace wibo {

/// One answer the evaluation dialogue reads: a key (ReadKey) or a line (ReadLine).
struct DialogueAnswer {
  enum class Kind { kKey, kLine };
  Kind kind = Kind::kKey;
  int key = 0;
  std::string line;
  /// Answers the question that closes a player's screen: the screen is complete before it.
  bool closesScreen = false;
};

/// The answers that EvaluateTournament reads, in the order it asks, for the checked `moves` of
/// `game` as loaded: for each player the move question (J or N), his swaps or his set (in set
/// mode a saving move types the clubs he has), the confirmation (J); then the newcomers with
/// their names, clubs and confirmations, and the questions between them. The same answers typed
/// give the same evaluation.
std::vector<DialogueAnswer> PlanDialogueAnswers(const Game& game, const CheckedMoves& moves);

}  // namespace wibo
