// The set-up of a new game when neither of its state files is there.
#pragma once

#include "base/console.h"
#include "engine/random_source.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// Sets up a new game: asks the game master's name and the first tournament's name, draws its
/// bases, writes the first announcement, an empty player file and the tournament file with the
/// default settings. Ends the run (OrderlyEnd, exit code 0); never returns. Once the files are
/// saved, the end of the input or an interrupt at the last prompt ends it with exit code 0 too.
/// `lock` is the game's, which must still be in place when the files are saved; they are saved
/// only while none of the state files exists. The dialogue is written from `firstRow` on (10
/// rows: at most row 12, so that it ends above the prompt row), on rows cleared first.
[[noreturn]] void CreateNewGame(Game& game, Console& console, FileSystem& files,
                                RandomSource& random, FileLock& lock, int firstRow);

}  // namespace wibo
