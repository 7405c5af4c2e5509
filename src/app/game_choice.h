#pragma once

#include <string>

#include "base/console.h"

namespace wibo {

/// " Partiename: " on the row under the banner, until the answer can name the files of a game
/// (IsAllowedGameName); a refused answer gets a notice on the prompt row, which waits for
/// Return, and the question is asked again on a blanked screen below the banner.
std::string AskGameName(Console& console);

}  // namespace wibo
