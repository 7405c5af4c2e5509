// The real program interrupted by Ctrl-C or SIGTERM while a dialogue waits: the run ends at once,
// the game's state files stay byte for byte as they were and the terminal gets its settings back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/pty_process.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a state file that has vanished fails
// the comparisons with its old content.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is destroyed at the end of the statement, so the bytes are written out
// before the program starts.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh copy of the example game in its own folder; automatic mode on when asked.
class GameFolder {
 public:
  explicit GameFolder(bool automatic) {
    std::string name = (fs::temp_directory_path() / "wibo_interrupt_XXXXXX").string();
    // mkdtemp puts the unique folder name into the string's own buffer, so every run works in a
    // folder of its own.
    path_ = mkdtemp(name.data());
    const fs::path examples = fs::path(WIBO_SOURCE_DIR) / "examples";
    tournament_ = ReadBytes(examples / "Beispiel.TUR");
    players_ = ReadBytes(examples / "Beispiel.SPI");
    if (automatic) {
      // Changes one byte of the last line that offers "N (J/N)"; the length and the rest of the
      // file stay as in the example. tournament_ keeps the changed text, since the tests compare
      // the file with what the program was given.
      const std::size_t autoLine = tournament_.rfind("N (J/N)");
      if (autoLine != std::string::npos) tournament_[autoLine] = 'J';
    }
    WriteBytes(path_ / "Beispiel.TUR", tournament_);
    WriteBytes(path_ / "Beispiel.SPI", players_);
    // Short made-up reports stand in for those of an earlier run, so any rewriting by the
    // interrupted run shows at once.
    WriteBytes(path_ / "Beispiel.AUS", kOldTextReport);
    WriteBytes(path_ / "Beispiel.HTM", kOldHtmlReport);
  }

  static constexpr const char* kOldTextReport = "Bericht des letzten Laufs\r\n";
  static constexpr const char* kOldHtmlReport = "<HTML>letzter Lauf</HTML>\r\n";
  // The tests declare the PtyProcess after the folder, so it is destroyed first and the folder
  // goes last.
  ~GameFolder() { fs::remove_all(path_); }

  const fs::path& path() const { return path_; }
  const std::string& tournament() const { return tournament_; }
  const std::string& players() const { return players_; }

 private:
  fs::path path_;
  std::string tournament_;
  std::string players_;
};

struct Dialogue {
  const char* name;
  bool automatic;
  const char* keysBefore;  ///< What the game master has typed before the dialogue, '\r' is Return.
  const char* prompt;      ///< Text of the dialogue, ASCII, shown once it waits.
  bool rolled;             ///< The run has rolled its dice, which it leaves for the next run.
};

const Dialogue kDialogues[] = {
    {"game name", false, "", " Partiename: ", false},
    {"deadline", false, "Beispiel\r", " ZAT sein ? ", false},
    {"move question", false, "Beispiel\r1.1.2027\r", "Liegt ein Zug dieses Spielers vor", true},
    {"results screen", true, "Beispiel\r1.1.2027\r", "...weiter mit <Return>", true},
};

// The signal is also the one expected in the wait status when the program dies from it.
struct Interrupt {
  const char* name;
  int signal;
  bool typed;  ///< Typed as Ctrl-C on the terminal rather than sent by kill.
};

const Interrupt kInterrupts[] = {{"Ctrl-C", SIGINT, true}, {"SIGTERM", SIGTERM, false}};

// Uses EXPECT throughout, so one failure still reports the other fields. VMIN and VTIME are
// compared as well because programs that read single keys commonly change them along with the
// local modes.
void ExpectSettingsAsBefore(const termios& now, const termios& before, const std::string& where) {
  EXPECT_EQ(now.c_lflag, before.c_lflag) << where << ": local modes (echo, line editing)";
  EXPECT_EQ(now.c_iflag, before.c_iflag) << where << ": input modes";
  EXPECT_EQ(now.c_oflag, before.c_oflag) << where << ": output modes";
  EXPECT_EQ(now.c_cc[VMIN], before.c_cc[VMIN]) << where << ": VMIN";
  EXPECT_EQ(now.c_cc[VTIME], before.c_cc[VTIME]) << where << ": VTIME";
}

TEST(InterruptTest, AnInterruptedRunChangesNoStateFileAndRestoresTheTerminal) {
  if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  for (const Dialogue& dialogue : kDialogues) {
    for (const Interrupt& interrupt : kInterrupts) {
      const std::string where = std::string(interrupt.name) + " at the " + dialogue.name;
      GameFolder game(dialogue.automatic);
      PtyProcess program(WIBO_BINARY, game.path());
      ASSERT_TRUE(program.started()) << where;
      ASSERT_TRUE(program.WaitFor(" Partiename: ")) << where << ":\n" << program.output();
      program.Type(dialogue.keysBefore);
      ASSERT_TRUE(program.WaitFor(dialogue.prompt)) << where << ":\n" << program.output();

      if (interrupt.typed) {
        program.Type("\x03");
      } else {
        kill(program.pid(), interrupt.signal);
      }
      const int status = program.WaitForEnd();
      ASSERT_NE(status, -1) << where << ": the program still runs";
      // Ended by the signal itself, or at least not reported as a success.
      if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), interrupt.signal) << where;
      } else {
        ASSERT_TRUE(WIFEXITED(status)) << where;
        EXPECT_NE(WEXITSTATUS(status), 0) << where;
      }

      EXPECT_EQ(ReadBytes(game.path() / "Beispiel.TUR"), game.tournament()) << where;
      EXPECT_EQ(ReadBytes(game.path() / "Beispiel.SPI"), game.players()) << where;
      EXPECT_EQ(ReadBytes(game.path() / "Beispiel.AUS"), GameFolder::kOldTextReport) << where;
      EXPECT_EQ(ReadBytes(game.path() / "Beispiel.HTM"), GameFolder::kOldHtmlReport) << where;
      for (const fs::directory_entry& entry : fs::directory_iterator(game.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "Beispiel.TUR" || name == "Beispiel.SPI" || name == "Beispiel.AUS" ||
                    name == "Beispiel.HTM" || name == "Beispiel.LCK" ||
                    (dialogue.rolled && name == "Beispiel.WRF.offen"))
            << where << ": left behind " << name;
      }
      EXPECT_EQ(fs::exists(game.path() / "Beispiel.WRF.offen"), dialogue.rolled) << where;
      ExpectSettingsAsBefore(program.Settings(), program.settingsBefore(), where);
    }
  }
}

// The keys of a whole run by hand of the example game, up to its last prompt: a move from six
// players, two NMRs, no newcomers, Return after the results and the ranking, the next name.
const char* const kRunUpToTheLastPrompt =
    "Beispiel\r15.06.2025\r"
    "J0\rJ"
    "J1\r63\r70\rJ"
    "J0\rJ"
    "J0\rJ"
    "J0\rJ"
    "NJ"
    "NJ"
    "J0\rJ"
    "N\r\rSommercup\r";

TEST(InterruptTest, AnInterruptAfterTheSaveEndsTheRunAsASuccess) {
  if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  for (const Interrupt& interrupt : kInterrupts) {
    const std::string where = std::string(interrupt.name) + " at the last prompt";
    GameFolder game(/*automatic=*/false);
    PtyProcess program(WIBO_BINARY, game.path());
    ASSERT_TRUE(program.started()) << where;
    ASSERT_TRUE(program.WaitFor(" Partiename: ")) << where << ":\n" << program.output();
    program.Type(kRunUpToTheLastPrompt);
    ASSERT_TRUE(program.WaitFor("abgespeichert")) << where << ":\n" << program.output();
    // The same "weiter" prompt has already appeared after the results and the ranking. Searching
    // from the save message on makes sure that the interrupt comes after the files were saved.
    const std::size_t saved = program.output().find("abgespeichert");
    ASSERT_TRUE(program.WaitFor("...weiter mit <Return>", saved)) << where;
    if (interrupt.typed) {
      program.Type("\x03");
    } else {
      kill(program.pid(), interrupt.signal);
    }
    const int status = program.WaitForEnd();
    // The opposite of the rule for earlier interrupts: with the game saved, the run must exit by
    // itself with code 0.
    ASSERT_TRUE(WIFEXITED(status)) << where << ": ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << where;
    EXPECT_NE(ReadBytes(game.path() / "Beispiel.TUR"), game.tournament()) << where << ": saved";
    // The tournament file as it was before the run must be found under .alt, while Beispiel.TUR
    // has new content.
    EXPECT_EQ(ReadBytes(game.path() / "Beispiel.TUR.alt"), game.tournament()) << where;
    ExpectSettingsAsBefore(program.Settings(), program.settingsBefore(), where);
  }
}

// A new game's files are written before its last prompt; an interrupt there leaves the game set up.
TEST(InterruptTest, AnInterruptAtTheNewGamesLastPromptEndsItAsASuccess) {
  if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  for (const Interrupt& interrupt : kInterrupts) {
    const std::string where = std::string(interrupt.name) + " at the new game's last prompt";
    // This test starts in an empty folder instead of a GameFolder, because the game is to be
    // created by the program.
    std::string name = (fs::temp_directory_path() / "wibo_interrupt_XXXXXX").string();
    const fs::path folder = mkdtemp(name.data());
    {
      // The inner scope ends the PtyProcess before the folder is read and removed below.
      PtyProcess program(WIBO_BINARY, folder);
      ASSERT_TRUE(program.started()) << where;
      ASSERT_TRUE(program.WaitFor(" Partiename: ")) << where << ":\n" << program.output();
      // The "j" is sent without Return; the name, the master and the tournament are each closed by
      // one.
      program.Type("Neu\rjSpielleiter\rPokal\r");
      ASSERT_TRUE(program.WaitFor("das Programm wird beendet.")) << where << ":\n"
                                                                 << program.output();
      if (interrupt.typed) {
        program.Type("\x03");
      } else {
        kill(program.pid(), interrupt.signal);
      }
      const int status = program.WaitForEnd();
      ASSERT_TRUE(WIFEXITED(status)) << where << ": ended by a signal";
      EXPECT_EQ(WEXITSTATUS(status), 0) << where;
      EXPECT_EQ(program.output().find("Fataler Fehler"), std::string::npos) << where;
      ExpectSettingsAsBefore(program.Settings(), program.settingsBefore(), where);
    }
    // Checks the beginnings of the files: no players yet, and the typed master's name as the first
    // line of the tournament file.
    EXPECT_TRUE(ReadBytes(folder / "Neu.SPI").starts_with("0 Spieler")) << where;
    EXPECT_TRUE(ReadBytes(folder / "Neu.TUR").starts_with("Spielleiter\r\n")) << where;
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace wibo::testing
