#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wibo {

/// Reads a state file line by line. Lines end with CR LF or, in a hand-edited file, a lone LF; a
/// Ctrl-Z at the very end (as DOS editors leave it) ends the file. Whatever cannot be used (a
/// missing line, a missing or broken number, a number beyond 16 bits, a control character in a
/// text, a line in UTF-8 where CP437 is expected) is a StateFileError naming the file, the line
/// number and what was found there.
class TextFileReader {
 public:
  /// `contents` must outlive the reader.
  TextFileReader(std::string_view contents, std::string fileName);

  /// The next line without its line end; fatal when the file has no more lines, and when the
  /// line is UTF-8 (a byte order mark at the start of the file, or a line of valid UTF-8 with
  /// multi-byte characters: CP437 text with umlauts never is).
  std::string_view NextLine();
  /// The next line as text, cut to `maxLength` characters; the rest of the line is skipped. A
  /// control character anywhere in the line is fatal.
  std::string ReadText(std::size_t maxLength);
  /// The first blank-separated word of the next line as an integer (leading blanks allowed);
  /// the rest of the line is skipped.
  int16_t ReadInt();
  /// `count` blank-separated integers at the start of the next line; the rest is skipped.
  std::vector<int16_t> ReadInts(int count);
  /// Skips the next line, whatever it holds; fatal when it is missing.
  void SkipLine();
  /// Fatal with `what` at the first line that is not empty, when any is left.
  void ExpectEnd(std::string_view what);

  /// The number of the line read last (1 = the first line).
  int lineNumber() const { return lineNumber_; }
  const std::string& fileName() const { return fileName_; }
  /// Throws StateFileError ("Fataler Fehler in Datei "name", Zeile n: " + `what`) for the line
  /// read last.
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  std::string_view contents_;
  std::string fileName_;
  std::size_t position_ = 0;
  int lineNumber_ = 0;
};

}  // namespace wibo
