// A written mail read back by GMime and by Python's email package, for the tests to compare.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace wibo::testing {

/// One part that holds content (no multipart), its content decoded.
struct ParsedPart {
  std::string type;  ///< "text/plain"
  std::string charset;
  std::string fileName;
  std::string disposition;  ///< "attachment", "inline" or empty.
  std::string content;
  bool operator==(const ParsedPart&) const = default;
};

/// What a reader made of a mail: every text UTF-8, decoded from its encodings.
struct ParsedMail {
  std::string defects;  ///< Python's defects, ";"-separated; GMime's parse failing: "unparsed".
  std::string subject;
  std::string fromName, fromAddress, toName, toAddress;
  std::string messageId, inReplyTo, references, mimeVersion;
  std::int64_t date = 0;  ///< Seconds since 1970.
  std::vector<ParsedPart> parts;
  bool operator==(const ParsedMail&) const = default;
};

/// For the failures of the tests: every field, named.
void PrintTo(const ParsedPart& part, std::ostream* out);
void PrintTo(const ParsedMail& mail, std::ostream* out);

/// `bytes` read by GMime (it lists no defects: `defects` stays empty unless it fails).
ParsedMail ParsedByMime(const std::string& bytes);

/// `bytes` read by /usr/bin/python3's email package with policy.default.
ParsedMail ParsedByPython(const std::string& bytes);

/// True when every line of `bytes` ends in CR LF and no CR stands alone.
bool HasOnlyCrLfLines(const std::string& bytes);

}  // namespace wibo::testing
