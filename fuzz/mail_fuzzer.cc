// libFuzzer target: any bytes as a mail, read by GMime, placed in a small game and answered.
// The texts it gives stay UTF-8 and in their place: no line of its own in the moves file, no
// reply wider than a mail's 78 columns.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mail/mail_library.h"
#include "support/mail_reading_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const wibo::MailLibrary library;
  const std::string problem =
      wibo::testing::CheckMailReading(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "mail: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
