// The HTML5 frame of the season's pages, with a style that fits a narrow phone.
#include "report/page_frame.h"

#include <algorithm>

#include "base/cp437.h"
#include "report/html_escape.h"

namespace wibo {
namespace {

// No page scrolls sideways: long words of the text break, wide tables scroll in their own box
// (their cells keep their words whole), charts scale to the width.
constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:0 auto;max-width:60em;padding:0 .75em;"
    "line-height:1.4;overflow-wrap:break-word}"
    "h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.5em}"
    ".wide{overflow-x:auto;max-width:100%}"
    "table{border-collapse:collapse;margin:.5em 0}"
    "caption{text-align:left;font-weight:bold;padding:.25em 0}"
    "th,td{border:1px solid #bbb;padding:.2em .4em;text-align:left;vertical-align:top;"
    "overflow-wrap:normal}"
    "td{text-align:right;white-space:nowrap}td.t{text-align:left;white-space:normal}"
    "thead th{background:#eee}"
    ".notice{border:2px solid #c60;padding:0 .75em;background:#fff4e5}"
    "svg.chart{display:block;width:100%;max-width:40em;height:auto}"
    ".axis line{stroke:#ddd;stroke-width:1}.axis text{font-size:18px;fill:#333}"
    "polyline{fill:none;stroke-width:2}"
    ".legend{list-style:none;padding:0}"
    // An entry of a legend is as wide as its name, but never wider than the page: a long name in
    // wide letters breaks where it has to.
    ".legend li{display:inline-block;margin-right:1em;overflow-wrap:anywhere}"
    ".key{display:inline-block;width:1em;height:.6em;margin-right:.3em}"
    ".c0 polyline{stroke:#1f77b4}.c0 circle,.c0.key{fill:#1f77b4;background:#1f77b4}"
    ".c1 polyline{stroke:#d62728}.c1 circle,.c1.key{fill:#d62728;background:#d62728}"
    ".c2 polyline{stroke:#2ca02c}.c2 circle,.c2.key{fill:#2ca02c;background:#2ca02c}"
    ".c3 polyline{stroke:#9467bd}.c3 circle,.c3.key{fill:#9467bd;background:#9467bd}"
    ".c4 polyline{stroke:#ff7f0e}.c4 circle,.c4.key{fill:#ff7f0e;background:#ff7f0e}"
    ".c5 polyline{stroke:#8c564b}.c5 circle,.c5.key{fill:#8c564b;background:#8c564b}"
    ".c6 polyline{stroke:#e377c2}.c6 circle,.c6.key{fill:#e377c2;background:#e377c2}"
    ".c7 polyline{stroke:#7f7f7f}.c7 circle,.c7.key{fill:#7f7f7f;background:#7f7f7f}"
    ".c8 polyline{stroke:#bcbd22}.c8 circle,.c8.key{fill:#bcbd22;background:#bcbd22}"
    ".c9 polyline{stroke:#17becf}.c9 circle,.c9.key{fill:#17becf;background:#17becf}";

// Appends the CP437 `text` in UTF-8. Nearly all of a page is ASCII, which stays as it is: only
// the rest is converted.
void AppendAsUtf8(std::string& utf8, std::string_view text) {
  const auto beyondAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  for (auto at = text.begin(); at != text.end();) {
    const auto next = std::find_if(at, text.end(), beyondAscii);
    utf8.append(at, next);
    if (next == text.end()) break;
    utf8 += Cp437ToUtf8(std::string_view(&*next, 1)).bytes();
    at = next + 1;
  }
}

}  // namespace

std::string PageDocument(const std::string& title, const std::string& body) {
  constexpr std::string_view kHead =
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  const std::string escapedTitle = EscapeHtml(title);
  // The body goes into the page once, as it is converted.
  std::string utf8;
  const std::size_t plain = kHead.size() + escapedTitle.size() + kStyle.size() + body.size() + 64;
  utf8.reserve(plain + plain / 16);
  utf8 += kHead;
  AppendAsUtf8(utf8, escapedTitle);
  utf8 += "</title>\n<style>";
  utf8 += kStyle;
  utf8 += "</style>\n</head>\n<body>\n";
  AppendAsUtf8(utf8, body);
  utf8 += "</body>\n</html>\n";
  return utf8;
}

std::string LinkTarget(const std::string& systemName) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string target;
  for (const char c : systemName) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_';
    if (plain) {
      target += c;
    } else {
      target += '%';
      target += kHex[byte >> 4];
      target += kHex[byte & 0xF];
    }
  }
  return target;
}

std::string WideTable(const std::string& caption, const std::string& head,
                      const std::string& rows) {
  std::string table;
  AppendWideTable(table, caption, head, rows);
  return table;
}

void AppendWideTable(std::string& out, const std::string& caption, const std::string& head,
                     const std::string& rows) {
  out.reserve(out.size() + caption.size() + head.size() + rows.size() + 96);
  out += "<div class=\"wide\"><table>\n<caption>";
  out += caption;
  out += "</caption>\n<thead><tr>";
  out += head;
  out += "</tr></thead>\n<tbody>\n";
  out += rows;
  out += "</tbody>\n</table></div>\n";
}

std::string HeaderCell(const std::string& markup) {
  return "<th scope=\"col\">" + markup + "</th>";
}
std::string RowHeaderCell(const std::string& markup) { return "<th>" + markup + "</th>"; }
std::string Cell(const std::string& markup) { return "<td class=\"t\">" + markup + "</td>"; }
std::string NumberCell(const std::string& markup) { return "<td>" + markup + "</td>"; }

}  // namespace wibo
