// A game's starting state: zeroed, with the ranking weights and the stroke table's template.
#include "state/game.h"

namespace wibo {

void InitGameState(Game& game) {
  game = Game{};
  RankingWeights& weights = game.state.rankingWeights;
  weights[10] = 1.0L;
  for (int i = 9; i >= 1; --i) weights[i] = weights[i + 1] - (10 - i) * 0.02L;
  game.state.strokeTableTemplate.Fill(kNotReached);
}

}  // namespace wibo
