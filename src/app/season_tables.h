// The season as three tables for a spreadsheet: the results of every tournament, the ranking
// after every tournament, one row per player and tournament.
#pragma once

#include <string>
#include <vector>

#include "state/season_data.h"

namespace wibo {

/// One table of the export: the end of its file's name and its bytes.
struct SpreadsheetTable {
  std::string nameSuffix;  ///< After the file base name: "-Turniere.csv" and so on.
  std::string bytes;
};

/// The three tables as German spreadsheet programs read a CSV file by default: UTF-8 with a byte
/// order mark, CR LF, semicolons between the fields, decimal commas. A text that starts with
/// = + - @ (or a tab or CR) gets an apostrophe before it, so that no spreadsheet takes a player's
/// name for a formula.
std::vector<SpreadsheetTable> SpreadsheetTables(const Season& season);

}  // namespace wibo
