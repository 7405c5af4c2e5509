// The sample tournaments of the report tests.
#include "report/sample_results.h"

#include <string>
#include <vector>

#include "base/cp437.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// Builds the games that the results tests write. Participant fills one player from zero-based
// lists into 1-based fields and adds up the total itself, so the strokes and the sum cannot
// disagree; the lists must hold at least kHoleCount and kClubCount values. Both games start with
// InitGameState, fill the table from index 1 and set the player counts last. The places are not
// stored: the tables derive them from the totals.
PlayerRecord Participant(const std::string& name, std::vector<int16_t> strokes,
                         int32_t expectedValue, int16_t expectedRank, int16_t points,
                         std::vector<int16_t> clubs, int16_t savedSwaps, bool movePresent) {
  PlayerRecord player;
  player.name = name;
  player.totalStrokes = 0;
  for (int h = 1; h <= kHoleCount; ++h) {
    player.holeStrokes[h] = strokes[h - 1];
    player.totalStrokes += strokes[h - 1];
  }
  player.expectedValue = expectedValue;
  player.expectedRank = expectedRank;
  player.tournamentPoints = points;
  for (int k = 1; k <= kClubCount; ++k) player.clubs[k] = clubs[k - 1];
  player.savedSwaps = savedSwaps;
  player.movePresent = movePresent;
  return player;
}

}  // namespace

Game SmallResultsGame() {
  Game game;
  InitGameState(game);
  GameState& state = game.state;
  state.tournamentName = "Sommerpokal";
  const int16_t lengths[kHoleCount] = {152, 203, 264, 178, 352, 190, 233, 305, 226, 286};
  for (int h = 1; h <= kHoleCount; ++h) state.holeLengths[h] = lengths[h - 1];
  state.settings.showExpected = true;
  state.settings.showClubValues = true;
  state.settings.swapsPerMove = 1;
  PlayerTable& table = game.table;
  // 54900 / 2160 = 25.41666...; 63720 / 2160 = 29.5; 75600 / 2160 = 35 exactly.
  table.players[1] = Participant("Falke", {3, 4, 2, 3, 3, 4, 2, 3, 3, 2}, 54900, 1, 2540,
                                 {300, 200, 150, 100, 50, 20}, 2, true);
  table.players[2] = Participant("Komet", {2, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 63720, 2, 2540,
                                 {250, 180, 120, 60, 30, 10}, 1, true);
  table.players[3] = Participant(Cp437("Orkan & \"Ö\""), {4, 4, 3, 4, 3, 4, 3, 4, 3, 3}, 75600, 3,
                                 1818, {320, 240, 90, 45, 15, 5}, 0, false);
  table.players[4] = Participant("Absent", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 200000, 4, 0,
                                 {100, 90, 80, 70, 60, 50}, 0, false);
  // This has to follow Participant, which has just set the total to the sum of his strokes, 0. The
  // marker is what makes him a player without a result.
  table.players[4].totalStrokes = kNoResultStrokes;
  table.playerCount = 4;
  // One less than playerCount, because the absent player is in the table but took no part.
  table.participantCount = 3;
  return game;
}

Game TwentyFiveParticipants() {
  Game game;
  InitGameState(game);
  game.state.tournamentName = "Lang";
  for (int i = 1; i <= 25; ++i) {
    // Totals 11 + i: all different, so every row carries its own place.
    const auto last = static_cast<int16_t>(2 + i);
    game.table.players[i] = Participant("P" + std::to_string(i), {1, 1, 1, 1, 1, 1, 1, 1, 1, last},
                                        0, static_cast<int16_t>(i), 0, {6, 5, 4, 3, 2, 1}, 0, true);
  }
  game.table.playerCount = 25;
  game.table.participantCount = 25;
  return game;
}

}  // namespace wibo::testing
