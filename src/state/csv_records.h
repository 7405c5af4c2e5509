// Lines of semicolon-separated fields, as the archive's data files and the export write them.
#pragma once

#include <deque>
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

/// Records read back. A plain field is a view into the contents read, which must outlive them;
/// a quoted one is kept here without its quotes.
class CsvRecords {
 public:
  std::vector<std::vector<std::string_view>> records;

  std::string_view Keep(std::string field) { return quoted_.emplace_back(std::move(field)); }

 private:
  std::deque<std::string> quoted_;
};

/// The records of `contents` as CsvRecord writes them; nothing when a record does not end with
/// CR LF or a quoted field is broken.
std::optional<CsvRecords> ParseCsvRecords(std::string_view contents);

}  // namespace wibo
