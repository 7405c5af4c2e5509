// The frame and the building blocks shared by the season's pages.
#pragma once

#include <string>
#include <string_view>

#include "base/cp437_text.h"

namespace wibo {

/// A whole HTML5 page in UTF-8: `title` (CP437, escaped here) and `body` (CP437 markup).
std::string PageDocument(const std::string& title, const std::string& body);

/// A link's target for a file name of the archive folder as the file system spells it: its
/// bytes, every one outside letters, digits and "-._" percent-encoded.
std::string LinkTarget(const std::string& systemName);

/// A table in a container that scrolls sideways when the table is wider than the page.
std::string WideTable(const std::string& caption, const std::string& head, const std::string& rows);
/// WideTable appended to `out`: a player's history has hundreds of rows, not copied again.
void AppendWideTable(std::string& out, const std::string& caption, const std::string& head,
                     const std::string& rows);

/// Cells of a table row: a header cell and a data cell (contents are markup).
std::string HeaderCell(const std::string& markup);
std::string RowHeaderCell(const std::string& markup);
std::string Cell(const std::string& markup);
std::string NumberCell(const std::string& markup);

}  // namespace wibo
