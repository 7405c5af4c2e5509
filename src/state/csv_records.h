// Lines of semicolon-separated fields, as the archive's data files and the export write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wibo {

/// The separator of the fields: what German spreadsheet programs take by default.
inline constexpr char kCsvSeparator = ';';

/// One record of fields: each separated by kCsvSeparator, a field holding the separator, a
/// double quote or a line break in double quotes (its quotes doubled), ended by CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);

/// The records of `contents` as CsvRecord writes them; nothing when a record does not end with
/// CR LF or a quoted field is broken.
std::optional<std::vector<std::vector<std::string>>> ParseCsvRecords(std::string_view contents);

}  // namespace wibo
