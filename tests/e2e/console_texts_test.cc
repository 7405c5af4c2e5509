// The texts of the commands through the real program: on a terminal under a Latin-1 locale in
// Latin-1, under an ASCII one in ASCII only, the help, the usage errors (with the argument they
// name) and the settings dialogue alike; long refusals broken into lines that fit the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/wibo_process.h"
#include "support/example_game.h"
#include "support/joined_lines.h"
#include "support/latin1_locale.h"
#include "support/pty_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

struct Command {
  std::vector<std::string> arguments;
  std::string keys;    // typed at the first question (one that ends "]: ")
  const char* latin1;  // a text as a Latin-1 terminal must show it
  const char* ascii;   // the same text on an ASCII terminal
};

// The terminal bytes of one command and its exit status.
struct Shown {
  std::string bytes;
  int status = -1;
};

Shown RunOnTerminal(const fs::path& folder, const std::string& locale, const Command& command) {
  PtyOptions options;
  options.environment = {"LANG=" + locale, "LC_ALL=" + locale};
  options.arguments = command.arguments;
  PtyProcess program(WIBO_BINARY, folder, options);
  if (!command.keys.empty()) {
    EXPECT_TRUE(program.WaitFor("]: ")) << program.output();
    program.Type(command.keys);
  }
  Shown shown;
  shown.status = program.WaitForEnd();
  program.WaitForQuiet(50, 1000);
  shown.bytes = program.output();
  return shown;
}

TEST(ConsoleTextsTest, EveryCommandWritesTheTerminalsEncoding) {
  if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  TempFolder folder{"wibo_texts"};
  ASSERT_FALSE(folder.path().empty());
  for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
    WriteBytes(folder.path() / file, ReadExample(file));
  }
  const std::vector<Command> commands = {
      {{"--help"}, "", "nimmt die Z\xFCge aus der Zugdatei", "nimmt die Zuege aus der Zugdatei"},
      {{"--undo", "--moves", "z.txt"},
       "",
       "wibo: --moves nur f\xFCr einen Lauf der Auswertung",
       "wibo: --moves nur fuer einen Lauf der Auswertung"},
      // Three numbers and four switches kept with Return: nothing changes.
      {{"--settings", "Beispiel"},
       "\r\r\r\r\r\r\r",
       "(Return beh\xE4lt einen Wert):",
       "(Return behaelt einen Wert):"},
  };
  const std::optional<std::string> latin1 = InstalledLatin1Locale();
  for (const Command& command : commands) {
    const std::string name = command.arguments.front();
    if (latin1) {
      const Shown shown = RunOnTerminal(folder.path(), *latin1, command);
      EXPECT_NE(shown.bytes.find(command.latin1), std::string::npos) << name << "\n" << shown.bytes;
      for (const char c : shown.bytes) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_FALSE(byte >= 0x80 && byte < 0xA0) << name << ": no Latin-1 text\n" << shown.bytes;
      }
    }
    const Shown shown = RunOnTerminal(folder.path(), "C", command);
    EXPECT_NE(shown.bytes.find(command.ascii), std::string::npos) << name << "\n" << shown.bytes;
    for (const char c : shown.bytes) {
      ASSERT_LT(static_cast<unsigned char>(c), 0x80) << name << ": no ASCII text\n" << shown.bytes;
    }
  }
  if (!latin1) {
    GTEST_SKIP() << "no ISO-8859-1 locale installed (de_DE.ISO-8859-1 or en_US.ISO-8859-1); "
                    "scripts/install-locale de_DE ISO-8859-1 makes one";
  }
  // The argument a usage error names comes back in the terminal's own letters.
  const Shown unknown = RunOnTerminal(folder.path(), *latin1,
                                      {{"--\xFC"
                                        "ber"},
                                       "",
                                       "",
                                       ""});
  EXPECT_NE(unknown.bytes.find("unbekannte Option: --\xFC"
                               "ber"),
            std::string::npos)
      << unknown.bytes;
  ASSERT_TRUE(WIFEXITED(unknown.status));
  EXPECT_EQ(WEXITSTATUS(unknown.status), 2);
}

// The widest line of `output` (UTF-8) in characters, each one column on the terminal.
std::size_t WidestLine(const std::string& output) {
  std::size_t widest = 0;
  std::size_t width = 0;
  for (const char c : output) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      width = 0;
    } else if (c != '\r' && c != '\a' && (byte & 0xC0) != 0x80) {
      widest = std::max(widest, ++width);
    }
  }
  return widest;
}

// Refusals whose messages are wider than the screen: each is shown whole, in lines of at most 80
// columns.
TEST(ConsoleTextsTest, LongRefusalsBreakIntoLinesThatFitTheScreen) {
  // Its files are those of "Beispiel", the first eight characters.
  constexpr std::string_view kLongName =
      "Beispiel der Herbstliga des Vereins der Freunde des Fernspiels von Oberammergau";
  const struct {
    const char* name;
    void (*plant)(const fs::path& game);
    std::vector<std::string> arguments;
    std::vector<std::string> messages;  // UTF-8, each longer than a line
    int exitCode = 1;
  } cases[] = {
      {"a state file that is a link to itself",
       [](const fs::path& game) {
         fs::remove(game / "Beispiel.SPI");
         fs::create_symlink("Beispiel.SPI", game / "Beispiel.SPI");
       },
       {"Beispiel"},
       {"Fataler Fehler: Die Datei \"Beispiel.SPI\" kann nicht gelesen werden: " +
        std::string(std::strerror(ELOOP))}},
      {"a dice file of three bytes",
       [](const fs::path& game) { WriteBytes(game / "Beispiel.WRF", "abc"); },
       {"Beispiel"},
       {"Fataler Fehler: Die Datei \"Beispiel.WRF\" ist beschädigt oder von Hand geändert "
        "(ihre Prüfsumme stimmt nicht) und wird nicht verwendet. Wer neu würfeln will, "
        "entfernt sie."}},
      {"the errors of a moves file",
       [](const fs::path& game) {
         WriteBytes(game / "z.txt", "Turnier: 6\nAnna Falk: 63>70 2\nAnna Fal: -\n");
       },
       {"--check", "Beispiel", "--moves", "z.txt"},
       {" Zeile 2 (Anna Falk): Im Zug \"63>70 2\" ist \"2\" nicht lesbar (erwartet: ?, NMR, -, "
        "Wechsel wie 63>70 oder sechs Werte).",
        " Zeile 3: Einen Spieler \"Anna Fal\" gibt es in dieser Partie nicht. Am ähnlichsten: "
        "\"Anna Falk\", \"Bernd Kühn\", \"Carla Stern\"."}},
      {"a long game name whose tournament file is missing",
       [](const fs::path& game) { fs::remove(game / "Beispiel.TUR"); },
       {std::string(kLongName)},
       {" Partiename: " + std::string(kLongName),
        " Datei \"" + std::string(kLongName) + ".TUR\" nicht gefunden!"},
       0},
      {"a usage error naming a long argument",
       [](const fs::path&) {},
       {"--" + std::string(100, 'x')},
       {"wibo: unbekannte Option: --" + std::string(40, 'x')},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder{"wibo_lines"};
    ASSERT_FALSE(folder.path().empty());
    const fs::path game = folder.path() / "game";
    fs::create_directory(game);
    for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
      WriteBytes(game / file, ReadExample(file));
    }
    c.plant(game);
    RunOptions options;
    options.arguments = c.arguments;
    const ProcessResult run = RunWibo(game, folder.path(), Keys().Line("1.1.2027"), options);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const std::string& message : c.messages) {
      EXPECT_NE(JoinedLines(run.output).find(message), std::string::npos) << run.output;
    }
    EXPECT_LE(WidestLine(run.output), 80u) << run.output;
  }
}

}  // namespace
}  // namespace wibo::testing
