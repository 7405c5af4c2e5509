// The editing of a text field's line, key by key, and what the row shows of it.
#include "console/line_editor.h"

#include <algorithm>

#include "base/console.h"
#include "console/key_decoding.h"

namespace wibo {

// Keeps a text, its cursor and the first character shown, and turns each key into the smallest
// echo that updates the row. Apply takes the view before and after Edit and Scroll and writes only
// the columns that differ. Take runs Edit alone, leaving offset_ as it was, which is why the two
// must not be mixed.
LineEditor::LineEditor(int column, std::size_t maxLength)
    : maxLength_(maxLength),
      width_(static_cast<std::size_t>(std::max(0, kScreenColumns - 1 - column))) {}

std::string LineEditor::Apply(int key) {
  const std::string before = View();
  const std::size_t from = cursor_ - offset_;
  if (!Edit(key)) return "\a";
  Scroll();
  const std::string after = View();
  const std::size_t to = cursor_ - offset_;

  // Write only from the first column that changes to the last one, then go to the cursor.
  const std::size_t span = std::max(before.size(), after.size());
  std::size_t first = 0;
  while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
  // Columns past the end of either view count as blanks, so a shorter text also erases its old
  // tail.
  std::size_t last = span;
  while (last > first && (last > before.size() ? ' ' : before[last - 1]) ==
                             (last > after.size() ? ' ' : after[last - 1])) {
    --last;
  }
  // Backspace after the "a" of "abc" gives first 0 and last 3: one '\b', then "bc " and three '\b'
  // back to the cursor.
  std::string echo;
  std::size_t at = from;
  auto moveTo = [&](std::size_t target) {
    if (target < at) echo.append(at - target, '\b');
    // Moving right rewrites the characters already shown there.
    if (target > at) echo += after.substr(at, target - at);
    at = target;
  };
  if (first < last) {
    moveTo(first);
    for (std::size_t i = first; i < last; ++i) echo += i < after.size() ? after[i] : ' ';
    at = last;
  }
  moveTo(to);
  return echo;
}

std::string LineEditor::ToEnd() { return Apply(kKeyEnd); }

bool LineEditor::Take(int key) { return Edit(key); }

bool LineEditor::Edit(int key) {
  switch (key) {
    case kKeyBackspace:
      if (cursor_ == 0) return false;
      text_.erase(--cursor_, 1);
      return true;
    case kKeyDelete:
      if (cursor_ == text_.size()) return false;
      text_.erase(cursor_, 1);
      return true;
    case kKeyEscape:
      text_.clear();
      cursor_ = 0;
      return true;
    case kKeyLeft:
      if (cursor_ == 0) return false;
      --cursor_;
      return true;
    case kKeyRight:
      if (cursor_ == text_.size()) return false;
      ++cursor_;
      return true;
    case kKeyHome:
      cursor_ = 0;
      return true;
    case kKeyEnd:
      cursor_ = text_.size();
      return true;
    default:
      break;
  }
  if (key == '\t') key = ' ';
  // Editing keys were handled above; other codes beyond a byte, control bytes and DEL are refused.
  if (key < 0x20 || key > 0xFF || key == 0x7F) return false;
  if (text_.size() >= maxLength_) return false;
  text_.insert(cursor_++, 1, static_cast<char>(key));
  return true;
}

std::string LineEditor::View() const { return text_.substr(offset_, width_); }

void LineEditor::Scroll() {
  // With width 10 and 12 characters the offset is at most 2, so deleting pulls hidden text back
  // into view.
  const std::size_t hiddenAtMost = text_.size() > width_ ? text_.size() - width_ : 0;
  offset_ = std::min(offset_, hiddenAtMost);
  if (cursor_ < offset_) offset_ = cursor_;
  // The cursor may stand one column behind the last character shown, where the next one goes.
  if (cursor_ > offset_ + width_) offset_ = cursor_ - width_;
}

}  // namespace wibo
