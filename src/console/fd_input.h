// FdInput: the bytes of a file descriptor taken one at a time, with room to put bytes back.
#pragma once

#include <cstddef>
#include <vector>

namespace wibo {

/// Bytes from a file descriptor, read in blocks and taken one at a time, with room to put bytes
/// back. A seekable input (a file) is set back to the first byte not taken when the FdInput ends,
/// so a program started after this one reads on from there.
class FdInput {
 public:
  /// Nothing arrived within the time allowed.
  static constexpr int kNoByte = -1;
  /// The input has ended (or can no longer be read).
  static constexpr int kEndOfInput = -2;
  /// Something else woke the reader (NextOrWake) before a byte arrived.
  static constexpr int kWoken = -3;

  explicit FdInput(int fd) : fd_(fd) {}
  ~FdInput();
  FdInput(const FdInput&) = delete;
  FdInput& operator=(const FdInput&) = delete;

  /// The next byte 0..255; kNoByte when none arrives within `timeoutMs` milliseconds (a negative
  /// time waits as long as it takes); kEndOfInput at the end of the input or on a read error.
  int Next(int timeoutMs = -1);
  /// As Next() without a time limit, but kWoken as soon as `wakeFd` is readable (with a negative
  /// `wakeFd`, just Next()).
  int NextOrWake(int wakeFd);
  /// The next Next() returns `byte` first (last put back, first returned).
  void PutBack(unsigned char byte) { putBack_.push_back(byte); }
  int fd() const { return fd_; }

 private:
  static constexpr std::size_t kBlockSize = 4096;

  /// A byte put back or buffered, or -1 when there is none.
  int Buffered();
  /// Reads the next block and returns its first byte, or kEndOfInput.
  int Fill();

  int fd_;
  std::vector<unsigned char> putBack_;
  std::vector<unsigned char> buffer_;
  std::size_t position_ = 0;
};

}  // namespace wibo
