// LineEditor: the editing of a text field as a terminal line is edited.
#pragma once

#include <cstddef>
#include <string>

namespace wibo {

/// The line editing of a text field, as terminals have it: characters are inserted at the
/// cursor; Left, Right, Home and End move it; Backspace and Delete remove the character before and
/// under it; Escape erases the text typed so far; a tab is a blank. Every other key, and a
/// character for which the field has no room, beeps. The field shows from its column up to the
/// screen's last column but one; a longer text scrolls within it, so the echo never wraps and the
/// cursor stays on its row. Return is the caller's.
class LineEditor {
 public:
  /// `column`: the screen column of the field's first character; `maxLength`: the most
  /// characters the field holds.
  LineEditor(int column, std::size_t maxLength);

  /// Applies `key` (a key code of console.h or key_decoding.h) and returns what to write at the
  /// cursor to show the change: CP437 text, '\b' to move left, '\a' for a beep.
  std::string Apply(int key);
  /// What to write to take the cursor to the end of the text.
  std::string ToEnd();
  /// Applies `key` as Apply does, for a line that is shown only once it is complete (no echo;
  /// not mixed with Apply): false when the key is refused, where Apply beeps.
  bool Take(int key);

  const std::string& text() const { return text_; }

 private:
  /// Changes text and cursor for `key`; false when the key is refused.
  bool Edit(int key);
  /// The part of the text the field shows.
  std::string View() const;
  /// Moves the shown part so that the cursor stays in the field.
  void Scroll();

  std::size_t maxLength_;
  std::size_t width_;
  std::string text_;
  std::size_t cursor_ = 0;
  std::size_t offset_ = 0;  // first character shown
};

}  // namespace wibo
