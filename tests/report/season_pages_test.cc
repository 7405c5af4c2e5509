// The season's pages: their structure, the escaping of names, the links, the charts beside their
// tables, the notices of files left out, and the file names of the players' pages.
#include "report/season_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "state/season_page_names.h"
#include "support/cp437_of.h"
#include "support/sample_season.h"

namespace wibo::testing {
namespace {

// Builds the season's pages from sample data and searches their HTML for the parts that matter
// instead of comparing whole pages. SampleInput joins a season with a ranking and the reports of
// three tournaments; MakeSeasonPages turns that into a list with the index at the front; Links,
// Count and PageNamed pick out what a test compares. The input holds only a pointer to the season,
// so the season must be a variable that outlives the call. The last two tests check the file names
// made from player names, and which names are recognised as the season's own.
SeasonPagesInput SampleInput(const Season& season) {
  return {.gameName = Cp437("Sommer & Söhne"),
          .masterName = "Ute",
          .ranking = SampleRanking(),
          .season = &season,
          .reports = {{"Sommer-1.txt", "Sommer-1.HTM"},
                      {"Sommer-2.txt", "Sommer-2.HTM"},
                      {"Sommer-3.txt", ""}}};
}

// Returns the targets in page order with repeats kept, so a test can check the order of the links
// as well as their presence. A target ends at the first quotation mark.
std::vector<std::string> Links(const std::string& page) {
  std::vector<std::string> links;
  const std::regex href("href=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator();
       ++it) {
    links.push_back((*it)[1]);
  }
  return links;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search goes on one character after each match, so overlapping matches would count too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Returns a reference into the list, which therefore has to stay alive while the page is used. A
// missing page throws, which ends the test with the name that was looked for.
const SeasonPage& PageNamed(const std::vector<SeasonPage>& pages, const std::string& name) {
  const auto it = std::find_if(pages.begin(), pages.end(),
                               [&](const SeasonPage& page) { return page.name == name; });
  if (it == pages.end()) throw std::runtime_error("no page " + name);
  return *it;
}

TEST(SeasonPagesTest, IndexFirstThenAPageForEveryPlayerOfTheSeason) {
  const Season season = SampleSeason();
  const std::vector<SeasonPage> pages = MakeSeasonPages(SampleInput(season));
  std::vector<std::string> names;
  for (const SeasonPage& page : pages) names.push_back(page.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"index.html", "spieler-anna.html", "spieler-komet.html",
                                      "spieler-alt.html", "spieler-juergen-aerger.html"}));
  for (const SeasonPage& page : pages) {
    SCOPED_TRACE(page.name);
    // Searching backwards from position 0 makes this a test of how the page begins.
    EXPECT_EQ(page.bytes.rfind("<!DOCTYPE html>\n<html lang=\"de\">", 0), 0u);
    EXPECT_NE(page.bytes.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.bytes.find("name=\"viewport\""), std::string::npos);
    // Nothing runs, nothing is fetched: the only URL is the SVG namespace.
    EXPECT_EQ(page.bytes.find("<script"), std::string::npos);
    EXPECT_EQ(page.bytes.find("src="), std::string::npos);
    // Equal counts mean that each "http" on the page belongs to a namespace declaration; one link
    // to an outside address would make the first count larger.
    EXPECT_EQ(Count(page.bytes, "http"), Count(page.bytes, "xmlns=\"http://www.w3.org/2000/svg\""));
    // Every chart has its title; tables have header cells.
    EXPECT_EQ(Count(page.bytes, "<svg"), Count(page.bytes, "<title id="));
    EXPECT_EQ(Count(page.bytes, "<table>"), Count(page.bytes, "<thead><tr><th"));
    // The program's own letters are UTF-8, a name's are entities.
    EXPECT_NE(page.bytes.find("Sommer &amp; S&ouml;hne"), std::string::npos);
  }
  // The literal is split after the escape because the letters b and e are hexadecimal digits and
  // would otherwise be read as part of it.
  EXPECT_NE(PageNamed(pages, "spieler-anna.html")
                .bytes.find("Zur \xC3\x9C"
                            "bersicht"),
            std::string::npos);
}

TEST(SeasonPagesTest, IndexShowsRankingAndTournamentsNewestFirstWithTheirReports) {
  const Season season = SampleSeason();
  // The page is copied out, because the list is a temporary that is gone after this statement.
  const std::string index = MakeSeasonPages(SampleInput(season)).front().bytes;
  // The full list also shows what is not linked: the player who has left the ranking does not
  // appear, and tournament 3, whose HTML report name is empty, has only its text link.
  EXPECT_EQ(
      Links(index),
      (std::vector<std::string>{
          // The ranking, then the chart's table, in ranking order.
          "spieler-juergen-aerger.html", "spieler-anna.html", "spieler-komet.html",
          "spieler-juergen-aerger.html", "spieler-anna.html", "spieler-komet.html",
          // Tournaments newest first: winner, then the reports there are.
          "spieler-juergen-aerger.html", "Sommer-3.txt", "spieler-juergen-aerger.html",
          "Sommer-2.txt", "Sommer-2.HTM", "spieler-anna.html", "Sommer-1.txt", "Sommer-1.HTM"}));
  EXPECT_NE(index.find("Spielleiter: Ute"), std::string::npos);
  // Names and tournament names cannot change the page.
  EXPECT_NE(index.find(">J&uuml;rgen &lt;&Auml;rger&gt;</a>"), std::string::npos);
  EXPECT_NE(index.find("Fr&uuml;hjahr &amp; &lt;Sommer&gt;"), std::string::npos);
  // The raw form must be absent as well, since finding the escaped name in one place would not
  // rule out an unescaped one in another.
  EXPECT_EQ(index.find("<Sommer>"), std::string::npos);
  // A season without notices gets no notice section, not an empty one.
  EXPECT_EQ(index.find("class=\"notice\""), std::string::npos);
}

TEST(SeasonPagesTest, ReportNamesAreEncodedAsLinks) {
  const Season season = SampleSeason();
  SeasonPagesInput input = SampleInput(season);
  // As the file system spells them: UTF-8 here, Latin-1 there.
  input.reports[1] = {"B\xC3\xA4r 1-2.txt", "B\xE4r-2.HTM"};
  input.reports[2] = {"", "a&b\"<-3.HTM"};
  const std::vector<std::string> links = Links(MakeSeasonPages(input).front().bytes);
  // The bytes are percent-encoded one by one without converting the character set: the same letter
  // becomes %C3%A4 in the UTF-8 name and %E4 in the Latin-1 name, so each link still leads to the
  // file as it is spelled on disk.
  EXPECT_NE(std::find(links.begin(), links.end(), "B%C3%A4r%201-2.txt"), links.end());
  EXPECT_NE(std::find(links.begin(), links.end(), "B%E4r-2.HTM"), links.end());
  // An unencoded quotation mark would end the attribute early, and Links would then return a
  // shortened name. The empty text report beside it gets no link.
  EXPECT_NE(std::find(links.begin(), links.end(), "a%26b%22%3C-3.HTM"), links.end());
}

TEST(SeasonPagesTest, IndexChartsTheTopTenOverTheLastTwentyTournaments) {
  Season season;
  std::vector<RankedPlayer> ranking;
  for (int no = 1; no <= 25; ++no) {
    std::vector<SampleRow> rows;
    for (int p = 1; p <= 12; ++p) {
      // The points tell player and tournament apart: 1000 * (13 - p) falls with the place, and the
      // tournament number is added. P1 in tournament 6 has 12000 + 6 = 12006.
      rows.push_back({"P" + std::to_string(p), p, 1000L * (13 - p) + no, p});
    }
    season.tournaments.push_back(SampleTournament(no, "T", rows));
  }
  for (int p = 1; p <= 12; ++p) ranking.push_back({"P" + std::to_string(p), p, 1000L * (13 - p)});
  SeasonPagesInput input = SampleInput(season);
  input.ranking = ranking;
  input.reports.clear();
  const std::string index = MakeSeasonPages(input).front().bytes;
  const std::size_t chart = index.find("<svg");
  // The chart is cut out first, so the counts below cannot pick up anything from the rest of the
  // page.
  const std::string svg = index.substr(chart, index.find("</svg>") - chart);
  EXPECT_NE(svg.find("<title id=\"verlauf-title\">Ranglistenpunkte der ersten 10 der Rangliste in "
                     "den letzten 20 Turnieren</title>"),
            std::string::npos);
  // Twelve players and 25 tournaments go in; ten lines with 20 points each come out, which makes
  // 200 circles.
  EXPECT_EQ(Count(svg, "<polyline"), 10u);
  EXPECT_EQ(Count(svg, "<circle"), 200u);
  // The table beside it holds the same values: the first charted tournament is number 6.
  EXPECT_NE(index.find("<th scope=\"col\">6</th>"), std::string::npos);
  EXPECT_EQ(index.find("<th scope=\"col\">5</th>"), std::string::npos);
  EXPECT_NE(index.find("<td>12006</td>"), std::string::npos);
  // P11 is outside the top ten, so he is linked in the ranking but not a second time in the
  // chart's table.
  EXPECT_EQ(Count(index, "spieler-p11.html"), 1u);  // the ranking only
}

TEST(SeasonPagesTest, PlayerPageHasEveryTournamentOfHisAndGapsWhereHeHadNoPlace) {
  const Season season = SampleSeason();
  const std::vector<SeasonPage> pages = MakeSeasonPages(SampleInput(season));
  const std::string komet = PageNamed(pages, "spieler-komet.html").bytes;
  EXPECT_EQ(Links(komet), std::vector<std::string>{"index.html"});
  EXPECT_NE(komet.find("Platz 3 der Rangliste mit 14000 Punkten."), std::string::npos);
  // His NMR in tournament 3: no place there, but his points and ranking place go on.
  EXPECT_NE(komet.find("<tr><th>Turnier 3 &quot;Herbst&quot;<td>NMR<td>-<td>14000<td>3"
                       "<td>300 250 200 150 100 53<td>1<td>1\n"),
            std::string::npos);
  // His places are in the second chart, so the search starts one character after the beginning of
  // the first.
  const std::size_t places = komet.find("<svg", komet.find("<svg") + 1);
  const std::string svg = komet.substr(places, komet.find("</svg>", places) - places);
  EXPECT_EQ(Count(svg, "<polyline"), 2u);  // his places of 1 and 2, his ranking places of 1 to 3
  // Two places and three ranking places make five points. Tournament 3 adds no sixth, because a
  // missing move leaves a gap and is not drawn as a zero.
  EXPECT_EQ(Count(svg, "<circle"), 5u);

  // A player who joined later has no point where he was not in the game; one who left is no
  // longer in the ranking.
  const std::string juergen = PageNamed(pages, "spieler-juergen-aerger.html").bytes;
  // Counting the row headings shows that his table, like his chart, leaves out the tournament
  // before he joined instead of listing it with empty cells.
  EXPECT_EQ(Count(juergen, "<th>Turnier "), 2u);
  EXPECT_NE(juergen.find("<h1>J&uuml;rgen &lt;&Auml;rger&gt;</h1>"), std::string::npos);
  EXPECT_NE(PageNamed(pages, "spieler-alt.html").bytes.find("Nicht mehr in der Rangliste."),
            std::string::npos);
}

// A player of the ranking without a data file of his yet gets a page for the index's link.
TEST(SeasonPagesTest, APlayerOfTheRankingWithoutATournamentHasAPageToo) {
  const Season season = SampleSeason();
  SeasonPagesInput input = SampleInput(season);
  input.ranking.push_back({"Neu", 4, 0});
  const std::vector<SeasonPage> pages = MakeSeasonPages(input);
  // The link and the page are checked under the same name, since a player in the ranking without a
  // page would leave a dead link on the index.
  EXPECT_NE(pages.front().bytes.find("<a href=\"spieler-neu.html\">Neu</a>"), std::string::npos);
  EXPECT_NE(PageNamed(pages, "spieler-neu.html")
                .bytes.find("Im Archiv ist noch kein Turnier dieses Spielers."),
            std::string::npos);
}

TEST(SeasonPagesTest, FilesLeftOutAreNamedOnTheIndex) {
  Season season = SampleSeason();
  // One notice has an umlaut and the other has markup in a file name, so both the conversion from
  // CP437 and the escaping are covered.
  season.notices = {Cp437("\"Sommer-Archiv/Sommer-4.csv\": unvollständig"),
                    "\"Sommer-Archiv/<b>.csv\": von einer anderen Partie"};
  const std::string index = MakeSeasonPages(SampleInput(season)).front().bytes;
  EXPECT_NE(index.find("<section class=\"notice\">"), std::string::npos);
  EXPECT_NE(index.find("<li>&quot;Sommer-Archiv/Sommer-4.csv&quot;: unvollst&auml;ndig</li>"),
            std::string::npos);
  EXPECT_NE(index.find("<li>&quot;Sommer-Archiv/&lt;b&gt;.csv&quot;: von einer anderen "
                       "Partie</li>"),
            std::string::npos);
}

TEST(SeasonPagesTest, AnEmptyArchiveStillGivesAnIndexWithTheRanking) {
  const Season none;
  SeasonPagesInput input = SampleInput(none);
  input.reports.clear();
  const std::vector<SeasonPage> pages = MakeSeasonPages(input);
  ASSERT_EQ(pages.size(), 4u);  // the index and the pages its ranking links to
  // Without tournaments the index has no chart but a sentence in its place, and the ranking still
  // comes from the input, not from the season.
  EXPECT_EQ(pages[0].bytes.find("<svg"), std::string::npos);
  EXPECT_NE(pages[0].bytes.find("noch kein ausgewertetes Turnier"), std::string::npos);
  EXPECT_NE(pages[1].bytes.find("noch kein Turnier dieses Spielers"), std::string::npos);
  EXPECT_EQ(pages[1].bytes.find("<svg"), std::string::npos) << "no chart without a point";
}

TEST(PlayerPageNamesTest, NoNameChoosesAPathOrTakesAnotherPlayersPage) {
  // The names are chosen to collide or to be awkward in a path: some differ only in case, some
  // become equal once blanks, slashes or umlauts are replaced, some leave nothing usable, and CON
  // and NUL are device names on Windows. The last two differ only in length and are both too long
  // to keep whole.
  const std::vector<std::string> names = {"../x",
                                          "CON",
                                          "con",
                                          "Anna",
                                          "ANNA",
                                          "anna",
                                          "a/b\\c",
                                          "..",
                                          "",
                                          "A b",
                                          "a-b",
                                          "A b-2",
                                          Cp437("Jürgen"),
                                          "juergen",
                                          Cp437("Ça"),
                                          "NUL.txt",
                                          std::string(60, 'z'),
                                          std::string(61, 'z')};
  const std::map<std::string, std::string> pages = PlayerPageNames(names);
  // The map is keyed by the exact name, so names that differ only in case keep entries of their
  // own.
  ASSERT_EQ(pages.size(), names.size());
  std::set<std::string> files;
  // Allows lower-case letters and digits in groups joined by single hyphens, so a path separator,
  // a second dot or a trailing hyphen would fail.
  const std::regex safe("spieler(-[a-z0-9]+)*\\.html");
  for (const std::string& name : names) {
    const std::string& file = pages.at(name);
    EXPECT_TRUE(std::regex_match(file, safe)) << file;
    EXPECT_TRUE(IsSeasonPageFileName(file)) << file;
    // The fixed parts "spieler-" and ".html" take 13 of the 60 characters, which leaves 47 for the
    // name, its number included. Both names of z are therefore cut to the same letters, and the
    // next check requires that they still get different files.
    EXPECT_LE(file.size(), 60u) << file;
    EXPECT_TRUE(files.insert(file).second) << "taken twice: " << file;
  }
  EXPECT_EQ(pages.at("../x"), "spieler-x.html");
  EXPECT_EQ(pages.at("CON"), "spieler-con.html");
  // The order of the list decides: the first name to reach a form gets it plain, and a later one
  // gets a number.
  EXPECT_EQ(pages.at("con"), "spieler-con-2.html");
  // Nothing of this name can be kept, so the hyphen goes too; the empty name comes to the same
  // form and is numbered.
  EXPECT_EQ(pages.at(".."), "spieler.html");
  EXPECT_EQ(pages.at(""), "spieler-2.html");
  // "A b" takes "a-b" first, so "a-b" gets the next; "A b-2" then finds its own form taken.
  EXPECT_EQ(pages.at("A b"), "spieler-a-b.html");
  EXPECT_EQ(pages.at("a-b"), "spieler-a-b-2.html");
  EXPECT_EQ(pages.at("A b-2"), "spieler-a-b-2-2.html");
  // The umlaut is written out as ue, which is why the next name, already spelled that way, needs a
  // number.
  EXPECT_EQ(pages.at(Cp437("Jürgen")), "spieler-juergen.html");
  EXPECT_EQ(pages.at("juergen"), "spieler-juergen-2.html");
  // The same names in the same order give the same files.
  EXPECT_EQ(PlayerPageNames(names), pages);
}

TEST(PlayerPageNamesTest, OnlyTheSeasonsOwnPagesAreKnown) {
  // The upper-case index is recognised too, so the check of that name does not depend on case.
  for (const char* name : {"index.html", "INDEX.HTML", "spieler.html", "spieler-a-2.html"}) {
    EXPECT_TRUE(IsSeasonPageFileName(name)) << name;
  }
  // Each name breaks one part of the pattern: the ending, an empty group after a hyphen, a
  // character outside letters and digits, something before or after the name, a missing hyphen, or
  // a path. The report name shows that the tournament reports are not taken for pages.
  for (const char* name :
       {"index.htm", "spieler-.html", "spieler-a-.html", "spieler-a_b.html", "x-spieler-a.html",
        "spieler-a.html.alt", "Sommer-3.HTM", "spielerx.html", "spieler-../x.html"}) {
    EXPECT_FALSE(IsSeasonPageFileName(name)) << name;
  }
}

}  // namespace
}  // namespace wibo::testing
