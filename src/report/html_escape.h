// Names and other outside text made safe for the HTML report.
#pragma once

#include <string>
#include <string_view>

namespace wibo {

/// Outside text (names, deadline; CP437 bytes) for the HTML report: & < > " as entities, the
/// German letters as their named entities, other bytes above 7Fh as decimal references of their
/// CP437 character, so no name can change the page and every letter shows as typed.
std::string EscapeHtml(std::string_view cp437);

}  // namespace wibo
