// Writing and reading records of semicolon-separated fields, quoted where a field needs it.
#include "state/csv_records.h"

#include "state/text_file_writer.h"

namespace wibo {
namespace {

bool NeedsQuotes(std::string_view field) {
  return field.find_first_of(std::string{kCsvSeparator, '"', '\r', '\n'}) != std::string::npos;
}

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
      // Doubling keeps an inner quote apart from the closing one: the field a"b is written as
      // "a""b".
      if (c == '"') record += '"';
      record += c;
    }
    record += '"';
  }
  return record + std::string(kFileLineEnd);
}

std::optional<std::vector<std::vector<std::string>>> ParseCsvRecords(std::string_view contents) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  std::size_t at = 0;
  while (at < contents.size()) {
    // A quote opens a quoted field only while the field is still empty; in a"b it reaches the
    // refusal of stray quotes below.
    if (contents[at] == '"' && field.empty()) {
      // A quoted field runs to the quote that is not doubled.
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
      // The field is not stored here: the next pass meets the separator or CR and pushes it, so
      // "x;y"; yields the one field x;y.
      if (at < contents.size() && contents[at] != kCsvSeparator && contents[at] != '\r') {
        return std::nullopt;
      }
      continue;
    }
    const char c = contents[at];
    if (c == kCsvSeparator) {
      fields.push_back(std::move(field));
      // A moved-from string has an unspecified value, so it is cleared before the next field is
      // collected.
      field.clear();
      ++at;
    } else if (c == '\r') {
      // Near the end substr returns fewer characters, so a lone CR there compares unequal instead
      // of being read past.
      if (contents.substr(at, kFileLineEnd.size()) != kFileLineEnd) return std::nullopt;
      fields.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(fields));
      fields.clear();
      at += kFileLineEnd.size();
    } else if (c == '\n' || c == '"') {
      return std::nullopt;
    } else {
      field += c;
      ++at;
    }
  }
  // Input ending after a;b leaves a in fields and b in field, so the cut-off record voids the
  // whole result.
  if (!fields.empty() || !field.empty()) return std::nullopt;
  return records;
}

}  // namespace wibo
