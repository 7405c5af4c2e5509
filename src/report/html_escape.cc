// The escaping of outside text for the HTML report.
#include "report/html_escape.h"

#include "base/cp437.h"

namespace wibo {
namespace {

/// The named entity of a byte, or nullptr when it has none.
const char* NamedEntity(unsigned char byte) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case 0x84:  // ä
      return "&auml;";
    case 0x94:  // ö
      return "&ouml;";
    case 0x81:  // ü
      return "&uuml;";
    case 0x8E:  // Ä
      return "&Auml;";
    case 0x99:  // Ö
      return "&Ouml;";
    case 0x9A:  // Ü
      return "&Uuml;";
    case 0xE1:  // ß
      return "&szlig;";
    default:
      return nullptr;
  }
}

}  // namespace

std::string EscapeHtml(std::string_view cp437) {
  std::string html;
  html.reserve(cp437.size());
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (const char* entity = NamedEntity(byte)) {
      html += entity;
    } else if (byte > 0x7F) {
      // The page declares no character set, so every other letter is named by its code point.
      html += "&#" + std::to_string(static_cast<unsigned long>(Cp437ToCodePoint(byte))) + ";";
    } else {
      html += c;
    }
  }
  return html;
}

}  // namespace wibo
