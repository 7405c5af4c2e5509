// Stand-ins for the tolerance comparisons and the HTML escaping, which belong to the standings
// work; they let the report tests link until that branch is merged, and go away with it.
#include <cmath>
#include <string>

#include "ranking/ranking.h"
#include "report/html_escape.h"

namespace wibo {

bool RankingPointsEqual(Real a, Real b) { return std::fabs(a - b) < kRankingPointsTolerance; }

bool RankingPointsGreater(Real a, Real b) { return a - b >= kRankingPointsTolerance; }

std::string EscapeHtml(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case 0x84:
        out += "&auml;";
        break;
      case 0x94:
        out += "&ouml;";
        break;
      case 0x81:
        out += "&uuml;";
        break;
      case 0x8E:
        out += "&Auml;";
        break;
      case 0x99:
        out += "&Ouml;";
        break;
      case 0x9A:
        out += "&Uuml;";
        break;
      case 0xE1:
        out += "&szlig;";
        break;
      default:
        if (byte < 0x80) {
          out += c;
        } else {
          out += "&#" + std::to_string(static_cast<unsigned>(byte)) + ";";
        }
    }
  }
  return out;
}

}  // namespace wibo
