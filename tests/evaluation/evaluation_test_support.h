// Games, clubs and consoles for the tests of the evaluation.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "state/game.h"
#include "support/screen_console.h"

namespace wibo::testing {

/// A screen that also remembers the prompt row each time a line is read, so that notices
/// waiting for Return can be checked after the dialogue has blanked them again.
class NoticeRecordingConsole : public ScreenConsole {
 public:
  using ScreenConsole::ReadLine;
  std::string ReadLine(std::size_t maxLength) override {
    promptRows.push_back(Row(kPromptRow));
    return ScreenConsole::ReadLine(maxLength);
  }
  std::vector<std::string> promptRows;
};

/// A random source that always draws 0, so every die shows 1.
class ZeroRandom : public RandomSource {
 public:
  int Next() override { return 0; }
};

/// A game with the bases 150, 175, ..., 350, 200 and fixed hole lengths whose strokes with the
/// clubs 350/175/90/45/20/1 are 4, 2, 4, 4, 5, 7, 5, 4, 2, 6 (43 in all).
inline Game MakeGame() {
  Game game;
  InitGameState(game);
  const int bases[] = {150, 175, 200, 225, 250, 275, 300, 325, 350, 200};
  const int lengths[] = {151, 176, 201, 226, 251, 276, 301, 326, 351, 203};
  for (int h = 1; h <= kHoleCount; ++h) {
    game.state.holeBases[h] = static_cast<int16_t>(bases[h - 1]);
    game.state.holeLengths[h] = static_cast<int16_t>(lengths[h - 1]);
  }
  return game;
}

inline Clubs MakeClubs(std::initializer_list<int> values) {
  Clubs clubs;
  int i = 1;
  for (int v : values) clubs[i++] = static_cast<int16_t>(v);
  return clubs;
}

/// The set whose expected value is 43.927 strokes; its best single swap is 90 -> 103.
inline Clubs SampleClubs() { return MakeClubs({350, 175, 90, 45, 20, 1}); }

/// Appends a player to the table.
inline PlayerRecord& AddPlayer(Game& game, const std::string& name, const Clubs& clubs,
                               int savedSwaps = 0, int nmrCount = 0) {
  PlayerRecord& player = game.table.players[++game.table.playerCount];
  player.name = name;
  player.clubs = clubs;
  player.savedSwaps = static_cast<int16_t>(savedSwaps);
  player.nmrCount = static_cast<int16_t>(nmrCount);
  return player;
}

}  // namespace wibo::testing
