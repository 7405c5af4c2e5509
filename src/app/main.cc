#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_sequence.h"
#include "base/cp437.h"
#include "engine/random_source.h"
#ifdef _WIN32
#include "console/windows_console.h"
#include "state/windows_file_system.h"
#else
#include "console/stdio_console.h"
#include "state/real_file_system.h"
#endif

namespace {

#ifdef _WIN32
using PlatformFileSystem = wibo::WindowsFileSystem;
#else
using PlatformFileSystem = wibo::RealFileSystem;
#endif

void Print(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  // The texts are UTF-8; a console window shows them only when given as UTF-16.
  wibo::PrintUtf8(text, stream == stderr);
#else
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
#endif
}

// The arguments after the program's name, in the encoding of the command line: UTF-8 on Windows,
// where it comes as UTF-16, otherwise the terminal's.
std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  return wibo::CommandLineArguments();
#else
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

std::unique_ptr<wibo::Console> MakeConsole() {
#ifdef _WIN32
  return wibo::MakeWindowsConsole();
#else
  return wibo::MakeStdioConsole();
#endif
}

bool CommandLineIsUtf8() {
#ifdef _WIN32
  return true;
#else
  return wibo::EnvironmentLocaleIsUtf8();
#endif
}

}  // namespace

// The console is made first and destroyed last: its end writes what is still on its way to the
// screen and puts the terminal's settings back, after the run's last message.
int main(int argc, char** argv) {
  const wibo::CommandLine line = wibo::ParseCommandLine(Arguments(argc, argv));
  switch (line.action) {
    case wibo::CommandLine::Action::kHelp:
      Print(stdout, wibo::HelpText());
      return 0;
    case wibo::CommandLine::Action::kVersion:
      Print(stdout, wibo::VersionLine());
      return 0;
    case wibo::CommandLine::Action::kInvalid:
      Print(stderr, "wibo: " + line.error + "\n\n");
      Print(stderr, wibo::HelpText());
      return wibo::kUsageExitCode;
    case wibo::CommandLine::Action::kRun:
    case wibo::CommandLine::Action::kUndo:
      break;
  }

  std::unique_ptr<wibo::Console> console = MakeConsole();
  wibo::ProgramRequest request;
  request.undo = line.action == wibo::CommandLine::Action::kUndo;
  if (line.gameName) {
    // The program works in CP437.
    request.gameName = CommandLineIsUtf8() ? wibo::Utf8ToCp437(*line.gameName) : *line.gameName;
  }
  PlatformFileSystem files;
  wibo::SystemClock clock;
  // For tests only: the same seed rolls the same dice, so two runs can be compared byte for byte.
  const char* testSeed = std::getenv("WIBO_TEST_SEED");
  const std::uint64_t seed =
      testSeed != nullptr ? std::strtoull(testSeed, nullptr, 10) : clock.Ticks();
  std::unique_ptr<wibo::RandomSource> random = wibo::MakeSeededRandom(seed);
  return wibo::RunProgram(*console, files, *random, request);
}
