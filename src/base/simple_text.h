// Small operations on text that several layers need: its lines, its blanks, ASCII lower case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wibo {

/// The lines of `text`, each without its LF or CR LF; a last line without LF is one too.
std::vector<std::string_view> SplitLines(std::string_view text);

/// Blanks and tabs around `text` removed.
std::string_view TrimBlanks(std::string_view text);

/// `text` with A to Z as a to z; every other byte (UTF-8 or CP437 letters) as it is.
std::string AsciiLower(std::string_view text);

}  // namespace wibo
