// Finishing, at a start, a change of a game's files that a crash broke off.
#pragma once

#include <string>

#include "state/file_system.h"

namespace wibo {

/// What a start found of an earlier change.
enum class InterruptedChange {
  kNone,
  /// A run's save was broken off after its journal was written; it has been finished.
  kSaveFinished,
  /// An undo was broken off after its journal was written; it has been finished.
  kUndoFinished,
};

/// Finishes a change of the game's files that a crash broke off, and removes what a change that
/// never reached its journal left behind. A journal that is damaged, foreign, or whose files are
/// gone throws FatalError naming it, and nothing is renamed on its account; so does a journal or
/// staged file that another user owns or may write.
InterruptedChange RecoverInterruptedChange(FileSystem& files, const std::string& baseName);

}  // namespace wibo
