// Long texts of the dialogues broken into lines that fit the 80 columns of the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"

namespace wibo {

/// The widest line a text is broken into: the banner's width, one column short of the screen's,
/// so that no line ends in the screen's last column.
constexpr std::size_t kTextColumns = kScreenColumns - 1;

/// The columns CP437 `text` takes on the narrowest screen it is shown on: a German letter is
/// spelled with two letters on a screen without them ("ae").
std::size_t ShownWidth(std::string_view text);

/// `words` joined by blanks into lines of at most kTextColumns columns (ShownWidth), each line
/// starting with one blank as every line of the program does. A word never breaks unless it is
/// longer than a line by itself.
std::vector<std::string> WrapWords(const std::vector<std::string>& words);

/// CP437 `text` wrapped as WrapWords does, broken at its blanks; where a line does not break, the
/// blanks between two words stay as they are (a name may hold two in a row).
std::vector<std::string> WrapText(Cp437View text);

/// CP437 `text`, a message of one or more lines ('\n' between them), each broken between words
/// as WrapText does: a line's first part starts with the blanks the line starts with (none for a
/// "Fataler Fehler: ..."), each further part with `indent`. An empty line stays one.
std::vector<std::string> WrapMessage(Cp437View text, std::string_view indent = " ");

/// Writes `text` broken into lines as WrapMessage does, each followed by a line end.
void WriteMessage(Console& console, Cp437View text, std::string_view indent = " ");

/// Writes each of `lines`, each followed by a line end.
void WriteLines(Console& console, const std::vector<std::string>& lines);

}  // namespace wibo
