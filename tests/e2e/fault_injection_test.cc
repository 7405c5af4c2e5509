// A whole run against a failing disk and a sudden end: each file operation of a run fails in
// turn, and the run is stopped dead at each in turn; after the next start the game's four files
// are all those of before the run or all the new ones.

// A failure ends with an error naming the file; the four files (state files and reports) are never
// damaged or mixed.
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
#include "base/run_end.h"
#include "engine/random_source.h"
#include "support/example_game.h"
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
  void Write(Cp437View text) override {
    transcript.append(text.bytes());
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

enum class Fault { kNone, kFail, kCrash };

// One run on `files`; with kFail the operation `at` fails, with kCrash the program stops dead
// there.
RunResult RunGame(const Scenario& scenario, MemoryFileSystem& files, Fault fault,
                  std::size_t at = 0) {
  RunResult result;
  files.operations.clear();
  files.stopAt.reset();
  files.failWhen = nullptr;
  if (fault == Fault::kFail) {
    files.failWhen = [&files, at](const std::string&, const std::string&) {
      return files.operations.size() - 1 == at;
    };
  } else if (fault == Fault::kCrash) {
    files.stopAt = at;
  }
  TranscriptConsole console;
  console.Type(scenario.keys);
  auto random = MakeSeededRandom(kSeed);
  try {
    result.exitCode = RunProgram(console, files, *random);
  } catch (const SimulatedCrash&) {
    result.exitCode = -1;
  }
  result.transcript = console.transcript;
  result.keysLeft = console.KeysLeft();
  for (const auto& op : files.operations) result.operations.push_back({op.operation, op.name});
  files.failWhen = nullptr;
  files.stopAt.reset();
  result.files = files.files;
  return result;
}

// The next start of the program on what a run left: it finishes or clears away a broken-off
// save before anything else, then finds no more keys at the deadline question.
Files NextStart(MemoryFileSystem& files) {
  TranscriptConsole console;
  console.Type("Klein\n");
  auto random = MakeSeededRandom(kSeed);
  const int exitCode = RunProgram(console, files, *random);
  EXPECT_EQ(exitCode, kFatalExitCode) << console.transcript;
  return files.files;
}

class FaultInjectionTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(FaultInjectionTest, EveryFailingOrStoppingFileOperationKeepsTheGameWhole) {
  const Scenario& scenario = GetParam();
  // The game as the next start finds it when the run changed nothing: the leftover of the
  // earlier broken-off save is cleared away, and the lock file stays.
  Files before = SmallGame(scenario.automatic);
  before.erase(kPlayerFile + ".neu");
  before["Klein.LCK"] = "";

  MemoryFileSystem cleanFiles;
  cleanFiles.files = SmallGame(scenario.automatic);
  const RunResult clean = RunGame(scenario, cleanFiles, Fault::kNone);
  ASSERT_EQ(clean.exitCode, 0) << scenario.name << "\n" << clean.transcript;
  EXPECT_EQ(clean.keysLeft, 0u) << scenario.name << "\n" << clean.transcript;
  const Files after = clean.files;
  for (const std::string& name :
       {kPlayerFile, kTournamentFile, std::string("Klein.AUS"), std::string("Klein.HTM")}) {
    ASSERT_NE(after.at(name), before.at(name)) << scenario.name << ": " << name;
    EXPECT_EQ(after.at(name + ".alt"), before.at(name)) << scenario.name << ": " << name;
  }
  EXPECT_TRUE(after.count("Klein.txt")) << scenario.name;
  EXPECT_EQ(after.size(), 14u) << scenario.name
                               << ": five files, the dice, four copies, the lock, the two "
                                  "archived reports and the data file";

  std::map<std::string, int> counts;
  for (const Operation& op : clean.operations) ++counts[op.operation + " " + op.name];
  // Every kind of file operation on the game's files, their staged files and the journal.
  for (const char* expected : {"lock Klein.LCK",
                               "read Klein.SPI",
                               "read Klein.TUR",
                               "remove Klein.SPI.neu",
                               "create Klein.SPI.neu",
                               "write Klein.SPI.neu",
                               "close Klein.SPI.neu",
                               "create Klein.TUR.neu",
                               "create Klein.AUS.neu",
                               "create Klein.HTM.neu",
                               "close Klein.HTM.neu",
                               "create Klein.JRN.neu",
                               "close Klein.JRN.neu",
                               "rename Klein.JRN.neu",
                               "rename Klein.SPI",
                               "rename Klein.SPI.neu",
                               "rename Klein.HTM",
                               "rename Klein.HTM.neu",
                               "syncdir .",
                               "remove Klein.JRN"}) {
    EXPECT_GT(counts[expected], 0) << scenario.name << ": no " << expected;
  }

  for (const Fault fault : {Fault::kFail, Fault::kCrash}) {
    for (std::size_t k = 0; k < clean.operations.size(); ++k) {
      const Operation& op = clean.operations[k];
      const std::string where = std::string(scenario.name) +
                                (fault == Fault::kFail ? ", failure " : ", stop ") +
                                std::to_string(k) + ": " + op.operation + " " + op.name;
      MemoryFileSystem files;
      files.files = SmallGame(scenario.automatic);
      const RunResult broken = RunGame(scenario, files, fault, k);
      ASSERT_GT(broken.operations.size(), k) << where << ": the run took another road";
      EXPECT_EQ(broken.operations[k].operation, op.operation) << where;
      EXPECT_EQ(broken.operations[k].name, op.name) << where;

      if (fault == Fault::kFail && broken.exitCode != 0) {
        EXPECT_NE(broken.transcript.find("\"" + op.name + "\""), std::string::npos)
            << where << ": the message does not name the file\n"
            << broken.transcript.substr(
                   broken.transcript.size() > 400 ? broken.transcript.size() - 400 : 0);
      }
      const Files next = NextStart(files);
      if (broken.exitCode == 0) {
        EXPECT_EQ(next, after) << where << ": a run that reports success is saved";
      } else {
        // A run broken off after its roll leaves its dice beside the old files.
        Files oldWithDice = before;
        if (next.count("Klein.WRF.offen"))
          oldWithDice["Klein.WRF.offen"] = next.at("Klein.WRF.offen");
        EXPECT_TRUE(next == oldWithDice || next == after)
            << where << ": neither all four files old nor all four new";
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
