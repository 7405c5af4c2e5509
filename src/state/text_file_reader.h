// TextFileReader: a state file read line by line, every fault naming its line.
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
/// text, a file in UTF-8 where CP437 is expected) is a StateFileError naming the file, the line
/// number and what was found there.
class TextFileReader {
 public:
  /// `contents` must outlive the reader. A file in UTF-8 is fatal at once: one that begins with a
  /// byte order mark (named as line 1), or one that is valid UTF-8 as a whole and holds a
  /// character of more than one byte (named by the first line holding one). A single byte that
  /// cannot be UTF-8, such as a CP437 umlaut of a label, makes the file CP437.
  TextFileReader(std::string_view contents, std::string fileName);

  /// The next line without its line end; fatal when the file has no more lines.
  std::string_view NextLine();
  /// The next line as text, cut to `maxLength` characters; the rest of the line is skipped. A
  /// control character anywhere in the line is fatal. Only a file edited by hand holds a longer
  /// text: every text the program writes came through a field of its length (typed, from a moves
  /// file checked to it, or read with this cut), and such files have always been read this way.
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
  void RefuseUtf8();

  std::string_view contents_;
  std::string fileName_;
  std::size_t position_ = 0;
  int lineNumber_ = 0;
};

}  // namespace wibo
