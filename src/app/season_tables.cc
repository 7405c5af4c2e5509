// The export's three tables built from the season's data, with the number format of German
// spreadsheets and names that cannot pass for formulas.
#include "app/season_tables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "engine/outcome_weights.h"
#include "state/csv_records.h"

namespace wibo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A CP437 text as a field: UTF-8, and never read as a formula.
std::string TextField(const std::string& cp437) {
  std::string text = Cp437ToUtf8(cp437).bytes();
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos) {
    text.insert(0, "'");
  }
  return text;
}

std::string Label(Cp437View cp437) { return Cp437ToUtf8(cp437.bytes()).bytes(); }

// Made apart from the lists of labels: clang 14 crashes on a converted literal passed to a
// function inside a braced list.
std::string StrokesLabel() { return Label("Schläge"_cp437); }

// `value` rounded to `decimals` places, with a decimal comma.
std::string Decimal(long double value, int decimals) {
  const long long scale = decimals == 2 ? 100 : 1000;
  const long long scaled = std::llround(value * scale);
  const long long whole = std::llabs(scaled) / scale;
  std::string fraction = FormatInt(std::llabs(scaled) % scale);
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return (scaled < 0 ? "-" : "") + FormatInt(whole) + "," + fraction;
}

std::string Number(long long value) { return FormatInt(value); }
// A place, empty for none (no result).
std::string Place(int place) { return place == 0 ? "" : FormatInt(place); }
std::string ExpectedValue(std::int32_t units) {
  return units == 0 ? "" : Decimal(static_cast<long double>(units) / kStrokeUnit, 3);
}
std::string RankingPoints(Real points) { return Decimal(points, 2); }

std::vector<std::string> TournamentFields(const TournamentResults& tournament) {
  return {Number(tournament.tournamentNo), TextField(tournament.tournamentName)};
}

std::string Table(const std::vector<std::vector<std::string>>& records) {
  std::string bytes(kByteOrderMark);
  for (const std::vector<std::string>& record : records) bytes += CsvRecord(record);
  return bytes;
}

std::vector<std::string> HoleLabels() {
  std::vector<std::string> labels;
  for (int hole = 1; hole <= kHoleCount; ++hole) labels.push_back("Bahn " + FormatInt(hole));
  return labels;
}

// The participants of every tournament by their places; players without a result are left out.
std::string ResultsTable(const Season& season) {
  std::vector<std::string> header = {"Turnier", "Turniername", "Platz", "Platz bis", "Name"};
  for (const std::string& label : HoleLabels()) header.push_back(label);
  header.insert(header.end(), {StrokesLabel(), "Erwartungswert"});
  std::vector<std::vector<std::string>> records = {header};
  for (const TournamentResults& tournament : season.tournaments) {
    std::vector<const TournamentResultRow*> placed;
    for (const TournamentResultRow& row : tournament.rows) {
      if (row.place != 0) placed.push_back(&row);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto* a, const auto* b) { return a->place < b->place; });
    for (const TournamentResultRow* row : placed) {
      std::vector<std::string> record = TournamentFields(tournament);
      record.insert(record.end(), {Place(row->place), Place(row->placeTo), TextField(row->name)});
      for (int strokes : row->holeStrokes) record.push_back(Number(strokes));
      record.insert(record.end(), {Number(row->totalStrokes), ExpectedValue(row->expectedValue)});
      records.push_back(std::move(record));
    }
  }
  return Table(records);
}

// Every tournament's ranking after it, in its order.
std::string RankingTable(const Season& season) {
  std::vector<std::vector<std::string>> records = {
      {"Turnier", "Turniername", "Ranglistenplatz", "Name", "Ranglistenpunkte"}};
  for (const TournamentResults& tournament : season.tournaments) {
    for (const TournamentResultRow& row : tournament.rows) {
      std::vector<std::string> record = TournamentFields(tournament);
      record.insert(record.end(), {Number(row.rankingPlace), TextField(row.name),
                                   RankingPoints(row.rankingPoints)});
      records.push_back(std::move(record));
    }
  }
  return Table(records);
}

// The players in the order of the newest ranking, then those who left before it, each in the
// order of the last ranking he was in.
std::vector<std::string> PlayersNewestFirst(const Season& season) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (auto tournament = season.tournaments.rbegin(); tournament != season.tournaments.rend();
       ++tournament) {
    for (const TournamentResultRow& row : tournament->rows) {
      if (seen.insert(row.name).second) names.push_back(row.name);
    }
  }
  return names;
}

// One row per player and tournament: his tournaments oldest first, player after player.
std::string PlayersTable(const Season& season) {
  std::vector<std::string> header = {"Name",      "Turnier",      "Turniername",   "Platz",
                                     "Platz bis", StrokesLabel(), "Erwartungswert"};
  for (int club = 1; club <= kClubCount; ++club) {
    header.push_back(Label("Schläger "_cp437) + FormatInt(club));
  }
  header.insert(header.end(),
                {"Gesparte Tausche", "NMR in Folge", "Ranglistenpunkte", "Ranglistenplatz"});
  std::vector<std::vector<std::string>> records = {header};
  // Each player's rows with their tournaments, gathered in one pass.
  std::map<std::string,
           std::vector<std::pair<const TournamentResults*, const TournamentResultRow*>>>
      rowsOf;
  for (const TournamentResults& tournament : season.tournaments) {
    for (const TournamentResultRow& row : tournament.rows)
      rowsOf[row.name].emplace_back(&tournament, &row);
  }
  for (const std::string& name : PlayersNewestFirst(season)) {
    for (const auto& [tournament, row] : rowsOf.at(name)) {
      std::vector<std::string> record = {TextField(row->name)};
      for (std::string& field : TournamentFields(*tournament)) record.push_back(std::move(field));
      record.insert(record.end(), {Place(row->place), Place(row->placeTo),
                                   row->place == 0 ? "" : Number(row->totalStrokes),
                                   ExpectedValue(row->expectedValue)});
      for (int club : row->clubs) record.push_back(Number(club));
      record.insert(record.end(), {Number(row->savedSwaps), Number(row->nmrCount),
                                   RankingPoints(row->rankingPoints), Number(row->rankingPlace)});
      records.push_back(std::move(record));
    }
  }
  return Table(records);
}

}  // namespace

std::vector<SpreadsheetTable> SpreadsheetTables(const Season& season) {
  return {{"-Turniere.csv", ResultsTable(season)},
          {"-Rangliste.csv", RankingTable(season)},
          {"-Spieler.csv", PlayersTable(season)}};
}

}  // namespace wibo
