// A run from a moves file writes the files of the dialogue with the same answers, byte for byte:
// random games of both modes, each evaluated once from the file and once from the keys a game
// master would type, with the same dice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "base/cp437.h"
#include "engine/random_source.h"
#include "state/player_file.h"
#include "state/tournament_file.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

constexpr const char* kMovesPath = "zuege.txt";

const char* const kNames[] = {"Anna Falk",  "Bernd Kühn",  "Carla Stern", "Dieter Wolf",
                              "Eva Brandt", "Frank Adler", "Gabi Roth",   "Heinz Berg",
                              "Ida Maaß",   "Jörg Sommer", "Karl",        "Lena Öhm"};

/// One random game with its moves, as a moves file and as the keys typed for the same moves.
struct Scenario {
  std::map<std::string, std::string> files;
  std::string movesFile;
  ScreenConsole typed;
};

class ScenarioMaker {
 public:
  explicit ScenarioMaker(unsigned seed) : random_(seed) {}

  Scenario Make(bool setMode) {
    Scenario scenario;
    TournamentValues values;
    values.masterName = "Spielleiter";
    values.tournamentNo = static_cast<int16_t>(Between(2, 9));
    values.tournamentName = Cp437("Frühjahrspokal");
    for (int k = 1; k <= kHoleCount; ++k)
      values.holeBases[k] = static_cast<int16_t>(Between(100, 330));
    values.settings.nmrSavingMoves = static_cast<int16_t>(Between(0, 3));
    values.settings.maxSavedSwaps = static_cast<int16_t>(Between(1, 5));
    values.settings.swapsPerMove = static_cast<int16_t>(setMode ? 0 : Between(1, 3));
    values.settings.showExpected = Between(0, 1) == 1;
    values.settings.showClubValues = Between(0, 1) == 1;
    values.settings.offerSwapSuggestion = Between(0, 3) == 0;

    PlayerTable table;
    table.playerCount = static_cast<int16_t>(Between(1, 8));
    std::vector<std::string> names(std::begin(kNames), std::end(kNames));
    std::shuffle(names.begin(), names.end(), random_);
    for (int i = 1; i <= table.playerCount; ++i) {
      PlayerRecord& player = table.players[i];
      // Now and then two players share a name: the file gives them by position.
      player.name = Cp437(i > 1 && Between(0, 5) == 0 ? names[0] : names[i - 1]);
      std::vector<int> clubs = RandomSet();
      std::sort(clubs.begin(), clubs.end(), std::greater<int>());
      for (int k = 1; k <= kClubCount; ++k) player.clubs[k] = static_cast<int16_t>(clubs[k - 1]);
      player.savedSwaps = static_cast<int16_t>(Between(0, values.settings.maxSavedSwaps));
      player.nmrCount = static_cast<int16_t>(Between(0, 3));
    }
    scenario.files["Zufall.SPI"] = FormatPlayerFile(table);
    scenario.files["Zufall.TUR"] = FormatTournamentFile(values);

    std::string& file = scenario.movesFile;
    ScreenConsole& keys = scenario.typed;
    file = "# Zufall\nZAT: 1.7.2027\r\nTurnier: " + std::to_string(values.tournamentNo) + "\n\n";
    keys.TypeLine("1.7.2027");
    for (int i = 1; i <= table.playerCount; ++i) {
      const PlayerRecord& player = table.players[i];
      const bool shared =
          std::count_if(&table.players[1], &table.players[1] + table.playerCount,
                        [&](const PlayerRecord& p) { return p.name == player.name; }) > 1;
      file += (shared ? std::to_string(i) + "." : Cp437ToUtf8(player.name)) + ": ";
      if (Between(0, 4) == 0) {
        file += "NMR\n";
        keys.Type("n");
        const bool saves = player.nmrCount < values.settings.nmrSavingMoves;
        if (setMode && saves) {
          for (int k = 1; k <= kClubCount; ++k) Number(keys, player.clubs[k]);
        }
      } else if (setMode) {
        keys.Type("j");
        const std::vector<int> set = RandomSet();
        for (int value : set) {
          file += std::to_string(value) + " ";
          Number(keys, value);
        }
        file += "\n";
      } else {
        keys.Type("j");
        const int allowed = player.savedSwaps + values.settings.swapsPerMove;
        const int swaps = Between(0, std::min(allowed, 4));
        Number(keys, swaps);
        std::vector<int> clubs(player.clubs.begin(), player.clubs.end());
        file += swaps == 0 ? "-" : "";
        for (int s = 0; s < swaps; ++s) {
          // Often a club that an earlier swap of this move has just made.
          const int oldValue = clubs[static_cast<std::size_t>(Between(0, kClubCount - 1))];
          const int newValue = Between(1, 350);
          *std::find(clubs.begin(), clubs.end(), oldValue) = newValue;
          file += (s > 0 ? " " : "") + std::to_string(oldValue) + ">" + std::to_string(newValue);
          Number(keys, oldValue);
          Number(keys, newValue);
        }
        file += "\n";
      }
      keys.Type("j");  // the evaluation is all right
    }
    const int newcomers = Between(0, 2);
    keys.Type(newcomers > 0 ? "j" : "n");
    for (int n = 0; n < newcomers; ++n) {
      const std::string name = "Neuling " + std::to_string(n + 1) + (n == 1 ? " Ärger" : "");
      file += "Neu: " + name + ":";
      keys.TypeLine(Cp437(name));
      for (int value : RandomSet()) {
        file += " " + std::to_string(value);
        Number(keys, value);
      }
      file += "\n";
      keys.Type("j");     // the newcomer's data are all right
      keys.TypeLine("");  // after his screen
      keys.Type(n + 1 < newcomers ? "j" : "n");
    }
    keys.TypeLine("");  // results
    keys.TypeLine("");  // ranking
    file += Cp437ToUtf8(Cp437("Nächstes Turnier: Sommercup\n"));
    keys.TypeLine("Sommercup");
    keys.TypeLine("");  // after the save
    return scenario;
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::vector<int> RandomSet() {
    std::vector<int> set;
    for (int k = 0; k < kClubCount; ++k) set.push_back(Between(1, 350));
    return set;
  }
  static void Number(ScreenConsole& keys, int value) { keys.TypeLine(std::to_string(value)); }

  std::mt19937 random_;
};

/// The game's files after a run of the game "Zufall" (from `movesFile` when given).
std::map<std::string, std::string> RunZufall(const std::map<std::string, std::string>& files,
                                             ScreenConsole& console,
                                             const std::optional<std::string>& movesFile,
                                             int& exitCode) {
  MemoryFileSystem memory;
  memory.files = files;
  ProgramRequest request;
  request.gameName = "Zufall";
  request.movesFile = movesFile;
  request.plainFiles = &memory;
  auto random = MakeSeededRandom(77);
  exitCode = RunProgram(console, memory, *random, request);
  return memory.files;
}

TEST(MovesEquivalenceTest, AMovesFileWritesTheFilesOfTheDialogueWithTheSameAnswers) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const bool setMode = seed % 2 == 0;
    Scenario scenario = ScenarioMaker(seed).Make(setMode);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + scenario.movesFile);

    int typedExit = -1;
    const auto typed = RunZufall(scenario.files, scenario.typed, std::nullopt, typedExit);
    ASSERT_EQ(typedExit, 0) << scenario.typed.Text();
    ASSERT_TRUE(scenario.typed.AllKeysUsed());

    ScreenConsole fromFile;
    std::map<std::string, std::string> withMoves = scenario.files;
    withMoves[kMovesPath] = scenario.movesFile;
    int filedExit = -1;
    auto filed = RunZufall(withMoves, fromFile, kMovesPath, filedExit);
    ASSERT_EQ(filedExit, 0) << fromFile.Text();
    EXPECT_EQ(fromFile.pauses(), 0);

    EXPECT_EQ(filed["Zufall.ZUG"], scenario.movesFile);
    filed.erase("Zufall.ZUG");
    filed.erase(kMovesPath);
    ASSERT_EQ(filed.size(), typed.size());
    for (const auto& [name, contents] : typed) EXPECT_EQ(filed[name], contents) << name;
  }
}

}  // namespace
}  // namespace wibo::testing
