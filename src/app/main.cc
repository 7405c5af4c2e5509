#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_sequence.h"
#include "base/cp437.h"
#include "console/stdio_console.h"
#include "engine/random_source.h"
#include "state/game_folder.h"
#include "state/real_file_system.h"

namespace {

void Print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

// The console is made first and destroyed last: its end writes what is still on its way to the
// screen and puts the terminal's settings back, after the run's last message.
int main(int argc, char** argv) {
  const wibo::CommandLine line =
      wibo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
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

  std::unique_ptr<wibo::Console> console = wibo::MakeStdioConsole();
  wibo::ProgramRequest request;
  request.undo = line.action == wibo::CommandLine::Action::kUndo;
  if (line.gameName) {
    // The command line comes in the terminal's encoding; the program works in CP437.
    request.gameName =
        wibo::EnvironmentLocaleIsUtf8() ? wibo::Utf8ToCp437(*line.gameName) : *line.gameName;
  }
  wibo::RealFileSystem system;
  // The game's files are found whatever the case and the encoding of their names.
  wibo::GameFolder files(system, wibo::EnvironmentLocaleIsUtf8());
  wibo::SystemClock clock;
  // For tests only: the same seed rolls the same dice, so two runs can be compared byte for byte.
  const char* testSeed = std::getenv("WIBO_TEST_SEED");
  const std::uint64_t seed =
      testSeed != nullptr ? std::strtoull(testSeed, nullptr, 10) : clock.Ticks();
  std::unique_ptr<wibo::RandomSource> random = wibo::MakeSeededRandom(seed);
  return wibo::RunProgram(*console, files, *random, request);
}
