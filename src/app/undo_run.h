// wibo --undo: the game's files as they were before its last run or change.
#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// Puts the files of the game from before its last run back (its ".alt" copies), after the game
/// master has seen which tournament that returns to and said J. Ends by returning when the
/// files were restored or the answer was N; OrderlyEnd with a non-zero code when there is no
/// complete previous generation or its tournament file has a bad switch line.
void UndoLastRun(Game& game, Console& console, FileSystem& files,
                 const std::optional<std::string>& gameName);

}  // namespace wibo
