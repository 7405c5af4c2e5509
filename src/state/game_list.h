// The games in the folder, as the start screen lists them.
#pragma once

#include <string>
#include <vector>

#include "state/file_system.h"

namespace wibo {

/// The games in the folder: every file base name (CP437, as spelled on disk) that has both a
/// player file and a tournament file, whatever the case of their names; sorted.
std::vector<std::string> FindGames(FileSystem& files);

}  // namespace wibo
