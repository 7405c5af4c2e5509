#pragma once

#include <vector>

namespace wibo {

/// Bytes read one at a time from a file descriptor, with room to put bytes back. Reading single
/// bytes leaves everything not yet needed in the system's queue, so a terminal's mode can change
/// between two reads without losing or misreading what was typed ahead.
class FdInput {
 public:
  /// Nothing arrived within the time allowed.
  static constexpr int kNoByte = -1;
  /// The input has ended (or can no longer be read).
  static constexpr int kEndOfInput = -2;

  explicit FdInput(int fd) : fd_(fd) {}

  /// The next byte 0..255; kNoByte when none arrives within `timeoutMs` milliseconds (a negative
  /// time waits as long as it takes); kEndOfInput at the end of the input or on a read error.
  int Next(int timeoutMs = -1);
  /// The next Next() returns `byte` first (last put back, first returned).
  void PutBack(unsigned char byte) { putBack_.push_back(byte); }
  int fd() const { return fd_; }

 private:
  int fd_;
  std::vector<unsigned char> putBack_;
};

}  // namespace wibo
