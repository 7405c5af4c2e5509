#pragma once

#include <memory>

#include "base/console.h"

namespace wibo {

/// Takes the character type locale from the environment and tells whether it is UTF-8, that is
/// whether the screen shows and the keyboard sends UTF-8. Called once, at program start.
bool EnvironmentLocaleIsUtf8();

/// The console on standard input and output: a TerminalConsole when standard input is a
/// terminal, otherwise a StreamConsole. Decides the locale with EnvironmentLocaleIsUtf8.
std::unique_ptr<Console> MakeStdioConsole();

}  // namespace wibo
