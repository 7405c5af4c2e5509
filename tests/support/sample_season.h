// A small season of three tournaments for the tests of the season's pages, built in memory.
#pragma once

#include <string>
#include <vector>

#include "report/season_pages.h"
#include "state/season_data.h"
#include "support/cp437_of.h"

namespace wibo::testing {

/// One row of a sample tournament: name (UTF-8), place (0: NMR), ranking points as shown and
/// ranking place.
struct SampleRow {
  std::string name;
  int place;
  long long points;
  int rankingPlace;
};

inline TournamentResults SampleTournament(int no, const std::string& name,
                                          const std::vector<SampleRow>& rows) {
  TournamentResults tournament{.gameName = "Sommer",
                               .masterName = "Ute",
                               .tournamentNo = no,
                               .tournamentName = Cp437(name),
                               .rows = {}};
  for (const SampleRow& sample : rows) {
    TournamentResultRow row;
    row.name = Cp437(sample.name);
    row.place = sample.place;
    for (int h = 0; h < 10; ++h) row.holeStrokes[static_cast<std::size_t>(h)] = 3;
    row.totalStrokes = sample.place > 0 ? 30 + sample.place : 0;
    row.clubs = {300, 250, 200, 150, 100, 50 + no};
    row.savedSwaps = 1;
    row.nmrCount = sample.place > 0 ? 0 : 1;
    row.rankingPoints = static_cast<Real>(sample.points);
    row.rankingPlace = sample.rankingPlace;
    tournament.rows.push_back(row);
  }
  return tournament;
}

/// Three tournaments: "Jürgen <Ärger>" joins in the second, "Komet" misses the third (NMR) and
/// "Alt" leaves after the first.
inline Season SampleSeason() {
  Season season;
  season.tournaments = {
      SampleTournament(1, "Auftakt",
                       {{"Anna", 1, 10000, 1}, {"Komet", 2, 8000, 2}, {"Alt", 3, 6000, 3}}),
      SampleTournament(
          2, "Frühjahr & <Sommer>",
          {{"Anna", 2, 17000, 1}, {"Jürgen <Ärger>", 1, 10000, 3}, {"Komet", 3, 14000, 2}}),
      SampleTournament(
          3, "Herbst",
          {{"Jürgen <Ärger>", 1, 20000, 1}, {"Anna", 2, 19000, 2}, {"Komet", 0, 14000, 3}}),
  };
  return season;
}

/// The ranking after the sample season's last tournament.
inline std::vector<RankedPlayer> SampleRanking() {
  return {{Cp437("Jürgen <Ärger>"), 1, 20000}, {"Anna", 2, 19000}, {"Komet", 3, 14000}};
}

}  // namespace wibo::testing
