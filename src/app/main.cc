#include <memory>

#include "app/run_sequence.h"
#include "console/stdio_console.h"
#include "engine/random_source.h"
#include "state/real_file_system.h"

// The console is made first and destroyed last: its end writes what is still on its way to the
// screen and puts the terminal's settings back, after the run's last message.
int main() {
  std::unique_ptr<wibo::Console> console = wibo::MakeStdioConsole();
  wibo::RealFileSystem files;
  wibo::SystemClock clock;
  std::unique_ptr<wibo::RandomSource> random = wibo::MakeSeededRandom(clock.Ticks());
  return wibo::RunProgram(*console, files, *random);
}
