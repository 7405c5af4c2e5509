#include "console/fd_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace wibo {

int FdInput::Next(int timeoutMs) {
  if (!putBack_.empty()) {
    const unsigned char byte = putBack_.back();
    putBack_.pop_back();
    return byte;
  }
  if (timeoutMs >= 0) {
    pollfd wanted{fd_, POLLIN, 0};
    int ready;
    do {
      ready = poll(&wanted, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) return kNoByte;
    // On a poll error or a hang-up the read below tells what is left.
  }
  for (;;) {
    unsigned char byte = 0;
    const ssize_t count = read(fd_, &byte, 1);
    if (count == 1) return byte;
    if (count < 0 && errno == EINTR) continue;
    // A terminal whose other side has gone away reports EIO; that too ends the input.
    return kEndOfInput;
  }
}

}  // namespace wibo
