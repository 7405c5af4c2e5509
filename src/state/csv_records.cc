// Writing and reading records of semicolon-separated fields, quoted where a field needs it.
#include "state/csv_records.h"

#include "state/text_file_writer.h"

namespace wibo {
namespace {

bool NeedsQuotes(std::string_view field) {
  return field.find_first_of(std::string{kCsvSeparator, '"', '\r', '\n'}) != std::string::npos;
}

bool EndsPlainField(char c) { return c == kCsvSeparator || c == '\r' || c == '\n' || c == '"'; }

}  // namespace

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += kCsvSeparator;
    if (!NeedsQuotes(fields[i])) {
      record += fields[i];
      continue;
    }
    record += '"';
    for (const char c : fields[i]) {
      if (c == '"') record += '"';
      record += c;
    }
    record += '"';
  }
  return record + std::string(kFileLineEnd);
}

std::optional<CsvRecords> ParseCsvRecords(std::string_view contents) {
  std::optional<CsvRecords> read(std::in_place);
  std::vector<std::vector<std::string_view>>& records = read->records;
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < contents.size()) {
    if (contents[at] == '"') {
      // A quoted field runs to the quote that is not doubled.
      std::string field;
      for (++at;; ++at) {
        if (at == contents.size()) return std::nullopt;
        if (contents[at] != '"') {
          field += contents[at];
        } else if (at + 1 < contents.size() && contents[at + 1] == '"') {
          field += '"';
          ++at;
        } else {
          break;
        }
      }
      ++at;
      fields.push_back(read->Keep(std::move(field)));
    } else {
      std::size_t end = at;
      while (end < contents.size() && !EndsPlainField(contents[end])) ++end;
      fields.push_back(contents.substr(at, end - at));
      at = end;
    }
    if (at == contents.size()) return std::nullopt;
    if (contents[at] == kCsvSeparator) {
      ++at;
      // A separator at the end of the contents leaves a last field that no line end closes.
      if (at == contents.size()) return std::nullopt;
    } else if (contents.substr(at, kFileLineEnd.size()) == kFileLineEnd) {
      records.push_back(std::move(fields));
      fields.clear();
      fields.reserve(records.back().size());
      at += kFileLineEnd.size();
    } else {
      return std::nullopt;
    }
  }
  return read;
}

}  // namespace wibo
