// FdInput: reading in blocks, and a file set back to the first byte not taken.
#include "console/fd_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace wibo {
namespace {

TEST(FdInputTest, ReadsInBlocks) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string bytes(3000, 'a');
  // Nobody reads during this write, so the bytes must fit into the pipe's buffer.
  ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  {
    FdInput input(fds[0]);
    EXPECT_EQ(input.Next(), 'a');
    // One read took everything the pipe held.
    int left = -1;
    ASSERT_EQ(ioctl(fds[0], FIONREAD, &left), 0);
    EXPECT_EQ(left, 0);
    for (std::size_t i = 1; i < bytes.size(); ++i) ASSERT_EQ(input.Next(), 'a');
    // With the write end still open, the next read would block instead of reporting the end.
    close(fds[1]);
    EXPECT_EQ(input.Next(), FdInput::kEndOfInput);
  }
  close(fds[0]);
}

TEST(FdInputTest, AFileIsSetBackToTheFirstByteNotTaken) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = fileno(file);
  ASSERT_EQ(write(fd, "abcdef", 6), 6);
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  {
    FdInput input(fd);
    EXPECT_EQ(input.Next(), 'a');
    EXPECT_EQ(input.Next(), 'b');
    input.PutBack('b');
  }
  char rest[8] = {};
  // Two bytes were taken and one put back, so the offset is 1 and 5 bytes remain.
  EXPECT_EQ(read(fd, rest, sizeof rest), 5);
  EXPECT_STREQ(rest, "bcdef");
  std::fclose(file);
}

}  // namespace
}  // namespace wibo
