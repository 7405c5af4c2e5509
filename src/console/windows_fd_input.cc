// FdInput on Windows, where poll() does not exist: a pipe is watched with PeekNamedPipe until a
// byte arrives or the time is up; a file always has its next byte (or its end) at hand.
#include <io.h>
#include <windows.h>

#include "console/fd_input.h"

namespace wibo {
namespace {

constexpr DWORD kPipePollMs = 2;

// True when a read of `fd` would not wait longer than `timeoutMs`.
bool ReadyWithin(int fd, int timeoutMs) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_PIPE) return true;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    DWORD available = 0;
    // A pipe whose writer has gone: the read below finds its end.
    if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) return true;
    if (available > 0) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPipePollMs);
  }
}

}  // namespace

int FdInput::Next(int timeoutMs) {
  if (!putBack_.empty()) {
    const unsigned char byte = putBack_.back();
    putBack_.pop_back();
    return byte;
  }
  if (timeoutMs >= 0 && !ReadyWithin(fd_, timeoutMs)) return kNoByte;
  unsigned char byte = 0;
  // The stream is in binary mode (MakeWindowsConsole): every byte comes as it is.
  if (_read(fd_, &byte, 1) == 1) return byte;
  return kEndOfInput;
}

}  // namespace wibo
