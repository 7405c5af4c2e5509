// The season's index and the players' pages, made from the data of the archived tournaments.
#include "report/season_pages.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "report/html_escape.h"
#include "report/page_frame.h"
#include "report/svg_chart.h"
#include "state/season_page_names.h"

namespace wibo {
namespace {

// The index draws the newest tournaments of the best of the ranking.
constexpr std::size_t kChartedPlayers = 10;
// This limit holds for the chart and the table of the index only; a player's page draws the whole
// archive.
constexpr std::size_t kChartedTournaments = 20;

// Charts and tables both take this rounded value, so a drawn point agrees with its figure. Halves
// go to the even neighbour: 12.5 shows 12 and 13.5 shows 14.
long long ShownPoints(Real points) { return RoundHalfEven(points); }

std::string Int(long long value) { return FormatInt(value); }

// The class names run from c0 to c9 and then repeat, so index 10 gets c0 again. Chart lines and
// legend keys must use the same index to match.
std::string Colour(std::size_t index) { return "c" + std::to_string(index % 10); }

// Every player's name in the order he first appears: the oldest tournament first, then the
// current ranking for those without a tournament in the archive.
std::vector<std::string> NamesInOrder(const SeasonPagesInput& input) {
  std::vector<std::string> names;
  // A name of every row of the archive is looked up: hashed, and not copied for the look.
  std::unordered_set<std::string_view> seen;
  // The set holds views into the strings of `input`, not into `names`, whose strings may move when
  // the vector grows. The input must therefore stay unchanged until the function returns.
  const auto add = [&](const std::string& name) {
    if (seen.insert(name).second) names.push_back(name);
  };
  for (const TournamentResults& tournament : input.season->tournaments) {
    for (const TournamentResultRow& row : tournament.rows) add(row.name);
  }
  for (const RankedPlayer& player : input.ranking) add(player.name);
  return names;
}

// Nothing is escaped here. Callers pass a page name or the result of LinkTarget as the target, and
// finished markup as the content.
std::string Link(const std::string& target, const std::string& markup) {
  return "<a href=\"" + target + "\">" + markup + "</a>";
}

// The title is plain text, for example Turnier 12 "Open", or just Turnier 12 without a name.
// Whoever puts it into a page must escape it, as PageMaker's constructor does.
std::string TournamentTitle(const TournamentResults& tournament) {
  std::string title = "Turnier " + Int(tournament.tournamentNo);
  if (!tournament.tournamentName.empty()) title += " \"" + tournament.tournamentName + "\"";
  return title;
}

// Indexes the season once and then builds each page from that index. The constructor assigns the
// page names and sorts the archive's rows by player; Index and PlayerPage only read the result and
// can be called in any order. The maker keeps a reference to the input and pointers into the
// season's rows, so both must outlive it and must not change meanwhile.
class PageMaker {
 public:
  // `input.season` must not be null here; MakeSeasonPages puts an empty season in its place
  // beforehand.
  explicit PageMaker(const SeasonPagesInput& input)
      : input_(input), pages_(PlayerPageNames(NamesInOrder(input))) {
    const std::vector<TournamentResults>& tournaments = input.season->tournaments;
    for (std::size_t t = 0; t < tournaments.size(); ++t) {
      for (const TournamentResultRow& row : tournaments[t].rows) {
        std::vector<const TournamentResultRow*>& rows = rowsOf_[row.name];
        // The first row found for a player creates a null slot for each tournament; later calls
        // change nothing. Someone who first appears in the third of five tournaments has null in
        // slots 0 and 1.
        rows.resize(tournaments.size(), nullptr);
        // A name twice in one tournament: his first row counts.
        if (rows[t] == nullptr) rows[t] = &row;
      }
      // Every player's page has a row of each tournament: its title is made once.
      titles_.push_back(EscapeHtml(TournamentTitle(tournaments[t])));
      // Both lists grow for a tournament without rows too, so their index stays that of the
      // season.
      numbers_.push_back(Int(tournaments[t].tournamentNo));
    }
  }

  // The row of `name` in tournament `t` of the season, when he was in the game then.
  const TournamentResultRow* RowOf(std::size_t t, const std::string& name) const {
    // Each stored vector has as many slots as the season has tournaments, so `t` needs no check
    // beyond staying below that number. Null means that the player was absent then or is not in
    // the archive at all.
    const auto it = rowsOf_.find(name);
    return it == rowsOf_.end() ? nullptr : it->second[t];
  }

  std::string PlayerLink(const std::string& name) const {
    // at() throws for an unknown name, so only names from the archive's rows or from the ranking
    // may come here: pages_ was made from these.
    return Link(pages_.at(name), EscapeHtml(name));
  }

  SeasonPage Index() const {
    std::string body = "<h1>" + EscapeHtml(input_.gameName) + "</h1>\n<p>Spielleiter: "_cp437 +
                       EscapeHtml(input_.masterName) + "</p>\n";
    body += Notices();
    body += Ranking();
    body += RankingChart();
    body += Tournaments();
    // The title goes in unescaped because PageDocument escapes it; the body is markup and had its
    // names escaped above.
    return {kSeasonIndexName, PageDocument(input_.gameName, body)};
  }

  // Fills both charts and the history table in one walk over the season. A tournament without the
  // player still adds its label and empty values to the charts, so labels and values stay equal in
  // number, but it adds no table row.
  SeasonPage PlayerPage(const std::string& name) const {
    const std::vector<TournamentResults>& tournaments = input_.season->tournaments;
    std::string body =
        "<p>" +
        Link(kSeasonIndexName, "Zur Übersicht der Partie "_cp437 + EscapeHtml(input_.gameName)) +
        "</p>\n<h1>" + EscapeHtml(name) + "</h1>\n";
    body += "<p>" + Standing(name) + "</p>\n";
    LineChart points{.id = "punkte",
                     .title = "Ranglistenpunkte von "_cp437 + name + " nach jedem Turnier",
                     .xLabels = {},
                     .lines = {{.colour = Colour(0), .values = {}}},
                     .placesDownward = false};
    LineChart places{
        .id = "plaetze",
        .title = "Platz im Turnier und in der Rangliste von "_cp437 + name,
        .xLabels = {},
        .lines = {{.colour = Colour(0), .values = {}}, {.colour = Colour(1), .values = {}}},
        .placesDownward = true};
    std::string rows;
    // The 112 bytes for each tournament are only an estimate that saves reallocations; longer rows
    // still fit, as the string grows.
    rows.reserve(tournaments.size() * 112);
    // His rows, found once for the whole page.
    const auto his = rowsOf_.find(name);
    for (std::size_t t = 0; t < tournaments.size(); ++t) {
      const TournamentResultRow* row = his == rowsOf_.end() ? nullptr : his->second[t];
      points.xLabels.push_back(numbers_[t]);
      places.xLabels.push_back(numbers_[t]);
      // The 0 for a missing row is never shown: both uses below test `row` first.
      const long long shown = row ? ShownPoints(row->rankingPoints) : 0;
      // An absence is an empty value rather than 0, which would be drawn as a score.
      points.lines[0].values.push_back(row ? std::optional<double>(static_cast<double>(shown))
                                           : std::nullopt);
      // The two places are tested separately. A row with place 0 and ranking place 7 adds an empty
      // value to the first line and 7 to the second.
      places.lines[0].values.push_back(row && row->place > 0 ? std::optional<double>(row->place)
                                                             : std::nullopt);
      places.lines[1].values.push_back(
          row && row->rankingPlace > 0 ? std::optional<double>(row->rankingPlace) : std::nullopt);
      if (row) AppendHistoryRow(rows, titles_[t], *row, shown);
    }
    // Each row found adds text, so `rows` is empty exactly when none of the archived tournaments
    // has this player, as with someone known from the ranking alone.
    if (rows.empty()) {
      // Nothing to draw: no chart without a point.
      body += "<h2>Alle Turniere</h2>\n<p>Im Archiv ist noch kein Turnier dieses Spielers.</p>\n";
    } else {
      const std::string pointsChart = SvgLineChart(points);
      const std::string placesChart = SvgLineChart(places);
      // Both charts are made first so that their sizes are known and the body can grow in one
      // step; the 1024 bytes leave room for headings and captions.
      body.reserve(body.size() + pointsChart.size() + placesChart.size() + rows.size() + 1024);
      body += "<h2>Ranglistenpunkte</h2>\n";
      body += pointsChart;
      body += "\n<h2>Plätze</h2>\n"_cp437;
      body += placesChart;
      body += "\n";
      body +=
          "<ul class=\"legend\"><li><span class=\"key c0\"></span>Platz im Turnier</li>"
          "<li><span class=\"key c1\"></span>Platz in der Rangliste</li></ul>\n";
      body += "<h2>Alle Turniere</h2>\n";
      // The headings must match the eight cells that AppendHistoryRow writes, in number and order.
      AppendWideTable(body,
                      "Die Turniere von "_cp437 + EscapeHtml(name) + ", das älteste zuerst"_cp437,
                      HeaderCell("Turnier") + HeaderCell("Platz") + HeaderCell("Schläge"_cp437) +
                          HeaderCell("Ranglisten&shy;punkte") + HeaderCell("Ranglisten&shy;platz") +
                          HeaderCell("Schläger"_cp437) + HeaderCell("Gesparte Tausche") +
                          HeaderCell("NMR in Folge"),
                      rows);
    }
    return {pages_.at(name), PageDocument(name + " - " + input_.gameName, body)};
  }

  const std::map<std::string, std::string>& pages() const { return pages_; }

 private:
  std::string Notices() const {
    // Without notices the empty string leaves out the whole section, heading included.
    if (input_.season->notices.empty()) return "";
    std::string items;
    for (const std::string& notice : input_.season->notices) {
      items += "<li>" + EscapeHtml(notice) + "</li>\n";
    }
    return "<section class=\"notice\">\n<h2>Hinweis</h2>\n<p>Diese Dateien des Archivs sind "
           "nicht vom Programm oder nicht von dieser Partie und fehlen in den Seiten:</p>\n<ul>\n" +
           items + "</ul>\n</section>\n";
  }

  std::string Ranking() const {
    std::string body = "<h2>Rangliste</h2>\n";
    // An empty ranking gets a sentence instead of a table with nothing but a header.
    if (input_.ranking.empty()) return body + "<p>Die Partie hat noch keine Spieler.</p>\n";
    std::string rows;
    for (const RankedPlayer& player : input_.ranking) {
      rows += "<tr>" + NumberCell(Int(player.place)) + RowHeaderCell(PlayerLink(player.name)) +
              NumberCell(Int(player.points)) + "</tr>\n";
    }
    return body + WideTable("Die Rangliste nach dem letzten Turnier",
                            HeaderCell("Platz") + HeaderCell("Spieler") + HeaderCell("Punkte"),
                            rows);
  }

  std::string RankingChart() const {
    const std::vector<TournamentResults>& all = input_.season->tournaments;
    // With no tournament or no ranked player the section disappears together with its heading.
    if (all.empty() || input_.ranking.empty()) return "";
    // The comparison keeps the unsigned subtraction from wrapping round. With 8 tournaments
    // `first` is 0; with 25 it is 5, and the indices 5 to 24 are shown.
    const std::size_t first =
        all.size() > kChartedTournaments ? all.size() - kChartedTournaments : 0;
    const std::size_t players = std::min(kChartedPlayers, input_.ranking.size());
    LineChart chart{.id = "verlauf",
                    .title = "Ranglistenpunkte der ersten "_cp437 + Int(players) +
                             " der Rangliste in den letzten "_cp437 + Int(all.size() - first) +
                             " Turnieren",
                    .xLabels = {},
                    .lines = {},
                    .placesDownward = false};
    std::string head = HeaderCell("Spieler");
    // `t` is the index in the season, not the column number, here and in the player loop below.
    // Both loops cover the same range, so labels, headings, values and cells line up.
    for (std::size_t t = first; t < all.size(); ++t) {
      chart.xLabels.push_back(Int(all[t].tournamentNo));
      head += HeaderCell(Int(all[t].tournamentNo));
    }
    std::string legend;
    std::string rows;
    for (std::size_t p = 0; p < players; ++p) {
      const std::string& name = input_.ranking[p].name;
      // The colour follows the position in the ranking, and the legend entry below uses the same
      // `p`.
      ChartLine line{.colour = Colour(p), .values = {}};
      rows += "<tr>" + RowHeaderCell(PlayerLink(name));
      for (std::size_t t = first; t < all.size(); ++t) {
        const TournamentResultRow* row = RowOf(t, name);
        if (row) {
          const long long points = ShownPoints(row->rankingPoints);
          line.values.emplace_back(static_cast<double>(points));
          rows += NumberCell(Int(points));
        } else {
          // A tournament he missed still takes up its position in the line and its cell in the
          // table; without them his later points would move to earlier tournaments.
          line.values.emplace_back(std::nullopt);
          rows += NumberCell("-");
        }
      }
      rows += "</tr>\n";
      chart.lines.push_back(std::move(line));
      legend += "<li><span class=\"key " + Colour(p) + "\"></span>" + EscapeHtml(name) + "</li>";
    }
    return "<h2>Verlauf der Rangliste</h2>\n" + SvgLineChart(chart) + "\n<ul class=\"legend\">" +
           legend + "</ul>\n" +
           WideTable("Ranglistenpunkte nach jedem Turnier (Spalten: Turniere)", head, rows);
  }

  std::string Tournaments() const {
    const std::vector<TournamentResults>& all = input_.season->tournaments;
    std::string body = "<h2>Turniere</h2>\n";
    if (all.empty()) return body + "<p>Im Archiv ist noch kein ausgewertetes Turnier.</p>\n";
    std::string rows;
    // The test looks at `t` before lowering it, so for three tournaments the body sees 2, 1 and 0,
    // and index 0 is handled without an unsigned value below zero.
    for (std::size_t t = all.size(); t-- > 0;) {
      const TournamentResults& tournament = all[t];
      std::string winners;
      for (const TournamentResultRow& row : tournament.rows) {
        // The search goes on after the first hit, so that joint winners are all named, separated
        // by commas.
        if (row.place != 1) continue;
        winners += (winners.empty() ? "" : ", ") + PlayerLink(row.name);
      }
      std::string reports;
      // The report links belong to the tournaments by index, and their list may be shorter. A
      // tournament beyond its end, or one with both names empty, shows "-".
      if (t < input_.reports.size()) {
        const TournamentReportLinks& links = input_.reports[t];
        if (!links.text.empty()) reports += Link(LinkTarget(links.text), "Text");
        if (!links.html.empty()) {
          reports += (reports.empty() ? "" : " ") + Link(LinkTarget(links.html), "HTML");
        }
      }
      rows += "<tr>" + NumberCell(Int(tournament.tournamentNo)) +
              Cell(EscapeHtml(tournament.tournamentName)) + Cell(winners.empty() ? "-" : winners) +
              Cell(reports.empty() ? "-" : reports) + "</tr>\n";
    }
    return body + WideTable("Alle Turniere des Archivs, das neueste zuerst",
                            HeaderCell("Nr.") + HeaderCell("Name") + HeaderCell("Sieger") +
                                HeaderCell("Berichte"),
                            rows);
  }

  std::string Standing(const std::string& name) const {
    for (const RankedPlayer& player : input_.ranking) {
      // Names are compared exactly. A player who is only in the archive matches nobody and gets
      // the sentence after the loop.
      if (player.name != name) continue;
      return "Platz " + Int(player.place) + " der Rangliste mit " + Int(player.points) +
             " Punkten.";
    }
    return "Nicht mehr in der Rangliste.";
  }

  // A row of a player's history; a page holds one per tournament of the archive, so it is
  // appended piece by piece, and without the end tags of its cells and of itself: HTML ends a
  // cell at the next cell and a row at the next row, and a history of hundreds of rows is a
  // third smaller without them.
  static void AppendHistoryRow(std::string& rows, const std::string& title,
                               const TournamentResultRow& row, long long shownPoints) {
    const auto number = [&rows](long long value) {
      // The longest 64-bit value has 19 digits and a sign, so 24 bytes are enough and the error
      // code of to_chars needs no test.
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      rows.append(digits, end);
    };
    const auto cell = [&](long long value) {
      rows += "<td>";
      number(value);
    };
    rows += "<tr><th>";
    rows += title;
    // Without a place the row still writes two cells, NMR and "-", so that the points stay in the
    // fourth column.
    if (row.place > 0) {
      cell(row.place);
      cell(row.totalStrokes);
    } else {
      rows += "<td>NMR<td>-";
    }
    cell(shownPoints);
    cell(row.rankingPlace);
    rows += "<td>";
    // All clubs share one cell, separated by blanks, as the table has a single heading for them.
    for (std::size_t k = 0; k < row.clubs.size(); ++k) {
      if (k > 0) rows += ' ';
      number(row.clubs[k]);
    }
    cell(row.savedSwaps);
    cell(row.nmrCount);
    rows += '\n';
  }

  // A reference, not a copy: in MakeSeasonPages the input is declared before the maker and so
  // outlives it.
  const SeasonPagesInput& input_;
  // Maps each player's name to the name of his page, which serves both as the page's own name and
  // as the target of links to it.
  std::map<std::string, std::string> pages_;
  /// Each player's rows, one slot per tournament of the season (none where he was not in it).
  std::unordered_map<std::string, std::vector<const TournamentResultRow*>> rowsOf_;
  /// The escaped title and the number of each tournament of the season.
  std::vector<std::string> titles_;
  std::vector<std::string> numbers_;
};

}  // namespace

std::map<std::string, std::string> PlayerPagesOf(const Season& season,
                                                 const std::vector<RankedPlayer>& ranking) {
  // Takes the same two steps as PageMaker's constructor, so callers get the page names without
  // building any page. The order of the names must stay the same in both places.
  SeasonPagesInput input;
  input.season = &season;
  input.ranking = ranking;
  return PlayerPageNames(NamesInOrder(input));
}

std::vector<SeasonPage> MakeSeasonPages(const SeasonPagesInput& input) {
  // Declared before `complete` and the maker because both may point to it until the function
  // returns.
  const Season none;
  // The caller's input is constant, so a null season is replaced in a copy.
  SeasonPagesInput complete = input;
  if (complete.season == nullptr) complete.season = &none;
  const PageMaker maker(complete);
  std::vector<SeasonPage> pages = {maker.Index()};
  // The index stays first, and the players follow in the order in which they first appear.
  for (const std::string& name : NamesInOrder(complete)) pages.push_back(maker.PlayerPage(name));
  return pages;
}

}  // namespace wibo
