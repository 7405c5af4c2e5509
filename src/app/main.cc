#include <cstdlib>
#include <memory>
#include <string>

#include "app/run_sequence.h"
#include "console/stdio_console.h"
#include "engine/random_source.h"
#include "state/game_folder.h"
#include "state/real_file_system.h"

// The console is made first and destroyed last: its end writes what is still on its way to the
// screen and puts the terminal's settings back, after the run's last message.
int main() {
  std::unique_ptr<wibo::Console> console = wibo::MakeStdioConsole();
  wibo::RealFileSystem system;
  // The game's files are found whatever the case and the encoding of their names.
  wibo::GameFolder files(system, wibo::EnvironmentLocaleIsUtf8());
  wibo::SystemClock clock;
  // For tests only: the same seed rolls the same dice, so two runs can be compared byte for byte.
  const char* testSeed = std::getenv("WIBO_TEST_SEED");
  const std::uint64_t seed =
      testSeed != nullptr ? std::strtoull(testSeed, nullptr, 10) : clock.Ticks();
  std::unique_ptr<wibo::RandomSource> random = wibo::MakeSeededRandom(seed);
  return wibo::RunProgram(*console, files, *random);
}
