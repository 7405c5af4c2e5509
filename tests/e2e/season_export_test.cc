// wibo --export with the real program after two runs of the example game: the three tables read
// back by Python's csv module as a spreadsheet would take them, and their values against the
// data the runs kept in the archive.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "e2e/wibo_process.h"
#include "state/season_data.h"
#include "support/memory_file_system.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;
using Table = std::vector<std::vector<std::string>>;

// Reads each file as German spreadsheets are told to (UTF-8 with its mark, ";"), after checking
// that the mark is there and every line ends with CR LF; prints "#" and the file's name, then one
// line per record, its fields separated by 0x1F.
constexpr const char* kReader = R"(
import csv, sys
for path in sys.argv[1:]:
    raw = open(path, 'rb').read()
    assert raw.startswith(b'\xef\xbb\xbf'), path + ': no byte order mark'
    assert raw.count(b'\n') == raw.count(b'\r\n'), path + ': a line end without CR'
    sys.stdout.write('#' + path + '\n')
    with open(path, newline='', encoding='utf-8-sig') as f:
        for row in csv.reader(f, delimiter=';'):
            sys.stdout.write('\x1f'.join(row) + '\n')
)";

std::map<std::string, Table> ReadWithPython(const fs::path& scratch,
                                            const std::vector<fs::path>& files) {
  const fs::path script = scratch / "read_tables.py";
  WriteBytes(script, kReader);
  // Debian's Python, whatever else the PATH holds (a version manager's shims speak on stderr).
  std::string command = "/usr/bin/python3 '" + script.string() + "'";
  for (const fs::path& file : files) command += " '" + file.string() + "'";
  std::map<std::string, Table> tables;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return tables;
  std::string output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << output;
  Table* table = nullptr;
  std::size_t at = 0;
  while (at < output.size()) {
    const std::size_t end = output.find('\n', at);
    const std::string line = output.substr(at, end - at);
    at = end == std::string::npos ? output.size() : end + 1;
    if (line.starts_with("#")) {
      table = &tables[fs::path(line.substr(1)).filename().string()];
      continue;
    }
    if (table == nullptr) continue;
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t sep; (sep = line.find('\x1f', from)) != std::string::npos; from = sep + 1) {
      fields.push_back(line.substr(from, sep - from));
    }
    fields.push_back(line.substr(from));
    table->push_back(fields);
  }
  return tables;
}

// A number with a decimal comma.
double Decimal(const std::string& text) {
  std::string dotted = text;
  for (char& c : dotted) {
    if (c == ',') c = '.';
  }
  return std::stod(dotted);
}

Season SeasonOf(const fs::path& game) {
  MemoryFileSystem files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game)) {
    const std::string name = fs::relative(entry.path(), game).generic_string();
    if (entry.is_directory()) {
      files.folders.insert(name);
    } else {
      files.files[name] = ReadBytes(entry.path());
    }
  }
  return LoadSeason(files, "Beispiel", "Beispiel.SPI");
}

TEST(SeasonExportTest, ThreeTablesThatPythonsCsvModuleReadsAsTheRunsKeptThem) {
  TempFolder root;
  const fs::path game = root.path() / "game";
  const fs::path scratch = root.path() / "scratch";
  fs::create_directories(game / "Tabellen");
  fs::create_directory(scratch);
  const fs::path examples = fs::path(WIBO_SOURCE_DIR) / "examples";
  std::string tournament = ReadBytes(examples / "Beispiel.TUR");
  tournament[tournament.rfind("N (J/N)")] = 'J';
  WriteBytes(game / "Beispiel.TUR", tournament);
  // A name a spreadsheet would take for a formula, with a separator and quotes in it.
  std::string players = ReadBytes(examples / "Beispiel.SPI");
  players.replace(players.find("Anna Falk"), 9, "=Anna; \"A\"");
  WriteBytes(game / "Beispiel.SPI", players);
  for (const char* deadline : {"1.1.2027", "1.2.2027"}) {
    const ProcessResult run =
        RunWibo(game, scratch, Keys().Line("Beispiel").Line(deadline).Return());
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  // A link planted where a table goes is replaced, not written through.
  WriteBytes(scratch / "fremd.csv", "fremd");
  fs::create_symlink(scratch / "fremd.csv", game / "Tabellen" / "Beispiel-Spieler.csv");

  const ProcessResult exported =
      RunWibo(game, scratch, Keys(),
              {.arguments = {"--export", "Beispiel", "Tabellen"}, .environment = {}});
  ASSERT_EQ(exported.exitCode, 0) << exported.output;
  EXPECT_NE(exported.output.find("Die Tabellen von 2 Turnieren sind geschrieben:"),
            std::string::npos)
      << exported.output;
  EXPECT_EQ(ReadBytes(scratch / "fremd.csv"), "fremd");
  EXPECT_FALSE(fs::is_symlink(game / "Tabellen" / "Beispiel-Spieler.csv"));

  std::vector<fs::path> paths;
  for (const char* name :
       {"Beispiel-Turniere.csv", "Beispiel-Rangliste.csv", "Beispiel-Spieler.csv"}) {
    paths.push_back(game / "Tabellen" / name);
  }
  std::map<std::string, Table> tables = ReadWithPython(scratch, paths);
  const Season season = SeasonOf(game);
  ASSERT_EQ(season.tournaments.size(), 2u);

  // The ranking after every tournament: every player of each, in its order.
  const Table& ranking = tables["Beispiel-Rangliste.csv"];
  ASSERT_FALSE(ranking.empty());
  EXPECT_EQ(ranking[0], (std::vector<std::string>{"Turnier", "Turniername", "Ranglistenplatz",
                                                  "Name", "Ranglistenpunkte"}));
  std::size_t line = 1;
  for (const TournamentResults& t : season.tournaments) {
    for (const TournamentResultRow& row : t.rows) {
      ASSERT_LT(line, ranking.size());
      const std::vector<std::string>& fields = ranking[line++];
      ASSERT_EQ(fields.size(), 5u);
      EXPECT_EQ(fields[0], std::to_string(t.tournamentNo));
      EXPECT_EQ(fields[1], Cp437ToUtf8(t.tournamentName).bytes());
      EXPECT_EQ(fields[2], std::to_string(row.rankingPlace));
      const std::string name = Cp437ToUtf8(row.name).bytes();
      EXPECT_EQ(fields[3], name.starts_with("=") ? "'" + name : name);
      EXPECT_NEAR(Decimal(fields[4]), static_cast<double>(row.rankingPoints), 0.005);
    }
  }
  EXPECT_EQ(line, ranking.size());
  EXPECT_NE(std::find_if(ranking.begin(), ranking.end(),
                         [](const auto& r) { return r[3] == "'=Anna; \"A\""; }),
            ranking.end())
      << "the name read back whole, with the mark against formulas";

  // The results: the participants of each tournament by place, with their strokes.
  const Table& results = tables["Beispiel-Turniere.csv"];
  ASSERT_FALSE(results.empty());
  ASSERT_EQ(results[0].size(), 17u);
  EXPECT_EQ(results[0][15], "Schläge");
  std::size_t participants = 0;
  for (std::size_t i = 1; i < results.size(); ++i) {
    const std::vector<std::string>& fields = results[i];
    ASSERT_EQ(fields.size(), 17u);
    const TournamentResults& t = season.tournaments[fields[0] == "6" ? 0 : 1];
    const auto row = std::find_if(t.rows.begin(), t.rows.end(), [&](const auto& r) {
      return fields[4] == Cp437ToUtf8(r.name).bytes() ||
             fields[4] == "'" + Cp437ToUtf8(r.name).bytes();
    });
    ASSERT_NE(row, t.rows.end()) << fields[4];
    EXPECT_EQ(fields[2], std::to_string(row->place));
    for (int hole = 0; hole < 10; ++hole) {
      EXPECT_EQ(fields[5 + hole], std::to_string(row->holeStrokes[hole]));
    }
    EXPECT_EQ(fields[15], std::to_string(row->totalStrokes));
    EXPECT_NEAR(Decimal(fields[16]), row->expectedValue / 2160.0, 0.0005);
    if (i > 1 && results[i - 1][0] == fields[0]) {
      EXPECT_LE(std::stoi(results[i - 1][2]), std::stoi(fields[2])) << "by place";
    }
    ++participants;
  }
  std::size_t placed = 0;
  for (const TournamentResults& t : season.tournaments) {
    for (const TournamentResultRow& row : t.rows) placed += row.place != 0;
  }
  EXPECT_EQ(participants, placed);

  // One row per player and tournament, with his clubs after it.
  const Table& perPlayer = tables["Beispiel-Spieler.csv"];
  ASSERT_FALSE(perPlayer.empty());
  EXPECT_EQ(perPlayer.size(),
            1 + season.tournaments[0].rows.size() + season.tournaments[1].rows.size());
  for (std::size_t i = 1; i < perPlayer.size(); ++i) {
    const std::vector<std::string>& fields = perPlayer[i];
    ASSERT_EQ(fields.size(), 17u);
    const TournamentResults& t = season.tournaments[fields[1] == "6" ? 0 : 1];
    const auto row = std::find_if(t.rows.begin(), t.rows.end(), [&](const auto& r) {
      return fields[0] == Cp437ToUtf8(r.name).bytes() ||
             fields[0] == "'" + Cp437ToUtf8(r.name).bytes();
    });
    ASSERT_NE(row, t.rows.end()) << fields[0];
    for (int club = 0; club < 6; ++club) {
      EXPECT_EQ(fields[7 + club], std::to_string(row->clubs[club]));
    }
    EXPECT_EQ(fields[14], std::to_string(row->nmrCount));
  }
}

}  // namespace
}  // namespace wibo::testing
