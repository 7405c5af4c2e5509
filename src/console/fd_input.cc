// Reading a file descriptor in blocks, and setting a file back to the first byte not taken.
#include "console/fd_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace wibo {

FdInput::~FdInput() {
  const std::size_t untaken = putBack_.size() + (buffer_.size() - position_);
  // On a pipe or a terminal this fails and changes nothing.
  if (untaken > 0) lseek(fd_, -static_cast<off_t>(untaken), SEEK_CUR);
}

int FdInput::Next(int timeoutMs) {
  const int buffered = Buffered();
  if (buffered >= 0) return buffered;
  if (timeoutMs >= 0) {
    pollfd wanted{fd_, POLLIN, 0};
    int ready;
    do {
      ready = poll(&wanted, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) return kNoByte;
    // On a poll error or a hang-up the read below tells what is left.
  }
  return Fill();
}

int FdInput::NextOrWake(int wakeFd) {
  const int buffered = Buffered();
  if (buffered >= 0) return buffered;
  if (wakeFd < 0) return Fill();
  pollfd wanted[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  int ready;
  do {
    ready = poll(wanted, 2, -1);
  } while (ready < 0 && errno == EINTR);
  if (ready > 0 && (wanted[1].revents & POLLIN) != 0) return kWoken;
  return Fill();
}

int FdInput::Fill() {
  buffer_.resize(kBlockSize);
  position_ = 0;
  for (;;) {
    const ssize_t count = read(fd_, buffer_.data(), buffer_.size());
    if (count > 0) {
      buffer_.resize(static_cast<std::size_t>(count));
      return buffer_[position_++];
    }
    if (count < 0 && errno == EINTR) continue;
    // A terminal whose other side has gone away reports EIO; that too ends the input.
    buffer_.clear();
    return kEndOfInput;
  }
}

}  // namespace wibo
