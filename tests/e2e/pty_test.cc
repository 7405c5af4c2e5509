// The built program under a pseudo-terminal, as the game master sees it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/pty_process.h"
#include "support/terminal_screen.h"

namespace wibo::testing {
namespace {

constexpr const char* kQuestion =
    " Sollen beide Dateien angelegt und initialisiert werden (J/N) ? ";

// One run of the program in a fresh, empty folder, on a pseudo-terminal whose settings start as
// a fresh terminal's.
class ProgramOnPty {
 public:
  explicit ProgramOnPty(const PtyOptions& options = {})
      : folder_(MakeFolder()), process_(WIBO_BINARY, folder_, options) {}
  ~ProgramOnPty() { std::filesystem::remove_all(folder_); }

  bool started() const { return process_.started(); }
  const std::filesystem::path& folder() const { return folder_; }
  const termios& before() const { return process_.settingsBefore(); }
  const std::string& screen() const { return process_.output(); }
  pid_t pid() const { return process_.pid(); }
  void Type(const std::string& keys) { process_.Type(keys); }
  bool WaitFor(const std::string& text, std::size_t from = 0, int timeoutMs = 10000) {
    return process_.WaitFor(text, from, timeoutMs);
  }
  int WaitForEnd(int timeoutMs = 10000) { return process_.WaitForEnd(timeoutMs); }
  bool Running() { return process_.Running(); }
  termios Settings() const { return process_.Settings(); }
  PtyProcess& process() { return process_; }

 private:
  static std::filesystem::path MakeFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "wibo_pty_XXXXXX").string();
    return mkdtemp(folder.data());
  }

  std::filesystem::path folder_;
  PtyProcess process_;
};

void ExpectModeAsBefore(const termios& now, const termios& before, const char* name) {
  constexpr tcflag_t kLineFlags = ICANON | ECHO | ECHOE | ECHOK | ISIG;
  EXPECT_EQ(now.c_lflag & kLineFlags, before.c_lflag & kLineFlags) << name;
  EXPECT_EQ(now.c_lflag, before.c_lflag) << name;
  EXPECT_EQ(now.c_iflag, before.c_iflag) << name;
}

// Starts the program and answers the game name with one that has no files, up to the question
// whether to create the game. A program that does not show the prompts in time fails the test.
void ReachTheNewGameQuestion(ProgramOnPty& program) {
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.WaitFor(" Partiename: ")) << "no game name prompt:\n" << program.screen();
  program.Type("keinspiel\r");
  ASSERT_TRUE(program.WaitFor(kQuestion)) << "no question:\n" << program.screen();
}

// Every test needs a pseudo-terminal; only a machine that has none skips them.
class ProgramOnTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  }
};

bool FolderIsEmpty(const std::filesystem::path& folder) {
  return std::filesystem::is_empty(folder);
}

// The program ended by `signal` (its wait status is `status`), created no file and left the
// terminal as it was.
void ExpectEndedBySignal(ProgramOnPty& program, int status, int signal, const char* when) {
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_TRUE(FolderIsEmpty(program.folder()));
  ExpectModeAsBefore(program.Settings(), program.before(), when);
}

TEST_F(ProgramOnTerminalTest, CursorKeyOnlyBeepsAndNoEndsTheRunWithTheTerminalAsBefore) {
  ProgramOnPty program;
  ReachTheNewGameQuestion(program);
  if (HasFatalFailure()) return;
  // While the question waits, keys are read one by one without echo.
  const termios waiting = program.Settings();
  EXPECT_EQ(waiting.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(waiting.c_lflag & ISIG, 0u);

  const std::size_t afterQuestion = program.screen().size();
  program.Type("\x1b[A");
  EXPECT_TRUE(program.WaitFor("\a", afterQuestion, 3000)) << "no beep at the cursor key";
  EXPECT_TRUE(program.Running()) << "a cursor key must not be an answer";
  EXPECT_EQ(program.screen().find("[A", afterQuestion), std::string::npos) << program.screen();

  program.Type("n");
  const int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(FolderIsEmpty(program.folder()));
  ExpectModeAsBefore(program.Settings(), program.before(), "after the run");
}

TEST_F(ProgramOnTerminalTest, SigtermInADialoguePutsTheTerminalBackAndEndsTheProcess) {
  ProgramOnPty program;
  ReachTheNewGameQuestion(program);
  if (HasFatalFailure()) return;
  kill(program.pid(), SIGTERM);
  const int status = program.WaitForEnd();
  ExpectEndedBySignal(program, status, SIGTERM, "after SIGTERM");
}

TEST_F(ProgramOnTerminalTest, CtrlCInADialogueEndsTheProcessByTheSignal) {
  ProgramOnPty program;
  ReachTheNewGameQuestion(program);
  if (HasFatalFailure()) return;
  program.Type("\x03");
  const int status = program.WaitForEnd();
  ExpectEndedBySignal(program, status, SIGINT, "after Ctrl-C");
}

bool InKeyMode(const termios& settings) {
  return (settings.c_lflag & (ICANON | ECHO)) == 0 && (settings.c_lflag & ISIG) != 0;
}

// What the terminal shows of everything the program has written.
std::string Shown(const std::string& bytes) {
  TerminalScreen screen;
  screen.Feed(bytes);
  return screen.Text();
}

// Ctrl-Z stops the program with the terminal as it was; when it goes on (fg), the keys are read
// one by one again and the screen is drawn again as it was.
TEST_F(ProgramOnTerminalTest, CtrlZStopsWithTheTerminalAsBeforeAndGoesOnWithTheScreenRedrawn) {
  PtyOptions options;
  options.asJob = true;
  ProgramOnPty program(options);
  ReachTheNewGameQuestion(program);
  if (HasFatalFailure()) return;
  const std::string before = Shown(program.screen());

  program.Type("\x1a");
  ASSERT_TRUE(program.process().WaitForStop()) << "Ctrl-Z did not stop the program";
  ExpectModeAsBefore(program.Settings(), program.before(), "while stopped");
  const std::size_t stoppedAt = program.screen().size();

  kill(program.pid(), SIGCONT);
  ASSERT_TRUE(program.WaitFor("\x1b[2J", stoppedAt)) << "the screen is not drawn again";
  program.process().WaitForQuiet();
  EXPECT_TRUE(InKeyMode(program.Settings()));
  EXPECT_EQ(Shown(program.screen()), before);

  program.Type("n");
  const int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectModeAsBefore(program.Settings(), program.before(), "after the run");
}

// A stopped job that its shell ends (kill %1: SIGTERM and SIGCONT while the shell has the
// terminal) ends by the signal in the background, and leaves the terminal as it was.
TEST_F(ProgramOnTerminalTest, AStoppedJobEndedFromItsShellEndsByTheSignal) {
  PtyOptions options;
  options.asJob = true;
  options.backgroundWhenStopped = true;
  ProgramOnPty program(options);
  ReachTheNewGameQuestion(program);
  if (HasFatalFailure()) return;
  program.Type("\x1a");
  ASSERT_TRUE(program.process().WaitForStop()) << "Ctrl-Z did not stop the program";

  kill(program.pid(), SIGTERM);
  kill(program.pid(), SIGCONT);
  const int status = program.WaitForEnd(5000);
  ASSERT_NE(status, -1) << "the program did not end (stopped again in the background?)";
  ExpectEndedBySignal(program, status, SIGTERM, "after the end");
}

TEST_F(ProgramOnTerminalTest, AChangedWindowSizeDrawsTheScreenAgain) {
  ProgramOnPty program;
  ReachTheNewGameQuestion(program);
  if (HasFatalFailure()) return;
  const std::string before = Shown(program.screen());
  const std::size_t resizedAt = program.screen().size();

  program.process().Resize(100, 30);
  ASSERT_TRUE(program.WaitFor("\x1b[2J", resizedAt)) << "the screen is not drawn again";
  program.process().WaitForQuiet();
  EXPECT_EQ(Shown(program.screen()), before);
  EXPECT_TRUE(InKeyMode(program.Settings()));
  program.Type("n");
  EXPECT_NE(program.WaitForEnd(), -1);
}

constexpr const char* kSmallWindow =
    " Das Fenster ist kleiner als 80 x 25 Zeichen (jetzt 70 x 20).";

// A window too small for the screen gets a notice naming the size needed; once the window is
// large enough, the screen is drawn and the dialogue goes on.
TEST_F(ProgramOnTerminalTest, ASmallWindowGetsANoticeUntilItIsLargeEnough) {
  PtyOptions options;
  options.columns = 70;
  options.rows = 20;
  ProgramOnPty program(options);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.WaitFor(kSmallWindow)) << program.screen();
  program.process().WaitForQuiet();
  EXPECT_EQ(program.screen().find(" Partiename: "), std::string::npos)
      << "the screen is drawn into the small window";
  program.Type("x");
  ASSERT_TRUE(program.WaitFor("\a", program.screen().size())) << "a key other than Return beeps";

  const std::size_t resizedAt = program.screen().size();
  program.process().Resize(80, 25);
  ASSERT_TRUE(program.WaitFor(" Partiename:", resizedAt)) << program.screen();
  program.process().WaitForQuiet();
  const std::string shown = Shown(program.screen());
  EXPECT_EQ(shown.find("Fenster"), std::string::npos) << shown;
  EXPECT_NE(shown.find("WIBO/PC"), std::string::npos) << shown;

  program.Type("keinspiel\r");
  ASSERT_TRUE(program.WaitFor(kQuestion)) << program.screen();
  program.Type("n");
  EXPECT_NE(program.WaitForEnd(), -1);
}

TEST_F(ProgramOnTerminalTest, ReturnAtTheWindowNoticeGoesOnInTheSmallWindow) {
  PtyOptions options;
  options.columns = 70;
  options.rows = 20;
  ProgramOnPty program(options);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.WaitFor(kSmallWindow)) << program.screen();
  const std::size_t noticeAt = program.screen().size();
  program.Type("\r");
  ASSERT_TRUE(program.WaitFor(" Partiename:", noticeAt)) << program.screen();
  program.Type("keinspiel\r");
  ASSERT_TRUE(program.WaitFor(kQuestion)) << program.screen();

  // Made smaller again, the window gets the notice again.
  const std::size_t askedAt = program.screen().size();
  program.process().Resize(60, 20);
  ASSERT_TRUE(program.WaitFor("(jetzt 60 x 20)", askedAt)) << program.screen();
  program.process().Resize(80, 25);
  ASSERT_TRUE(program.WaitFor("initialisiert werden (J/N) ?", askedAt)) << program.screen();
  program.Type("n");
  const int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The banner's row with the word "Schläger" as the terminal shows it.
constexpr int kBannerRow = 2;

// Under a locale that is not UTF-8 the terminal gets its own encoding: in plain ASCII the German
// letters are spelled out and the row keeps its width.
TEST_F(ProgramOnTerminalTest, AnAsciiLocaleGetsAsciiOnly) {
  PtyOptions options;
  options.environment = {"LC_ALL", "LC_CTYPE", "LANG=C"};
  ProgramOnPty program(options);
  ReachTheNewGameQuestion(program);
  if (HasFatalFailure()) return;
  program.Type("n");
  EXPECT_NE(program.WaitForEnd(), -1);
  for (char c : program.screen()) {
    ASSERT_LT(static_cast<unsigned char>(c), 0x80) << program.screen();
  }
  TerminalScreen screen(TerminalScreen::Bytes::kSingleByte);
  screen.Feed(program.screen());
  EXPECT_EQ(screen.Row(kBannerRow), " # WIBO/PC  (WIBO bzw. Open WIBO, 6 Schlaeger, 10 Bahnen)" +
                                        std::string(20, ' ') + " #");
}

// A locale of ISO-8859-1 made for the test in `folder`; false when this machine cannot make one.
bool MakeLatin1Locale(const std::filesystem::path& folder) {
  const std::string command = "localedef -i de_DE -f ISO-8859-1 '" +
                              (folder / "de_DE.ISO-8859-1").string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST_F(ProgramOnTerminalTest, ALatin1LocaleGetsItsLettersBothWays) {
  const std::filesystem::path locales =
      std::filesystem::temp_directory_path() / ("wibo_locale_" + std::to_string(getpid()));
  std::filesystem::create_directories(locales);
  const bool made = MakeLatin1Locale(locales);
  if (!made) {
    std::filesystem::remove_all(locales);
    GTEST_SKIP() << "this machine cannot make an ISO-8859-1 locale (localedef)";
  }
  PtyOptions options;
  options.environment = {"LC_ALL=de_DE.ISO-8859-1", "LOCPATH=" + locales.string()};
  ProgramOnPty program(options);
  ReachTheNewGameQuestion(program);
  if (!HasFatalFailure()) {
    program.Type("j");
    ASSERT_TRUE(program.WaitFor(" Name: ")) << program.screen();
    program.Type("J\xf6rg\r");  // Jörg, typed in Latin-1
    ASSERT_TRUE(program.WaitFor(" Name: ", program.screen().rfind(" Name: ") + 1));
    program.Type("Sommercup\r");
    ASSERT_TRUE(program.WaitFor("...weiter mit <Return>")) << program.screen();
    program.Type("\r");
    EXPECT_NE(program.WaitForEnd(), -1);
    for (char c : program.screen()) {
      const auto byte = static_cast<unsigned char>(c);
      ASSERT_FALSE(byte >= 0x80 && byte < 0xA0) << "a C1 control byte:\n" << program.screen();
    }
    TerminalScreen screen(TerminalScreen::Bytes::kSingleByte);
    screen.Feed(program.screen());
    EXPECT_EQ(screen.Row(kBannerRow), " # WIBO/PC  (WIBO bzw. Open WIBO, 6 Schläger, 10 Bahnen)" +
                                          std::string(21, ' ') + " #");
    EXPECT_EQ(screen.Row(11), " Name: Jörg");
    std::ifstream tournament(program.folder() / "keinspie.TUR", std::ios::binary);
    std::string masterLine;
    std::getline(tournament, masterLine);
    EXPECT_EQ(masterLine, "J\x94rg\r") << "stored in CP437";
  }
  std::filesystem::remove_all(locales);
}

// A terminal that knows no escape sequences gets none: the dialogue goes line by line.
TEST_F(ProgramOnTerminalTest, ADumbTerminalGetsNoEscapeSequence) {
  for (const char* term : {"TERM=dumb", "TERM"}) {
    SCOPED_TRACE(term);
    PtyOptions options;
    options.environment = {term};
    ProgramOnPty program(options);
    ReachTheNewGameQuestion(program);
    if (HasFatalFailure()) return;
    program.Type("x\x1b[A");  // a wrong key and a cursor key: beeps only
    program.Type("n");
    const int status = program.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(program.screen().find('\x1b'), std::string::npos) << program.screen();
    EXPECT_NE(program.screen().find(" Partiename: keinspiel\r"), std::string::npos)
        << program.screen();
    EXPECT_NE(program.screen().find(std::string("\n") + kQuestion + "\a\a"), std::string::npos)
        << program.screen();
  }
}

// Long answers stay on their row: a name longer than the row scrolls within it and is kept up to
// its field's length, and a long answer at a pause neither wraps nor scrolls the screen.
TEST_F(ProgramOnTerminalTest, LongAnswersStayOnTheirRow) {
  ProgramOnPty program;
  ReachTheNewGameQuestion(program);
  if (HasFatalFailure()) return;
  program.Type("j");
  ASSERT_TRUE(program.WaitFor(" Name: ")) << program.screen();
  program.Type(std::string(300, 'M') + "\r");
  ASSERT_TRUE(program.WaitFor(" Name: ", program.screen().rfind(" Name: ") + 1))
      << program.screen();
  program.Type("Sommercup\r");
  ASSERT_TRUE(program.WaitFor("...weiter mit <Return>")) << program.screen();
  program.Type(std::string(100, 'x') + "\r");
  const int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  TerminalScreen screen;
  screen.Feed(program.screen());
  EXPECT_EQ(screen.scrolls(), 0) << screen.Text();
  EXPECT_EQ(screen.Row(11), " Name: " + std::string(72, 'M'));
  EXPECT_EQ(screen.Row(12), "");
  EXPECT_EQ(screen.Row(23), " ...weiter mit <Return>" + std::string(56, 'x'));
  EXPECT_EQ(screen.Row(24), "");
  std::ifstream tournament(program.folder() / "keinspie.TUR", std::ios::binary);
  std::string masterLine;
  std::getline(tournament, masterLine);
  EXPECT_EQ(masterLine, std::string(255, 'M') + "\r");
}

}  // namespace
}  // namespace wibo::testing
