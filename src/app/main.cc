// wibo's entry point: the console, the file system and the random source of a run, the command
// line's request, and the exit code of every way a run can end.
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#ifdef WIBO_HAVE_GMIME
#include "app/mail_in.h"
#include "app/mail_out.h"
#endif
#include "app/moves_run.h"
#include "app/run_sequence.h"
#include "app/season_export.h"
#include "base/cp437.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "engine/random_source.h"
#include "state/game_folder.h"
#include "state/system_files.h"
#ifdef _WIN32
#include "console/windows_console.h"
#include "state/windows_file_system.h"
#else
#include "console/screen_output.h"
#include "console/stdio_console.h"
#include "console/text_encoding.h"
#include "state/real_file_system.h"
#endif

namespace {

#ifdef _WIN32

// A console window shows text only when given as UTF-16; a file or a pipe gets UTF-8.
void PrintUtf8(std::FILE* stream, std::string_view utf8) {
  wibo::PrintUtf8(utf8, stream == stderr);
}
void Print(std::FILE* stream, wibo::Cp437View cp437) {
  PrintUtf8(stream, wibo::Cp437ToUtf8(cp437.bytes()).bytes());
}

// Windows gives the command line as UTF-16, and file names too: both are UTF-8 here.
std::vector<std::string> Arguments(int, char**) { return wibo::CommandLineArguments(); }
std::unique_ptr<wibo::Console> MakeConsole() { return wibo::MakeWindowsConsole(); }
std::string ArgumentToCp437(const wibo::SystemText& argument) {
  return wibo::Utf8ToCp437(argument.bytes());
}
constexpr wibo::TextEncoding FileNameEncoding() { return wibo::TextEncoding::kUtf8; }
using SystemFileSystem = wibo::WindowsFileSystem;
// The game's files are handles of their own on Windows, never one of the standard streams.
void OpenClosedStandardDescriptors() {}

#else

// A standard descriptor that the caller closed would be given to the first file the program
// opens, and the screen (or whatever writes to standard error) would go into that file. Each one
// that is closed is opened on /dev/null first; the lowest free descriptor is the one missing.
void OpenClosedStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // Without /dev/null no descriptor is safe for a file of the game.
    if (opened != descriptor) std::_Exit(wibo::kFatalExitCode);
  }
}

void PrintUtf8(std::FILE* stream, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::fflush(stream);
}

// The program's CP437 text as the console would show it on the stream: in the terminal's
// encoding, or into a file or a pipe in the bytes the console writes there.
void Print(std::FILE* stream, wibo::Cp437View cp437) {
  PrintUtf8(stream, wibo::EncodeForScreen(cp437, wibo::StreamEncoding(::fileno(stream)),
                                          /*crlf=*/false)
                        .bytes());
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}
std::unique_ptr<wibo::Console> MakeConsole() { return wibo::MakeStdioConsole(); }

// The command line comes in the locale's encoding; the program works in CP437.
std::string ArgumentToCp437(const wibo::SystemText& typed) {
  const std::string& argument = typed.bytes();
  const wibo::TextEncoding encoding = wibo::EnvironmentEncoding();
  if (encoding == wibo::TextEncoding::kUtf8) return wibo::Utf8ToCp437(argument);
  if (encoding != wibo::TextEncoding::kLatin1 && encoding != wibo::TextEncoding::kLatin9) {
    return argument;
  }
  std::string cp437;
  for (const unsigned char byte : argument) {
    const int converted = byte < 0x80 ? byte : wibo::Cp437OfKeyByte(byte, encoding);
    cp437 += static_cast<char>(converted < 0 ? '?' : converted);
  }
  return cp437;
}

// New file names are spelled in the locale's encoding, like what the game master types.
wibo::TextEncoding FileNameEncoding() { return wibo::EnvironmentEncoding(); }
using SystemFileSystem = wibo::RealFileSystem;

#endif

/// The console of --moves-template, whose standard output is the template: what the loading
/// writes is kept, for standard error when the template cannot be made; nothing is read.
class KeptLinesConsole : public wibo::Console {
 public:
  void Write(wibo::Cp437View text) override { text_ += text.bytes(); }
  void SetCursor(int, int) override { text_ += '\n'; }
  void Clear() override {}
  int ReadKey() override { throw wibo::InputEndedError(std::string(wibo::kInputEndedMessage)); }
  using Console::ReadLine;
  std::string ReadLine(std::size_t) override { return ReadKey(), std::string(); }
  using Console::ShortPause;
  void ShortPause(std::chrono::milliseconds) override {}
  bool ShowsProgress() const override { return false; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

int WriteMovesTemplate(const wibo::CommandLine& line) {
  SystemFileSystem system(FileNameEncoding());
  wibo::GameFolder files(system, FileNameEncoding());
  KeptLinesConsole console;
  wibo::Utf8Text text;
  bool made = false;
  const int exitCode =
      wibo::RunMovesTemplate(console, files, wibo::SystemFiles(system),
                             ArgumentToCp437(*line.gameName), line.templateFile, text, &made);
  if (!made) {
    Print(stderr, console.text() + "\n");
    return exitCode;
  }
  // The template is a file's contents, not a text of the console: its bytes as they are.
  PrintUtf8(stdout, text.bytes());
  return 0;
}

int ExportSeason(const wibo::CommandLine& line) {
  std::unique_ptr<wibo::Console> console = MakeConsole();
  SystemFileSystem system(FileNameEncoding());
  wibo::GameFolder files(system, FileNameEncoding());
  return wibo::RunExport(*console, files, system, ArgumentToCp437(*line.gameName),
                         line.exportFolder, FileNameEncoding());
}

// The mail commands, where the program has the mail library; elsewhere (the Windows build) they
// say so in one line, exit code 2.
int RunMailCommand(const wibo::CommandLine& line) {
#ifdef WIBO_HAVE_GMIME
  std::unique_ptr<wibo::Console> console = MakeConsole();
  SystemFileSystem system(FileNameEncoding());
  wibo::GameFolder files(system, FileNameEncoding());
  wibo::SystemClock clock;
  std::unique_ptr<wibo::RandomSource> random = wibo::MakeSeededRandom(clock.Ticks());
  std::optional<std::string> gameName;
  if (line.gameName) gameName = ArgumentToCp437(*line.gameName);
  if (line.action == wibo::CommandLine::Action::kMailIn) {
    wibo::MailInRequest request;
    request.gameName = gameName;
    request.mailbox = *line.mailbox;
    request.movesFile = line.mailMovesFile;
    request.send = line.send;
    request.remind = line.remind;
    return wibo::RunMailIn(*console, files, system, clock, *random, request);
  }
  return wibo::RunMailOut(*console, files, clock, *random, gameName, line.send);
#else
  (void)line;
  Print(stderr, wibo::WithoutMailLine() + "\n");
  return wibo::kUsageExitCode;
#endif
}

}  // namespace

// The console is made first and destroyed last: its end writes what is still on its way to the
// screen and puts the terminal's settings back, after the run's last message.
int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  const wibo::CommandLine line = wibo::ParseCommandLine(Arguments(argc, argv));
  switch (line.action) {
    case wibo::CommandLine::Action::kHelp:
      Print(stdout, wibo::HelpText());
      return 0;
    case wibo::CommandLine::Action::kVersion:
      Print(stdout, wibo::VersionLine());
      return 0;
    case wibo::CommandLine::Action::kInvalid: {
      // The argument named may be of any length: the line is broken to fit the screen.
      std::string error;
      for (const std::string& part :
           wibo::WrapMessage("wibo: " + line.error + ArgumentToCp437(line.errorArgument))) {
        error += part + "\n";
      }
      Print(stderr, error + "\n" + wibo::HelpText());
      return wibo::kUsageExitCode;
    }
    case wibo::CommandLine::Action::kMovesTemplate:
      return WriteMovesTemplate(line);
    case wibo::CommandLine::Action::kExport:
      return ExportSeason(line);
    case wibo::CommandLine::Action::kMailOut:
    case wibo::CommandLine::Action::kMailIn:
      return RunMailCommand(line);
    case wibo::CommandLine::Action::kRun:
    case wibo::CommandLine::Action::kUndo:
    case wibo::CommandLine::Action::kSettings:
    case wibo::CommandLine::Action::kPlayers:
    case wibo::CommandLine::Action::kPages:
      break;
  }

  std::unique_ptr<wibo::Console> console = MakeConsole();
  wibo::ProgramRequest request;
  request.undo = line.action == wibo::CommandLine::Action::kUndo;
  request.settings = line.action == wibo::CommandLine::Action::kSettings;
  request.players = line.action == wibo::CommandLine::Action::kPlayers;
  request.pages = line.action == wibo::CommandLine::Action::kPages;
  if (line.gameName) request.gameName = ArgumentToCp437(*line.gameName);
  request.movesFile = line.movesFile;
  request.checkOnly = line.checkOnly;
  SystemFileSystem system(FileNameEncoding());
  request.plainFiles = &system;
  // The game's files are found whatever the case and the encoding of their names.
  wibo::GameFolder files(system, FileNameEncoding());
  wibo::SystemClock clock;
  // For tests only: the same seed rolls the same dice, so two runs can be compared byte for byte.
  const char* testSeed = std::getenv("WIBO_TEST_SEED");
  const std::uint64_t seed =
      testSeed != nullptr ? std::strtoull(testSeed, nullptr, 10) : clock.Ticks();
  std::unique_ptr<wibo::RandomSource> random = wibo::MakeSeededRandom(seed);
  return wibo::RunProgram(*console, files, *random, request);
}
