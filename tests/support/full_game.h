// The largest game, kMaxPlayers players on the example game's tournament, and the moves file of
// its next run filled in from the template: every player makes the same move, by default one
// without a swap.
#pragma once

#include <map>
#include <string>

#include "app/moves_run.h"
#include "state/game.h"
#include "state/player_file.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {

/// The state files of the game "Beispiel" with a full table.
inline std::map<std::string, std::string> FullGameFiles() {
  PlayerTable table;
  for (int i = 1; i <= kMaxPlayers; ++i) {
    table.players[i].name = "Spieler " + std::to_string(i);
    for (int k = 1; k <= kClubCount; ++k) {
      table.players[i].clubs[k] = static_cast<int16_t>(360 - 50 * k);
    }
  }
  table.playerCount = kMaxPlayers;
  return {{"Beispiel.SPI", FormatPlayerFile(table)}, {"Beispiel.TUR", ReadExample("Beispiel.TUR")}};
}

/// The template of the next run of the game in `files`, every "?" filled in with `move` (a move
/// without a swap unless told otherwise), with the ZAT and the next tournament's name.
inline std::string FullGameMoves(MemoryFileSystem& files, const std::string& move = "-") {
  ScreenConsole screen;
  Utf8Text utf8;
  RunMovesTemplate(screen, files, SystemFiles(files), "Beispiel", std::nullopt, utf8);
  std::string text = utf8.bytes();
  for (std::size_t at; (at = text.find(": ?\n")) != std::string::npos;) {
    text.replace(at, 4, ": " + move + "\n");
  }
  return text + "ZAT: 1.1.2027\nNächstes Turnier: Herbstpokal\n";
}

}  // namespace wibo::testing
