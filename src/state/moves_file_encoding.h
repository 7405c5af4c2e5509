// The characters of a moves file: its encoding recognised, its lines split, accents composed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wibo {

/// A moves file as lines of Unicode characters, or the German reason why its bytes are no text
/// the program can read.
struct MovesFileText {
  std::vector<std::u32string> lines;
  /// Set when no encoding fits; `faultLine` is then the line of the byte it names.
  std::optional<std::string> fault;
  int faultLine = 0;
};

/// Reads the bytes of a moves file. A file that is valid UTF-8 (with or without a byte-order
/// mark) is UTF-8, a letter followed by a combining accent taken as the accented letter. Any
/// other file is CP437 when each of its bytes above 127 is an accented letter of CP437 (or the
/// sharp s), else Windows-1252/ISO-8859-1 when each of them is one of these letters there; where
/// both fit, CP437. CR LF, LF and a lone CR each end a line.
MovesFileText DecodeMovesFile(std::string_view bytes);

}  // namespace wibo
