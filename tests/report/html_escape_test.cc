// The escaping of names for the HTML report.
#include "report/html_escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// Runs CP437 strings through EscapeHtml: markup and German letters become named entities, other
// characters beyond ASCII their Unicode numbers, and the apostrophe stays. An existing "&amp;" is
// escaped again.
TEST(EscapeHtmlTest, MarkupAndLettersBecomeEntities) {
  struct Case {
    std::string cp437;
    std::string html;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"Hans Meier 7", "Hans Meier 7"},
      {"<B>&\"x\"'", "&lt;B&gt;&amp;&quot;x&quot;'"},
      {"&amp;", "&amp;amp;"},
      {Cp437("äöüÄÖÜß"), "&auml;&ouml;&uuml;&Auml;&Ouml;&Uuml;&szlig;"},
      {Cp437("Café"), "Caf&#233;"},
      {Cp437("Ça ñ"), "&#199;a &#241;"},
      {std::string("\xB0\xFF", 2), "&#9617;&#160;"},
  };
  for (const Case& c : cases) {
    // Converted for the failure message, as raw CP437 bytes are not valid UTF-8.
    EXPECT_EQ(EscapeHtml(c.cp437), c.html) << Cp437ToUtf8(c.cp437).bytes();
  }
}

}  // namespace
}  // namespace wibo::testing
