// A whole run against a failing disk: every file operation of one complete run is made to fail
// in turn. The run must end with an error naming the file, and the two state files must be
// either both those of before the run or both the new ones, never damaged or mixed.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "engine/random_source.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

constexpr std::uint64_t kSeed = 7;
const std::string kPlayerFile = "Klein.SPI";
const std::string kTournamentFile = "Klein.TUR";

/// A screen that also keeps everything written to it, so that a message that has scrolled away
/// or wraps over two rows can still be found.
class TranscriptConsole : public ScreenConsole {
 public:
  void Write(std::string_view text) override {
    transcript.append(text);
    ScreenConsole::Write(text);
  }
  std::string transcript;
};

struct Operation {
  std::string operation;
  std::string name;
};

struct RunResult {
  int exitCode = 0;
  std::string transcript;
  Files files;
  std::vector<Operation> operations;
  std::size_t keysLeft = 0;
};

std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(WIBO_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Line `number` (1-based) of a CR LF file replaced by `text`.
std::string WithLine(std::string file, int number, const std::string& text) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  const std::size_t end = file.find("\r\n", start);
  return file.replace(start, end - start, text);
}

// The example game cut down to its first three players, with the reports of the run before and
// what a save broken off in an earlier run left behind.
Files SmallGame(bool automatic) {
  std::string tournament = ReadExample("Beispiel.TUR");
  tournament = WithLine(tournament, 19, "N (J/N) Vorschlag");
  tournament = WithLine(tournament, 20, automatic ? "J (J/N) automatisch" : "N (J/N) automatisch");
  const std::string players = ReadExample("Beispiel.SPI");
  std::size_t end = players.find("\r\n", players.find("\r\n") + 2) + 2;  // the header
  for (int block = 0; block < 3; ++block) {
    for (int line = 0; line < 7; ++line) end = players.find("\r\n", end) + 2;
  }
  return {{kTournamentFile, tournament},
          {kPlayerFile, WithLine(players.substr(0, end), 1, "3 Spieler sind gespeichert.")},
          {"Klein.AUS", "alter Bericht\r\n"},
          {"Klein.HTM", "<HTML>alter Bericht</HTML>\r\n"},
          {kPlayerFile + ".neu", "Rest eines abgebrochenen Laufs"}};
}

struct Scenario {
  const char* name;
  bool automatic;
  const char* keys;  ///< '\n' is Return.
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

const Scenario kScenarios[] = {
    // Game name, deadline, Return after the results screen.
    {"automatic", true, "Klein\n1.1.2027\n\n"},
    // Every player has moved and uses none of his swaps; no newcomers; Return after the results
    // and the ranking; the next tournament's name; Return at the end.
    {"by hand", false,
     "Klein\n1.1.2027\nj0\nj"
     "j0\nj"
     "j0\nj"
     "n"
     "\n\nHerbstpokal\n\n"},
};

RunResult RunGame(const Scenario& scenario, std::optional<std::size_t> failAt) {
  RunResult result;
  MemoryFileSystem files;
  files.files = SmallGame(scenario.automatic);
  files.failWhen = [&](const std::string& operation, const std::string& name) {
    result.operations.push_back({operation, name});
    return failAt && result.operations.size() - 1 == *failAt;
  };
  TranscriptConsole console;
  console.Type(scenario.keys);
  auto random = MakeSeededRandom(kSeed);
  result.exitCode = RunProgram(console, files, *random);
  result.transcript = console.transcript;
  result.keysLeft = console.KeysLeft();
  result.files = files.files;
  return result;
}

Files StateFiles(const Files& files) {
  Files state;
  for (const std::string& name : {kPlayerFile, kTournamentFile}) {
    if (files.count(name)) state[name] = files.at(name);
  }
  return state;
}

bool IsStateFile(const std::string& name) { return name == kPlayerFile || name == kTournamentFile; }

// After the complete save only the cleaning up of the copies of the old files is left; the run
// takes a failure there as clutter, not as an error.
bool IsToleratedFailure(const Operation& op, bool saved) {
  return saved && op.operation == "remove" && op.name.size() > 4 &&
         op.name.substr(op.name.size() - 4) == ".alt";
}

class FaultInjectionTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(FaultInjectionTest, EveryFailingFileOperationKeepsTheGameWhole) {
  const Scenario& scenario = GetParam();
  {
    const Files before = StateFiles(SmallGame(scenario.automatic));
    const RunResult clean = RunGame(scenario, std::nullopt);
    ASSERT_EQ(clean.exitCode, 0) << scenario.name << "\n" << clean.transcript;
    EXPECT_EQ(clean.keysLeft, 0u) << scenario.name << "\n" << clean.transcript;
    const Files after = StateFiles(clean.files);
    ASSERT_NE(after.at(kPlayerFile), before.at(kPlayerFile)) << scenario.name;
    ASSERT_NE(after.at(kTournamentFile), before.at(kTournamentFile)) << scenario.name;

    // The save is complete once the new tournament file has replaced the old one.
    std::optional<std::size_t> saveDone;
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < clean.operations.size(); ++i) {
      const Operation& op = clean.operations[i];
      ++counts[op.operation + " " + op.name];
      if (op.operation == "rename" && op.name == kTournamentFile + ".neu") saveDone = i;
    }
    ASSERT_TRUE(saveDone) << scenario.name;
    // Every kind of file operation on the state files, their staged files and the reports.
    for (const char* expected :
         {"create Klein.SPI.neu", "write Klein.SPI.neu",  "close Klein.SPI.neu",
          "rename Klein.SPI.neu", "create Klein.TUR.neu", "write Klein.TUR.neu",
          "close Klein.TUR.neu",  "rename Klein.TUR.neu", "read Klein.SPI",
          "read Klein.TUR",       "create Klein.AUS",     "write Klein.AUS",
          "close Klein.AUS",      "create Klein.HTM",     "write Klein.HTM",
          "close Klein.HTM",      "remove Klein.AUS",     "remove Klein.HTM",
          "remove Klein.SPI.neu", "remove Klein.SPI.alt"}) {
      EXPECT_GT(counts[expected], 0) << scenario.name << ": no " << expected;
    }

    for (std::size_t k = 0; k < clean.operations.size(); ++k) {
      const Operation& op = clean.operations[k];
      const std::string where = std::string(scenario.name) + ", failure " + std::to_string(k) +
                                ": " + op.operation + " " + op.name;
      const RunResult failed = RunGame(scenario, k);
      ASSERT_GT(failed.operations.size(), k) << where << ": the run took another road";
      EXPECT_EQ(failed.operations[k].operation, op.operation) << where;
      EXPECT_EQ(failed.operations[k].name, op.name) << where;

      const bool saved = k > *saveDone;
      if (IsToleratedFailure(op, saved)) {
        EXPECT_EQ(failed.exitCode, 0) << where;
      } else {
        EXPECT_NE(failed.exitCode, 0) << where;
        EXPECT_NE(failed.transcript.find("\"" + op.name + "\""), std::string::npos)
            << where << ": the message does not name the file\n"
            << failed.transcript.substr(
                   failed.transcript.size() > 400 ? failed.transcript.size() - 400 : 0);
      }
      EXPECT_EQ(StateFiles(failed.files), saved ? after : before) << where;
      // Nothing new beside the state files and the reports; the leftover of the earlier run
      // may stay when the run fails before it is replaced.
      const Files initial = SmallGame(scenario.automatic);
      for (const auto& [name, contents] : failed.files) {
        if (IsStateFile(name) || name == "Klein.AUS" || name == "Klein.HTM") continue;
        if (initial.count(name) && initial.at(name) == contents) continue;
        EXPECT_TRUE(IsToleratedFailure(op, saved) && name == op.name)
            << where << ": left behind " << name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, FaultInjectionTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.automatic ? "Automatic" : "ByHand");
                         });

}  // namespace
}  // namespace wibo::testing
