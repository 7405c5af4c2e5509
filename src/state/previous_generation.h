// The undo's change: the previous generation (".alt") of a game's files put back in one step.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "state/file_system.h"

namespace wibo {

/// The names of the game's files whose previous generation (".alt") can be put back; the dice
/// are not among them, an undo keeps those of the run it takes back.
struct PreviousGeneration {
  std::vector<std::string> files;
  /// The state files without their ".alt" copy: the generation can be put back when none is.
  std::vector<std::string> missing;
  /// The other files of the game that are there without an ".alt" copy: the generation before
  /// had none, so putting it back removes them.
  std::vector<std::string> withoutCopy;
};
PreviousGeneration FindPreviousGeneration(FileSystem& files, const std::string& baseName);

/// Puts the previous generation back as one change that survives a crash: every file with an
/// ".alt" copy gets it back, a report without one (the run before wrote none) is removed. A
/// state file without its copy is a fatal error, and nothing changes. The dice (fileBaseName +
/// ".WRF") stay as the run taken back wrote them, for the run that evaluates its tournament
/// again. `removed` are files that go with the change (the archived reports of the run taken
/// back). `written` are files (path, contents) that get new contents with the change (the
/// season's pages without the run taken back); their old contents become their ".alt" copies.
void RestorePreviousGeneration(
    FileSystem& files, const std::string& baseName, const std::vector<std::string>& removed = {},
    const std::vector<std::pair<std::string, std::string>>& written = {});

}  // namespace wibo
