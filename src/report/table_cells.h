// The cells that the results and ranking tables share, in text and HTML.
#pragma once

#include <string>
#include <string_view>

namespace wibo {

/// The pieces that the results and the ranking table share, in the text and in the HTML form.

/// The place of a text line: "nn."; three blanks for a place shared with the line before.
std::string TextPlace(int place, bool sharedPlace);

/// The place cell of an HTML row, right-aligned: "n."; "&nbsp;" for a shared place.
std::string HtmlPlaceCell(int place, bool sharedPlace);
/// A head cell in small letters, over `columns` columns.
std::string HtmlHeadCell(std::string_view title, int columns = 1);
std::string HtmlCell(std::string_view content);

}  // namespace wibo
