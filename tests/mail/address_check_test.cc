// The mail library's reading of a typed address: one mailbox, kept as its address alone.
#include "mail/address_check.h"

#include <gtest/gtest.h>

namespace wibo::testing {
namespace {

TEST(AddressCheckTest, OneMailboxGivesItsAddressAnythingElseNothing) {
  // A build without the library gives nothing even for a good address, so the table's first row
  // would fail there. GTEST_SKIP returns from the test before the table is reached.
  if (!MailLibraryAvailable()) {
    EXPECT_EQ(CheckedMailAddress("anna@example.org"), std::nullopt);
    GTEST_SKIP() << "built without the mail library";
  }
  static const struct {
    const char* typed;
    // Nothing means refused. A display name or outer blanks are dropped, but quotes that belong to
    // the local part stay.
    std::optional<std::string> address;
  } kCases[] = {
      {"anna@example.org", "anna@example.org"},
      {"  anna@example.org  ", "anna@example.org"},
      {"Anna Falk <anna@example.org>", "anna@example.org"},
      {"=?utf-8?q?J=C3=BCrgen?= <j@example.de>", "j@example.de"},
      {"jürgen@müller.example", "jürgen@müller.example"},
      {"\"Anna Falk\"@example.org", "\"Anna Falk\"@example.org"},
      {"anna", std::nullopt},
      {"anna@", std::nullopt},
      {"@example.org", std::nullopt},
      {"", std::nullopt},
      {"anna@example.org, bert@example.org", std::nullopt},
      {"anna@example.org bert@example.org", std::nullopt},
      {"Freunde: anna@example.org;", std::nullopt},
      {"Anna Falk anna@example.org", std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CheckedMailAddress(c.typed), c.address) << c.typed;
  }
  // The length 18 counts the 16 characters of the address, the NUL and the x. Without it the
  // string would end at the NUL and equal the first row's good address.
  EXPECT_EQ(CheckedMailAddress(std::string("anna@example.org\0x", 18)), std::nullopt);
}

}  // namespace
}  // namespace wibo::testing
