// The part of FdInput that every platform shares: the bytes put back and those read ahead.
#include "console/fd_input.h"

namespace wibo {

int FdInput::Buffered() {
  if (!putBack_.empty()) {
    const unsigned char byte = putBack_.back();
    putBack_.pop_back();
    return byte;
  }
  if (position_ < buffer_.size()) return buffer_[position_++];
  return -1;
}

}  // namespace wibo
