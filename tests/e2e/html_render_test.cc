// Renders a whole HTML report of a small game in headless Chromium and checks the page as the
// browser built it: one row per player in the results and in the ranking, and every name shown
// exactly as typed, also when it holds umlauts or "<".
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "report/announcement.h"
#include "report/ranking_tables.h"
#include "report/report_file.h"
#include "report/report_frame.h"
#include "report/results_tables.h"
#include "support/cp437_of.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

std::string FindChromium() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (access(path, X_OK) == 0) return path;
  }
  return "";
}

// One player's expected outcome. SmallGame turns each entry into a full record, whose names and
// row order the test later looks for in the rendered page.
struct Entry {
  std::string name;  // UTF-8, as the game master typed it
  int16_t total;
  int16_t rankingPlace;
};

// Three participants in placing order; the same records serve the ranking, whose order is the
// same here.
Game SmallGame() {
  Game game;
  // Comes before the fields below are filled in, so that the initial state cannot overwrite them.
  InitGameState(game);
  GameState& state = game.state;
  state.gameName = "Testspiel";
  state.fileBaseName = "Testspie";
  state.masterName = "Ute";
  state.deadline = "ZAT: 1.5.";
  state.tournamentNo = 4;
  state.tournamentName = Cp437("Frühjahr & <Sommer>");
  state.settings.showExpected = true;
  state.settings.showClubValues = true;
  state.settings.swapsPerMove = 1;
  // Holes count from 1 here, as do players and clubs further down, so hole 1 gets length 151 and
  // next base 201.
  for (int h = 1; h <= kHoleCount; ++h) {
    state.holeLengths[h] = static_cast<int16_t>(150 + h);
    state.nextHoleBases[h] = static_cast<int16_t>(200 + h);
  }
  // The first two names mix umlauts or ß with characters that HTML treats as markup, and the third
  // is plain. Two totals of 31 make a tie.
  const std::vector<Entry> entries = {
      {"Jürgen <Ärger>", 28, 1}, {"Straße \"Süd\" & Ö", 31, 2}, {"Komet", 31, 3}};
  for (int i = 1; i <= 3; ++i) {
    const Entry& entry = entries[i - 1];
    PlayerRecord& player = game.table.players[i];
    player.name = Cp437(entry.name);
    for (int h = 1; h <= kHoleCount; ++h) player.holeStrokes[h] = 3;
    // 27 is nine holes at 3 strokes, and hole 10 takes what is left of the total: 1 stroke for 28,
    // 4 for 31.
    player.holeStrokes[10] = static_cast<int16_t>(entry.total - 27);
    player.totalStrokes = entry.total;
    player.expectedValue = entry.total * 2160 - 1000;
    player.expectedRank = static_cast<int16_t>(i);
    // The third player has no move, yet the test still expects a row for him in both tables.
    player.movePresent = i != 3;
    for (int k = 1; k <= kClubCount; ++k) player.clubs[k] = static_cast<int16_t>(70 - 10 * k);
    // The tied players 2 and 3 share place 2, while player 1 holds place 1 alone.
    player.placeFrom[10] = player.placeTo[10] = static_cast<int16_t>(i == 1 ? 1 : 2);
    // Gives 2500, 2000 and 1500, falling in the same order as the ranking places rise.
    player.rankingPoints = 3000.0L - 500 * i;
    player.previousRankingPoints = 1000.0L;
    player.rankingPlace = entry.rankingPlace;
    // The previous places run 3, 2, 1, so the first player has climbed, the second stayed and the
    // third dropped.
    player.previousRankingPlace = static_cast<int16_t>(4 - i);
  }
  game.table.playerCount = 3;
  game.table.participantCount = 3;
  return game;
}

// The report as a run writes it: frame, results, ranking and announcement, with a probe that
// reads back from the built page what a reader would see.
std::string WholeReport(const Game& game) {
  // For each h2 the probe takes the element right after it as the table, skips the header row and
  // writes heading=rows:name,name, with ";" between tables. Percent-encoding also covers "=", ":",
  // "," and ";", so these separators stay unambiguous whatever a name holds. A heading not
  // followed by a table would stop the script, leaving no probe at all.
  ReportFile html = OpenHtmlReport(game.state);
  WriteHtmlResults(game, html);
  WriteHtmlRanking(game, html);
  WriteHtmlAnnouncement(game.state, html);
  // The probe stands last in the page's body, so the tables are built when it runs.
  html.WriteLine(
      "<SCRIPT>"
      "var out = [];"
      "var heads = document.getElementsByTagName('h2');"
      "for (var i = 0; i < heads.length; i++) {"
      "  var table = heads[i].nextElementSibling;"
      "  var nameCell = heads[i].textContent.indexOf('Rangliste') == 0 ? 2 : 3;"
      "  var names = [];"
      "  for (var r = 1; r < table.rows.length; r++)"
      "    names.push(encodeURIComponent(table.rows[r].cells[nameCell].textContent));"
      "  out.push(encodeURIComponent(heads[i].textContent) + '=' + (table.rows.length - 1) +"
      "           ':' + names.join(','));"
      "}"
      "var probe = document.createElement('pre');"
      "probe.id = 'probe';"
      "probe.textContent = out.join(';');"
      "document.body.appendChild(probe);"
      "</SCRIPT>");
  CloseHtmlReport(html);
  return html.bytes();
}

// Undoes encodeURIComponent byte by byte, so a multi-byte UTF-8 character comes together again:
// "%C3%BC" becomes the two bytes of "ü". A "%" without two characters after it is copied as it
// stands.
std::string PercentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The row count leaves out the header row, and the names stand in row order.
struct RenderedTable {
  int rows = 0;
  std::vector<std::string> names;  // UTF-8 text of the name cells
};

// heading text (UTF-8) -> its table as rendered.
std::map<std::string, RenderedTable> ParseProbe(const std::string& dom) {
  std::map<std::string, RenderedTable> tables;
  // The probe's text is percent-encoded ASCII, so the serialised page holds it unchanged.
  const std::string open = "<pre id=\"probe\">";
  // The page also holds the probe's script, but that never spells out this tag, so the search
  // finds only the element the script built. A missing or unclosed probe gives an empty map.
  const std::size_t start = dom.find(open);
  if (start == std::string::npos) return tables;
  const std::size_t end = dom.find("</pre>", start);
  if (end == std::string::npos) return tables;
  const std::string body = dom.substr(start + open.size(), end - start - open.size());
  std::size_t pos = 0;
  // The last item has no ";" after it: next becomes the body's size, and pos then passes it and
  // ends the loop.
  while (pos <= body.size()) {
    std::size_t next = body.find(';', pos);
    if (next == std::string::npos) next = body.size();
    const std::string item = body.substr(pos, next - pos);
    const std::size_t eq = item.find('=');
    // In "Rangliste%3A=3:A,B" the "=" is at 12 and the ":" at 14, so the count is the single
    // character between them. Without "=", the search for ":" starts at npos and fails too, and
    // the item is skipped.
    const std::size_t colon = item.find(':', eq);
    if (eq != std::string::npos && colon != std::string::npos) {
      RenderedTable table;
      table.rows = std::stoi(item.substr(eq + 1, colon - eq - 1));
      std::string names = item.substr(colon + 1);
      std::size_t p = 0;
      // A table without data rows sends an empty list, which must give no names rather than one
      // empty name.
      while (!names.empty() && p <= names.size()) {
        std::size_t comma = names.find(',', p);
        if (comma == std::string::npos) comma = names.size();
        table.names.push_back(PercentDecode(names.substr(p, comma - p)));
        p = comma + 1;
      }
      tables[PercentDecode(item.substr(0, eq))] = table;
    }
    pos = next + 1;
  }
  return tables;
}

// Returns the page's DOM as Chromium serialises it after running the scripts. The time limit keeps
// a hung browser from blocking the test, and the separate profile keeps the run apart from the
// user's own. The paths stand in single quotes in a shell command, so they must not contain one.
std::string RunChromium(const std::string& chromium, const std::filesystem::path& page,
                        const std::filesystem::path& profile) {
  std::string command = "timeout 120 " + chromium +
                        " --headless --disable-gpu --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --user-data-dir='" +
                        profile.string() + "'";
  // Chromium refuses to start as root while its sandbox is on.
  if (geteuid() == 0) command += " --no-sandbox";
  command += " --dump-dom 'file://" + page.string() + "' 2>/dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // Waits for the command to end, so the caller deletes the folder only afterwards.
  pclose(pipe);
  return output;
}

TEST(HtmlRenderTest, BrowserShowsOneRowPerPlayerAndNamesAsTyped) {
  const std::string chromium = FindChromium();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";

  // Must be a writable array, since mkdtemp replaces the X's in place with the name it chose.
  char pattern[] = "/tmp/wibo_html_render_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir(pattern);
  const std::filesystem::path page = dir / "TESTSPIE.HTM";
  const Game game = SmallGame();
  {
    // The inner block closes the stream, so the whole page is on disk before Chromium opens it.
    std::ofstream out(page, std::ios::binary);
    out << WholeReport(game);
  }
  const std::string dom = RunChromium(chromium, page, dir / "profile");
  std::error_code ignored;
  // Cleans up before the assertions, because a failing ASSERT leaves the test at once. The error
  // code overload keeps a failed removal from throwing.
  std::filesystem::remove_all(dir, ignored);

  const std::map<std::string, RenderedTable> tables = ParseProbe(dom);
  ASSERT_FALSE(tables.empty()) << "no probe in the rendered page:\n" << dom.substr(0, 2000);

  const std::vector<std::string> names = {"Jürgen <Ärger>", "Straße \"Süd\" & Ö", "Komet"};
  const std::string resultsHeading = "Ergebnisse des Turniers \"Frühjahr & <Sommer>\":";
  // An ASSERT rather than an EXPECT, since at() below would throw for a missing heading.
  ASSERT_EQ(tables.count(resultsHeading), 1u) << "results heading as typed; page:\n" << dom;
  EXPECT_EQ(tables.at(resultsHeading).rows, 3) << "results: one row per player";
  EXPECT_EQ(tables.at(resultsHeading).names, names) << "results: names as typed";

  ASSERT_EQ(tables.count("Rangliste:"), 1u);
  EXPECT_EQ(tables.at("Rangliste:").rows, 3) << "ranking: one row per player";
  EXPECT_EQ(tables.at("Rangliste:").names, names) << "ranking: names as typed";

  // Only the heading counts here; what the probe read from the announcement's table is not
  // compared.
  ASSERT_EQ(tables.count("Nächstes Turnier:"), 1u) << "the announcement's heading entity";
}

}  // namespace
}  // namespace wibo::testing
