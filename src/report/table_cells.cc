// The cells that the results and ranking tables share.
#include "report/table_cells.h"

#include "base/number_format.h"

namespace wibo {

// The three blanks are as wide as two digits and their point, so the columns behind a shared place
// stay aligned.
std::string TextPlace(int place, bool sharedPlace) {
  return sharedPlace ? Blanks(3) : FormatInt(place, 2) + ".";
}

std::string HtmlPlaceCell(int place, bool sharedPlace) {
  return "<TD ALIGN=RIGHT>" + (sharedPlace ? std::string("&nbsp;") : FormatInt(place) + ".") +
         "</TD>";
}

// The title goes in as it stands, without escaping, so the caller passes finished HTML; HtmlCell
// treats its content alike.
std::string HtmlHeadCell(std::string_view title, int columns) {
  std::string cell = columns == 1 ? "<TH>" : "<TH COLSPAN=" + FormatInt(columns) + ">";
  cell += "<SMALL>";
  cell += title;
  cell += "</SMALL></TH>";
  return cell;
}

std::string HtmlCell(std::string_view content) {
  std::string cell = "<TD>";
  cell += content;
  cell += "</TD>";
  return cell;
}

}  // namespace wibo
