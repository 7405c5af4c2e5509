// FdInput on Windows, where poll() does not exist: a pipe is watched with PeekNamedPipe until a
// byte arrives or the time is up; a file always has its next byte (or its end) at hand. Nothing
// wakes a reader on Windows (no signals tell of a stop or a new window size).
#include <io.h>
#include <windows.h>

#include <cstdio>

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
    // A pipe whose writer has gone: the read finds its end.
    if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) return true;
    if (available > 0) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPipePollMs);
  }
}

}  // namespace

FdInput::~FdInput() {
  const std::size_t untaken = putBack_.size() + (buffer_.size() - position_);
  // On a pipe or a console this fails and changes nothing.
  if (untaken > 0) _lseeki64(fd_, -static_cast<long long>(untaken), SEEK_CUR);
}

int FdInput::Next(int timeoutMs) {
  const int buffered = Buffered();
  if (buffered >= 0) return buffered;
  if (timeoutMs >= 0 && !ReadyWithin(fd_, timeoutMs)) return kNoByte;
  return Fill();
}

int FdInput::NextOrWake(int) { return Next(); }

int FdInput::Fill() {
  buffer_.resize(kBlockSize);
  position_ = 0;
  // The stream is in binary mode (MakeWindowsConsole): every byte comes as it is.
  const int count = _read(fd_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
  if (count > 0) {
    buffer_.resize(static_cast<std::size_t>(count));
    return buffer_[position_++];
  }
  buffer_.clear();
  return kEndOfInput;
}

}  // namespace wibo
