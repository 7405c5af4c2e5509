// The dice of a run are data of their own, through the real program: kept in NAME.WRF, left by
// an undo and by a run broken off before its save for the next run of that tournament, and
// refused by name when changed by hand, a link, or planted by another user.

// The next run of the tournament uses them whatever became of the reports. The cases with other
// users run through setpriv and need root.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/cp437.h"
#include "e2e/wibo_process.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/joined_lines.h"
#include "support/pty_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

const char* const kGameFiles[] = {"Beispiel.SPI", "Beispiel.TUR", "Beispiel.AUS",
                                  "Beispiel.HTM", "Beispiel.txt", "Beispiel.WRF"};

// Two users and a group that exist nowhere else: the system needs no names for them.
constexpr unsigned kMaster = 47101;
constexpr unsigned kOther = 47102;
constexpr unsigned kLeague = 47150;

const std::string kTakenBackNotice =
    Cp437ToUtf8(Cp437(" Die Bahnlängen des zurückgenommenen Laufs werden wieder verwendet."))
        .bytes();
const std::string kBrokenOffNotice =
    Cp437ToUtf8(Cp437(" Die Bahnlängen des abgebrochenen Laufs werden wieder verwendet.")).bytes();

// The README's run of the example game; Anna Falk swaps her club 63 to `annasNewClub`. Without
// `toTheEnd` the keys end at the name of the next tournament.
Keys ExampleRun(int annasNewClub = 70, bool toTheEnd = true) {
  Keys keys;
  keys.Line("Beispiel").Line("15.06.2025");
  keys.Yes().Number(0).Yes();                                  // Bernd Kühn
  keys.Yes().Number(1).Number(63).Number(annasNewClub).Yes();  // Anna Falk
  for (int i = 0; i < 3; ++i) keys.Yes().Number(0).Yes();      // Carla, Dieter, Gabi
  keys.No().Yes();                                             // Eva Brandt: saving move
  keys.No().Yes();                                             // Frank Adler: excluded
  keys.Yes().Number(0).Yes();                                  // Heinz Berg
  keys.No().Return().Return();
  return toTheEnd ? keys.Line("Sommercup").Return() : keys;
}

std::map<std::string, std::string> GameFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const char* name : kGameFiles) files[name] = ReadBytes(folder / name);
  return files;
}

// Every entry of the folder but the lock: its bytes, or where a link leads.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".LCK") || fs::is_directory(entry.symlink_status())) continue;
    entries[name] = fs::is_symlink(entry.symlink_status())
                        ? "-> " + fs::read_symlink(entry.path()).string()
                        : ReadBytes(entry.path());
  }
  return entries;
}

// The line of the text report that shows the hole lengths.
std::string LengthsLine(const std::string& report) {
  const std::size_t at = report.find(Cp437("Frühjahrspokal:"));
  return at == std::string::npos ? "" : report.substr(at, report.find("\r\n", at) - at);
}

// The dice file with its first hole length changed to the other length its die can give (hole 1
// of the example is 212 + 1W2): a change by hand that stays within the dice's range.
std::string WithOtherFirstLength(std::string dice) {
  const std::size_t at = dice.find("Bahnen\t") + 7;
  dice.replace(at, 3, dice.substr(at, 3) == "213" ? "214" : "213");
  return dice;
}

class KeptDiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    // Other users must reach the game's folder; the scratch folder holds only the test's.
    fs::permissions(root_.path(), fs::perms(0755));
    game_ = root_.path() / "game";
    scratch_ = root_.path() / "scratch";
    fs::create_directory(game_);
    fs::create_directory(scratch_);
    for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
      WriteBytes(game_ / file, ReadExample(file));
    }
  }

  ProcessResult Run(const Keys& keys, int seed, std::vector<std::string> asUser = {}) {
    RunOptions options;
    options.environment = {"WIBO_TEST_SEED=" + std::to_string(seed)};
    options.asUser = std::move(asUser);
    return RunWibo(game_, scratch_, keys, options);
  }

  void Undo(std::vector<std::string> asUser = {}) {
    RunOptions options;
    options.arguments = {"--undo", "Beispiel"};
    options.asUser = std::move(asUser);
    const ProcessResult undo = RunWibo(game_, scratch_, Keys().Yes(), options);
    ASSERT_EQ(undo.exitCode, 0) << undo.output;
    ASSERT_TRUE(fs::exists(game_ / "Beispiel.WRF"));
  }

  // A run broken off by the end of its input before its save.
  void BreakOff(const Keys& keys, int seed) {
    const ProcessResult broken = Run(keys, seed);
    ASSERT_EQ(broken.exitCode, 1) << broken.output;
    ASSERT_FALSE(fs::exists(game_ / "Beispiel.AUS")) << "nothing saved";
    ASSERT_TRUE(fs::exists(game_ / "Beispiel.WRF.offen"));
  }

  TempFolder root_{"wibo_dice"};
  fs::path game_;
  fs::path scratch_;
};

// Whatever became of the report of the run before its undo (re-encoded to mail it, edited), its
// dice come from NAME.WRF.
TEST_F(KeptDiceTest, TheSameAnswersAfterAnUndoWriteTheSameFilesWhateverBecameOfTheReport) {
  const struct {
    const char* name;
    void (*change)(const fs::path& report);
  } cases[] = {
      {"the report as it was", [](const fs::path&) {}},
      // As iconv -f CP437 -t UTF-8 would write it.
      {"the report in UTF-8",
       [](const fs::path& report) { WriteBytes(report, Cp437ToUtf8(ReadBytes(report)).bytes()); }},
      {"the lengths in the report edited",
       [](const fs::path& report) {
         std::string text = ReadBytes(report);
         const std::size_t at = text.find(Cp437("Frühjahrspokal:")) + 41;
         WriteBytes(report, text.replace(at, 3, "999"));
       }},
  };
  for (const auto& c : cases) {
    fs::remove_all(game_);
    SetUp();
    ASSERT_EQ(Run(ExampleRun(), 11).exitCode, 0) << c.name;
    const auto first = GameFiles(game_);
    ASSERT_FALSE(first.at("Beispiel.WRF").empty()) << "every run keeps its dice";
    c.change(game_ / "Beispiel.AUS");
    Undo();

    const ProcessResult again = Run(ExampleRun(), 99);
    ASSERT_EQ(again.exitCode, 0) << c.name << again.output;
    EXPECT_NE(again.output.find(kTakenBackNotice), std::string::npos) << c.name << again.output;
    EXPECT_EQ(GameFiles(game_), first) << c.name;
    EXPECT_FALSE(fs::exists(game_ / "Beispiel.WRF.offen")) << c.name;
  }
}

// Under the umask 002 of many systems a new file may be written by the user's group, which the
// tournament file of 644 does not allow: the dice file the program writes itself takes the
// tournament file's access, so its own dice are never refused as open to others.
TEST_F(KeptDiceTest, TheProgramsOwnDiceAreUsedWhateverTheUmask) {
  struct Umask {
    mode_t before = umask(002);
    ~Umask() { umask(before); }
  } umask002;
  const ProcessResult run = Run(ExampleRun(), 11);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  Undo();
  const ProcessResult again = Run(ExampleRun(), 99);
  EXPECT_EQ(fs::status(game_ / "Beispiel.WRF").permissions(),
            fs::status(game_ / "Beispiel.TUR").permissions());
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find(kTakenBackNotice), std::string::npos) << again.output;
}

TEST_F(KeptDiceTest, AChangedAnswerChangesOnlyWhatItReaches) {
  ASSERT_EQ(Run(ExampleRun(70), 11).exitCode, 0);
  const auto first = GameFiles(game_);
  Undo();

  ASSERT_EQ(Run(ExampleRun(75), 99).exitCode, 0);
  const auto second = GameFiles(game_);
  EXPECT_EQ(second.at("Beispiel.TUR"), first.at("Beispiel.TUR")) << "the same next bases";
  EXPECT_EQ(second.at("Beispiel.WRF"), first.at("Beispiel.WRF"));
  EXPECT_EQ(LengthsLine(second.at("Beispiel.AUS")), LengthsLine(first.at("Beispiel.AUS")));
  EXPECT_FALSE(LengthsLine(first.at("Beispiel.AUS")).empty());
  EXPECT_NE(second.at("Beispiel.SPI"), first.at("Beispiel.SPI")) << "Anna's clubs";
  EXPECT_NE(second.at("Beispiel.SPI").find("301 246 181 151 75 2"), std::string::npos)
      << second.at("Beispiel.SPI");
}

// What may happen between the undo and the next run: dice of another tournament are simply not
// used, without a word (the last run's always are of the tournament before).
TEST_F(KeptDiceTest, DiceThatDoNotBelongToTheTournamentAreNotUsed) {
  struct Case {
    const char* name;
    int line;
    const char* text;
    bool kept;
  } cases[] = {
      {"a setting changed", 17,
       "N (J/N) Sollen Erwartungswerte in der Auswertung angezeigt werden?", true},
      {"another tournament name", 3, "Herbstpokal", false},
  };
  for (const Case& c : cases) {
    fs::remove_all(game_);
    SetUp();
    ASSERT_EQ(Run(ExampleRun(), 11).exitCode, 0) << c.name;
    const auto first = GameFiles(game_);
    Undo();
    const std::string tournament = ReadBytes(game_ / "Beispiel.TUR");
    WriteBytes(game_ / "Beispiel.TUR", WithLine(tournament, c.line, Cp437(c.text)));
    const ProcessResult again = Run(ExampleRun(), 99);
    EXPECT_EQ(again.exitCode, 0) << c.name << again.output;
    EXPECT_EQ(again.output.find("wieder verwendet") != std::string::npos, c.kept)
        << c.name << again.output;
    EXPECT_EQ(again.output.find("Beispiel.WRF"), std::string::npos) << c.name << again.output;
    EXPECT_EQ(ReadBytes(game_ / "Beispiel.WRF") == first.at("Beispiel.WRF"), c.kept) << c.name;
  }
}

// A run broken off before its save leaves its dice: results once shown cannot be rolled anew
// by breaking off. Broken off after its draw of the next bases, it leaves those too.
TEST_F(KeptDiceTest, ARunBrokenOffBeforeItsSaveLeavesItsDiceForTheNextRun) {
  ASSERT_EQ(Run(ExampleRun(), 11).exitCode, 0);
  const auto clean = GameFiles(game_);
  const struct {
    const char* name;
    Keys keys;
    bool nextBasesDrawn;
  } cases[] = {
      {"the input ends at the first player", Keys().Line("Beispiel").Line("15.06.2025").Yes(),
       false},
      {"the input ends at the next tournament's name", ExampleRun(70, /*toTheEnd=*/false), true},
  };
  for (const auto& c : cases) {
    fs::remove_all(game_);
    SetUp();
    BreakOff(c.keys, 11);
    const ProcessResult again = Run(ExampleRun(), 99);
    ASSERT_EQ(again.exitCode, 0) << c.name << again.output;
    EXPECT_NE(again.output.find(kBrokenOffNotice), std::string::npos) << c.name << again.output;
    const auto files = GameFiles(game_);
    EXPECT_EQ(LengthsLine(files.at("Beispiel.AUS")), LengthsLine(clean.at("Beispiel.AUS")))
        << c.name;
    EXPECT_EQ(files.at("Beispiel.SPI"), clean.at("Beispiel.SPI")) << c.name;
    EXPECT_EQ(files == clean, c.nextBasesDrawn) << c.name << ": the same next bases";
    EXPECT_FALSE(fs::exists(game_ / "Beispiel.WRF.offen")) << c.name << ": saved with the run";
  }
}

// The run of the next tournament is broken off, then the run before it is taken back and done
// again with the same answers: that tournament comes back as it was, and so must the dice already
// shown for it, or breaking off, an undo and a rerun would roll them anew.
TEST_F(KeptDiceTest, ABrokenOffRunsDiceOutlastAnUndoAndARerunOfTheRunBefore) {
  ASSERT_EQ(Run(ExampleRun(), 11).exitCode, 0);
  const auto first = GameFiles(game_);
  const Keys toTheFirstPlayer = Keys().Line("Beispiel").Line("15.06.2025").Yes();
  ASSERT_EQ(Run(toTheFirstPlayer, 22).exitCode, 1);
  const std::string shown = ReadBytes(game_ / "Beispiel.WRF.offen");
  ASSERT_FALSE(shown.empty());
  Undo();

  const ProcessResult rerun = Run(ExampleRun(), 33);
  ASSERT_EQ(rerun.exitCode, 0) << rerun.output;
  EXPECT_NE(rerun.output.find(kTakenBackNotice), std::string::npos) << rerun.output;
  EXPECT_EQ(GameFiles(game_), first);
  EXPECT_EQ(ReadBytes(game_ / "Beispiel.WRF.offen"), shown) << "left for its tournament";

  const ProcessResult again = Run(toTheFirstPlayer, 44);
  EXPECT_EQ(again.exitCode, 1) << again.output;
  EXPECT_NE(again.output.find(kBrokenOffNotice), std::string::npos) << again.output;
  EXPECT_EQ(ReadBytes(game_ / "Beispiel.WRF.offen"), shown);
}

TEST_F(KeptDiceTest, ARunHungUpOnAtATerminalLeavesItsDiceForTheNextRun) {
  if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  ASSERT_EQ(Run(ExampleRun(), 11).exitCode, 0);
  const auto clean = GameFiles(game_);
  fs::remove_all(game_);
  SetUp();
  {
    PtyProcess program(WIBO_BINARY, game_, {.environment = {"WIBO_TEST_SEED=11"}, .arguments = {}});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.WaitFor(" Partiename: ")) << program.output();
    program.Type("Beispiel\r15.06.2025\r");
    ASSERT_TRUE(program.WaitFor("Liegt ein Zug dieses Spielers vor")) << program.output();
    kill(program.pid(), SIGHUP);
    ASSERT_NE(program.WaitForEnd(), -1);
  }
  ASSERT_TRUE(fs::exists(game_ / "Beispiel.WRF.offen"));
  const ProcessResult again = Run(ExampleRun(), 99);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find(kBrokenOffNotice), std::string::npos) << again.output;
  EXPECT_EQ(LengthsLine(GameFiles(game_).at("Beispiel.AUS")),
            LengthsLine(clean.at("Beispiel.AUS")));
}

// A dice file that is not as the program wrote it stops the run before anything changes, naming
// the file and the way on.
TEST_F(KeptDiceTest, ADiceFileChangedByHandOrALinkIsRefusedByName) {
  const struct {
    const char* name;
    const char* file;
    void (*change)(const fs::path& dice);
    const char* refusal;
  } cases[] = {
      {"a length of the run taken back edited", "Beispiel.WRF",
       [](const fs::path& dice) { WriteBytes(dice, WithOtherFirstLength(ReadBytes(dice))); },
       "ist beschädigt oder von Hand geändert"},
      {"a length of the broken-off run edited", "Beispiel.WRF.offen",
       [](const fs::path& dice) { WriteBytes(dice, WithOtherFirstLength(ReadBytes(dice))); },
       "ist beschädigt oder von Hand geändert"},
      {"three bytes", "Beispiel.WRF", [](const fs::path& dice) { WriteBytes(dice, "abc"); },
       "ist beschädigt oder von Hand geändert"},
      {"a link", "Beispiel.WRF",
       [](const fs::path& dice) {
         fs::rename(dice, dice.parent_path().parent_path() / "dice");
         fs::create_symlink("../dice", dice);
       },
       "ist eine Verknüpfung"},
  };
  for (const auto& c : cases) {
    fs::remove_all(game_);
    SetUp();
    if (std::string(c.file) == "Beispiel.WRF") {
      ASSERT_EQ(Run(ExampleRun(), 11).exitCode, 0) << c.name;
      Undo();
    } else {
      BreakOff(Keys().Line("Beispiel").Line("15.06.2025").Yes(), 11);
    }
    c.change(game_ / c.file);
    const auto before = Snapshot(game_);
    const ProcessResult again = Run(ExampleRun(), 99);
    EXPECT_EQ(again.exitCode, 1) << c.name << again.output;
    const std::string shown = JoinedLines(again.output);
    EXPECT_NE(
        shown.find(Cp437ToUtf8(Cp437("\"" + std::string(c.file) + "\" " + c.refusal)).bytes()),
        std::string::npos)
        << c.name << again.output;
    EXPECT_NE(shown.find(Cp437ToUtf8(Cp437("Wer neu würfeln will, entfernt sie.")).bytes()),
              std::string::npos)
        << c.name << again.output;
    EXPECT_EQ(Snapshot(game_), before) << c.name;
  }
}

#define SKIP_UNLESS_OTHER_USERS()                                                 \
  if (!CanRunAsOtherUsers()) GTEST_SKIP() << "other users need root and setpriv"; \
  static_assert(true)

// A league's game in a folder of its group: the second master's run keeps its dice in a file of
// his own, which the first master's rerun after an undo uses like his .alt copies.
TEST_F(KeptDiceTest, TheDiceOfAnotherMasterOfTheLeagueAreTheGames) {
  SKIP_UNLESS_OTHER_USERS();
  ASSERT_EQ(chown(game_.c_str(), 0, kLeague), 0);
  fs::permissions(game_, fs::perms(02775));
  for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
    ASSERT_EQ(chown((game_ / file).c_str(), kMaster, kLeague), 0);
    fs::permissions(game_ / file, fs::perms(0660));
  }
  ASSERT_EQ(Run(ExampleRun(), 11, AsUser(kOther, kOther, {kLeague})).exitCode, 0);
  const auto first = GameFiles(game_);
  Undo(AsUser(kMaster, kMaster, {kLeague}));
  struct stat dice {};
  ASSERT_EQ(lstat((game_ / "Beispiel.WRF").c_str(), &dice), 0);
  EXPECT_EQ(dice.st_uid, kOther);

  const ProcessResult again = Run(ExampleRun(), 99, AsUser(kMaster, kMaster, {kLeague}));
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find(kTakenBackNotice), std::string::npos) << again.output;
  EXPECT_EQ(GameFiles(game_), first);
}

// In a folder where everybody may put files, a dice file of another user is no dice of the
// game: it is refused and named with its owner, and how it goes, never as a journal.
TEST_F(KeptDiceTest, ADiceFilePlantedInAStickyFolderIsRefusedWithItsOwner) {
  SKIP_UNLESS_OTHER_USERS();
  for (const char* planted : {"Beispiel.WRF", "Beispiel.WRF.offen"}) {
    fs::remove_all(game_);
    SetUp();
    fs::permissions(game_, fs::perms(01777));
    for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
      ASSERT_EQ(chown((game_ / file).c_str(), kMaster, kMaster), 0);
    }
    WriteBytes(game_ / planted, "abc");
    ASSERT_EQ(chown((game_ / planted).c_str(), kOther, kOther), 0);
    const auto before = Snapshot(game_);

    const ProcessResult run = Run(ExampleRun(), 11, AsUser(kMaster, kMaster));
    EXPECT_EQ(run.exitCode, 1) << planted << run.output;
    EXPECT_NE(run.output.find("\"" + std::string(planted) + "\" " +
                              Cp437ToUtf8(Cp437("gehört dem Benutzer \"47102\"")).bytes()),
              std::string::npos)
        << planted << run.output;
    EXPECT_NE(run.output.find("sie entfernen"), std::string::npos) << planted << run.output;
    EXPECT_EQ(run.output.find("Journal"), std::string::npos) << planted << run.output;
    EXPECT_EQ(run.output.find("ZAT"), std::string::npos) << "refused before the deadline question";
    EXPECT_EQ(Snapshot(game_), before) << planted;
  }
}

}  // namespace
}  // namespace wibo::testing
