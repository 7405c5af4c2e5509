// A run from a moves file writes the files of the dialogue with the same answers, byte for byte:
// random games of both modes, each evaluated once from the file and once from the keys a game
// master would type, with the same dice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/run_sequence.h"
#include "base/cp437.h"
#include "base/utf8.h"
#include "engine/random_source.h"
#include "state/moves_file.h"
#include "state/player_file.h"
#include "state/tournament_file.h"
#include "support/cp437_of.h"
#include "support/loaded_state_checks.h"
#include "support/memory_file_system.h"
#include "support/random_seed.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Lies in the same memory file system as the game's files, so it has to be taken out before the
// results are compared.
constexpr const char* kMovesPath = "zuege.txt";

// Spelled in UTF-8; the game's files and the typed keys get them in CP437, the moves file in
// UTF-8, so the umlauts test the conversion.
const char* const kNames[] = {"Anna Falk",  "Bernd Kühn",  "Carla Stern", "Dieter Wolf",
                              "Eva Brandt", "Frank Adler", "Gabi Roth",   "Heinz Berg",
                              "Ida Maaß",   "Jörg Sommer", "Karl",        "Lena Öhm"};

/// One random game with its moves, as a moves file and as the keys typed for the same moves.
struct Scenario {
  std::map<std::string, std::string> files;
  std::string movesFile;
  ScreenConsole typed;
  /// The noise holds something that the dialogue would not take as typed: the file must be
  /// refused.
  bool refusable = false;
};

class ScenarioMaker {
 public:
  /// `noisy`: the texts of the file hold random characters, good and bad, it has lines that
  /// change nothing or that are faults, and it is saved in a random encoding with random line
  /// ends.
  explicit ScenarioMaker(unsigned seed, bool noisy = false) : random_(seed), noisy_(noisy) {}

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

    std::string file;
    ScreenConsole& keys = scenario.typed;
    refusable_ = false;
    file = "# Zufall\n" + NoiseLine() + "ZAT: ";
    const std::u32string deadline = Text(U"1.7.2027", kMaxDeadlineLength);
    file += Utf8(deadline) + "\nTurnier: " + std::to_string(values.tournamentNo) + "\n\n";
    Type(keys, deadline);
    for (int i = 1; i <= table.playerCount; ++i) {
      const PlayerRecord& player = table.players[i];
      const bool shared =
          std::count_if(&table.players[1], &table.players[1] + table.playerCount,
                        [&](const PlayerRecord& p) { return p.name == player.name; }) > 1;
      file += NoiseLine();
      file += (shared ? std::to_string(i) + "." : Cp437ToUtf8(player.name).bytes()) + ":" + Blank();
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
          file += std::to_string(value) + Blank();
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
          file +=
              (s > 0 ? Blank() : "") + std::to_string(oldValue) + ">" + std::to_string(newValue);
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
      const std::u32string name =
          Text(U"Neuling " + std::u32string(1, U'1' + n) + (n == 1 ? U" Ärger" : U""),
               kMaxPlayerNameLength);
      file += "Neu: " + Utf8(name) + ":";
      Type(keys, name);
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
    const std::u32string next = Text(U"Sommercup", kMaxTextLength);
    file += NoiseLine() + "Nächstes Turnier: " + Utf8(next) + "\n";
    Type(keys, next);
    keys.TypeLine("");  // after the save
    scenario.movesFile = noisy_ ? Encoded(file) : file;
    scenario.refusable = refusable_;
    return scenario;
  }

 private:
  // Both ends are included. The standard does not fix how the distribution uses the generator, so
  // a seed may give another game with another standard library.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Values stay in the order drawn and may repeat.
  std::vector<int> RandomSet() {
    std::vector<int> set;
    for (int k = 0; k < kClubCount; ++k) set.push_back(Between(1, 350));
    return set;
  }
  static void Number(ScreenConsole& keys, int value) { keys.TypeLine(std::to_string(value)); }

  // Characters a text may get, in any encoding of the file: they come through whole.
  static constexpr char32_t kLetters[] = U"aZ9 äöüÄÖÜßéèçÇñåÆ-.";
  // Characters CP437 has but which are no letters: only a file in UTF-8 can hold them.
  static constexpr char32_t kSigns[] = U"½£α▒";
  // Characters the dialogue does not take as typed.
  static constexpr char32_t kRefused[] = U"\t\x1b\x7f\x01\x85ŁŒ€";

  /// `text`, noisy: now and then with characters from the pools above, or longer than its
  /// field of `maxLength`.
  std::u32string Text(std::u32string text, std::size_t maxLength) {
    if (!noisy_) return text;
    const int extra = Between(0, 3);
    for (int k = 0; k < extra; ++k) {
      const int pool = Between(0, 9);
      const std::u32string_view from = pool < 6 ? kLetters : pool < 8 ? kSigns : kRefused;
      const char32_t c = from[static_cast<std::size_t>(Between(0, int(from.size()) - 1))];
      // Inside the text: blanks at its ends are layout.
      text.insert(text.begin() + Between(1, int(text.size()) - 1), c);
      if (pool >= 6) utf8Only_ = true;
      if (pool >= 8) refusable_ = true;
    }
    if (Between(0, 9) == 0) {
      // Up to its field's length, or one beyond.
      const std::size_t length = maxLength + static_cast<std::size_t>(Between(0, 1));
      if (text.size() < length) text.append(length - text.size(), U'x');
      if (text.size() > maxLength) refusable_ = true;
    }
    return text;
  }

  /// A line that changes nothing, or (seldom) one that is a fault.
  std::string NoiseLine() {
    if (!noisy_) return "";
    switch (Between(0, 29)) {
      case 0:
        utf8Only_ = true;
        return "# Kommentar mit \x1b[2J und \xC5\x81\n";  // anything goes in a comment
      case 1:
        return " \t \n";
      case 2:
        refusable_ = true;
        return "Kein Doppelpunkt\n";
      case 3:
        refusable_ = true;
        return "ZAT: noch einer\n";
      default:
        return "";
    }
  }

  /// A blank between words of a move, now and then a tab.
  std::string Blank() { return noisy_ && Between(0, 3) == 0 ? "\t" : " "; }

  /// The keys a game master types for `text`: a character CP437 lacks is no key at all.
  static void Type(ScreenConsole& keys, const std::u32string& text) {
    for (char32_t c : text) {
      const int byte = c < 0x20 || c == 0x7F ? static_cast<int>(c) : FindCp437(c);
      if (byte >= 0) keys.TypeKey(byte);
    }
    keys.TypeKey(kKeyReturn);
  }

  static std::string Utf8(const std::u32string& text) {
    std::string bytes;
    for (char32_t c : text) AppendUtf8(bytes, c);
    return bytes;
  }

  /// The UTF-8 file in a random encoding the reader knows, with random line ends.
  std::string Encoded(const std::string& utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) text += DecodeUtf8(utf8, i);
    std::string bytes;
    const int encoding = utf8Only_ ? Between(0, 1) : Between(0, 3);
    if (encoding == 0 && Between(0, 1) == 0) bytes = "\xEF\xBB\xBF";
    for (char32_t c : text) {
      if (c == U'\n') {
        const int end = Between(0, 2);
        bytes += end == 0 ? "\n" : end == 1 ? "\r\n" : "\r";
      } else if (c < 0x80 || encoding == 0) {
        AppendUtf8(bytes, c);
      } else if (encoding == 1) {
        // Decomposed where Unicode decomposes: the umlauts, é, è, ç, ñ, å.
        const std::pair<char32_t, std::u32string> decompositions[] = {
            {U'ä', U"a\u0308"}, {U'ö', U"o\u0308"}, {U'ü', U"u\u0308"}, {U'Ä', U"A\u0308"},
            {U'Ö', U"O\u0308"}, {U'Ü', U"U\u0308"}, {U'é', U"e\u0301"}, {U'è', U"e\u0300"},
            {U'ç', U"c\u0327"}, {U'Ç', U"C\u0327"}, {U'ñ', U"n\u0303"}, {U'å', U"a\u030A"}};
        std::u32string spelled(1, c);
        for (const auto& [composed, decomposed] : decompositions) {
          if (composed == c) spelled = decomposed;
        }
        for (char32_t part : spelled) AppendUtf8(bytes, part);
      } else if (encoding == 2) {
        bytes += static_cast<char>(FindCp437(c));
      } else {
        bytes += static_cast<char>(c);  // Latin-1: the letters' own code points
      }
    }
    return bytes;
  }

  std::mt19937 random_;
  bool noisy_;
  bool refusable_ = false;
  bool utf8Only_ = false;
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
  if (movesFile) request.movesFile = SystemText(*movesFile);
  request.plainFiles = &memory;
  auto random = MakeSeededRandom(77);
  exitCode = RunProgram(console, memory, *random, request);
  return memory.files;
}

TEST(MovesEquivalenceTest, AMovesFileWritesTheFilesOfTheDialogueWithTheSameAnswers) {
  const RandomSeed first(1);
  for (unsigned i = 0; i < 40; ++i) {
    const unsigned seed = first.value() + i;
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

// Random moves files with noise: texts with letters, signs, control characters and characters
// CP437 lacks, texts up to and beyond their fields, lines that change nothing and lines that are
// faults, each file in a random encoding with random line ends. A file is refused exactly when
// its noise holds something the dialogue would not take as typed; an accepted file writes the
// files of the dialogue typed with the same intent, and they load again.
TEST(MovesEquivalenceTest, ANoisyFileIsRefusedOrRunsExactlyLikeTheDialogue) {
  int accepted = 0;
  const RandomSeed first(1);
  for (unsigned i = 0; i < 300; ++i) {
    const unsigned seed = first.value() + i;
    Scenario scenario = ScenarioMaker(seed, /*noisy=*/true).Make(seed % 2 == 0);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + scenario.movesFile);
    ScreenConsole fromFile;
    std::map<std::string, std::string> withMoves = scenario.files;
    withMoves[kMovesPath] = scenario.movesFile;
    int filedExit = -1;
    auto filed = RunZufall(withMoves, fromFile, kMovesPath, filedExit);
    ASSERT_EQ(filedExit, scenario.refusable ? 1 : 0) << Cp437ToUtf8(fromFile.Text()).bytes();
    if (scenario.refusable) {
      filed.erase("Zufall.LCK");  // the lock of every run
      EXPECT_TRUE(filed == withMoves) << "a refused file changed the game";
      continue;
    }
    ++accepted;
    int typedExit = -1;
    const auto typed = RunZufall(scenario.files, scenario.typed, std::nullopt, typedExit);
    ASSERT_EQ(typedExit, 0) << scenario.typed.Text();
    filed.erase("Zufall.ZUG");
    filed.erase(kMovesPath);
    EXPECT_EQ(filed, typed);
    std::string problem;
    EXPECT_EQ(ParsePlayersForCheck(filed["Zufall.SPI"], problem), ParseOutcome::kLoaded) << problem;
    EXPECT_EQ(ParseTournamentForCheck(filed["Zufall.TUR"], problem), ParseOutcome::kLoaded)
        << problem;
  }
  // Both ends are reached often.
  EXPECT_GT(accepted, 50);
  EXPECT_LT(accepted, 250);
}

}  // namespace
}  // namespace wibo::testing
