// The season's pages in the archive: an index of the game and one page per player.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "state/season_data.h"

namespace wibo {

/// A player of the current ranking.
struct RankedPlayer {
  std::string name;  ///< CP437.
  int place = 0;
  long long points = 0;  ///< As the ranking shows them.
};

/// The archived reports of one tournament: names inside the archive folder as the file system
/// spells them (a browser looks a link up by these bytes), empty when there is none.
struct TournamentReportLinks {
  std::string text;
  std::string html;
};

struct SeasonPagesInput {
  std::string gameName;    ///< CP437.
  std::string masterName;  ///< CP437.
  /// The current ranking, best first.
  std::vector<RankedPlayer> ranking;
  const Season* season = nullptr;
  /// The reports of each tournament of the season, in its order.
  std::vector<TournamentReportLinks> reports;
};

/// One page: its file name inside the archive folder and its bytes (UTF-8).
struct SeasonPage {
  std::string name;
  std::string bytes;
};

/// The page file of every player that MakeSeasonPages gives a page (PlayerPageNames of the
/// season's players in the order they first appear, then the ranking's without a tournament).
std::map<std::string, std::string> PlayerPagesOf(const Season& season,
                                                 const std::vector<RankedPlayer>& ranking);

/// The index (kSeasonIndexName) first, then every player's page (PlayerPageNames). HTML5 without
/// script or any resource outside the page; every chart has its data in a table beside it. A
/// run changes every page: a player who left the game has his charts over the whole archive too.
std::vector<SeasonPage> MakeSeasonPages(const SeasonPagesInput& input);

}  // namespace wibo
