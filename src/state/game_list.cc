// The list of the games in the folder.
#include "state/game_list.h"

#include <algorithm>
#include <map>

#include "state/game_files.h"
#include "state/game_folder.h"

namespace wibo {

std::vector<std::string> FindGames(FileSystem& files) {
  // By the key of the base name: the spelling of the player file, and whether each file is there.
  struct Found {
    std::string baseName;
    bool players = false;
    bool tournament = false;
  };
  std::map<std::string, Found> found;
  const std::string playerKey = FileNameKey(kPlayerFileExtension);
  const std::string tournamentKey = FileNameKey(kTournamentFileExtension);
  for (const std::string& name : files.ListFolder(kEveryEntry)) {
    const std::string key = FileNameKey(name);
    if (key.size() <= playerKey.size()) continue;
    const std::string extension = key.substr(key.size() - playerKey.size());
    if (extension != playerKey && extension != tournamentKey) continue;
    const std::string baseName = name.substr(0, name.size() - playerKey.size());
    Found& game = found[key.substr(0, key.size() - playerKey.size())];
    if (extension == playerKey) {
      game.players = true;
      game.baseName = baseName;
    } else {
      game.tournament = true;
      if (game.baseName.empty()) game.baseName = baseName;
    }
  }
  std::vector<std::string> games;
  for (const auto& [key, game] : found) {
    if (game.players && game.tournament) games.push_back(game.baseName);
  }
  std::sort(games.begin(), games.end());
  return games;
}

}  // namespace wibo
