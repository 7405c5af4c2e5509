// The data file's layout in one place: its header, its columns, its end with the checksum.
#include "state/results_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "state/csv_records.h"
#include "state/game_folder.h"
#include "state/journal.h"
#include "state/text_file_writer.h"

namespace wibo {
namespace {

constexpr std::string_view kMagic = "WIBO-Turnierdaten";
constexpr std::string_view kVersion = "1";
constexpr std::string_view kEndLabel = "Ende";
// The fields of the header record in their order.
enum HeaderField : std::size_t {
  kMagicAt,
  kVersionAt,
  kGameAt,
  kBaseNameAt,
  kMasterAt,
  kNumberAt,
  kTournamentAt,
  kGenerationAt,
  kHeaderFields
};

// Outside the template below: clang 14 leaves a converted literal inside a template unlinked.
constexpr Cp437Literal kStrokesLabel = "Schläge"_cp437;
constexpr Cp437Literal kClubLabel = "Schläger"_cp437;

// The columns of a row in their order, each with its name (a label and, for the holes and the
// clubs, a number after it): the writer and the reader both go through this one list. `visit`
// takes the label, the number (0: none) and the row's field.
template <typename Row, typename Visit>
void VisitColumns(Row& row, Visit&& visit) {
  visit("Name", 0, row.name);
  visit("Platz", 0, row.place);
  visit("Platz bis", 0, row.placeTo);
  for (int hole = 0; hole < kHoleCount; ++hole) visit("Bahn", hole + 1, row.holeStrokes[hole]);
  visit(kStrokesLabel, 0, row.totalStrokes);
  visit("Erwartungswert x 2160", 0, row.expectedValue);
  for (int club = 0; club < kClubCount; ++club) visit(kClubLabel, club + 1, row.clubs[club]);
  visit("Gesparte Tausche", 0, row.savedSwaps);
  visit("NMR", 0, row.nmrCount);
  visit("Ranglistenpunkte x 10000", 0, row.rankingPoints);
  visit("Ranglistenplatz", 0, row.rankingPlace);
}

std::string FieldText(const std::string& text) { return text; }
std::string FieldText(long long value) { return FormatInt(value); }
// Ranking points with every digit of the held value, so that they read back as exactly the same:
// 21 significant digits hold the widest long double. Written and read through the C library,
// whose long double conversions are exact on every platform of the program (the C++ ones are not
// on Windows); its numbers are in the "C" locale, which the program never changes.
constexpr int kRealDigits = 21;

std::string FieldText(Real value) {
  char digits[64];
  const int length = std::snprintf(digits, sizeof digits, "%.*Lg", kRealDigits, value);
  return std::string(digits, static_cast<std::size_t>(length));
}

// Far beyond any points a table can reach, and within what the pages and tables round to whole
// numbers: a file forged with more is refused, not rounded past the range of an integer.
constexpr Real kMostRankingPoints = 1e15L;

bool ReadField(std::string_view text, Real& field) {
  // Only what FieldText writes: digits, a point, an exponent, a sign.
  if (text.empty() || text.size() > 40 ||
      text.find_first_not_of("0123456789.e+-") != std::string_view::npos) {
    return false;
  }
  // Whole points (up to 18 digits) are exact in a long double as they are: no conversion of
  // the C library is needed for them.
  if (text.size() <= 18 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    unsigned long long whole = 0;
    std::from_chars(text.data(), text.data() + text.size(), whole);
    field = static_cast<Real>(whole);
    return field <= kMostRankingPoints;
  }
  char terminated[41];
  text.copy(terminated, text.size());
  terminated[text.size()] = '\0';
  char* end = nullptr;
  const Real value = std::strtold(terminated, &end);
  if (end != terminated + text.size() || !std::isfinite(value) ||
      std::fabs(value) > kMostRankingPoints) {
    return false;
  }
  field = value;
  return true;
}

bool ReadField(std::string_view text, std::string& field) {
  field = std::string(text);
  return true;
}
template <typename Number>
bool ReadField(std::string_view text, Number& field) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  field = value;
  return true;
}

std::vector<std::string> ColumnNames() {
  std::vector<std::string> names;
  TournamentResultRow row;
  VisitColumns(row, [&](Cp437View label, int number, const auto&) {
    names.push_back(std::string(label.bytes()) + (number > 0 ? " " + FormatInt(number) : ""));
  });
  return names;
}

std::vector<std::string> RowFields(const TournamentResultRow& row) {
  std::vector<std::string> fields;
  VisitColumns(row, [&](Cp437View, int, const auto& field) {
    using Field = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, std::string> || std::is_same_v<Field, Real>) {
      fields.push_back(FieldText(field));
    } else {
      fields.push_back(FieldText(static_cast<long long>(field)));
    }
  });
  return fields;
}

std::optional<TournamentResultRow> ReadRow(const std::vector<std::string_view>& fields) {
  TournamentResultRow row;
  std::size_t at = 0;
  bool read = true;
  VisitColumns(row, [&](Cp437View, int, auto& field) {
    read = read && at < fields.size() && ReadField(fields[at++], field);
  });
  if (!read || at != fields.size()) return std::nullopt;
  return row;
}

std::string Utf8Field(const std::string& cp437) { return Cp437ToUtf8(cp437).bytes(); }

}  // namespace

std::string FormatResultsFile(const TournamentResults& results, const std::string& fileBaseName,
                              std::uint64_t generation) {
  std::vector<std::string> header(kHeaderFields);
  header[kMagicAt] = kMagic;
  header[kVersionAt] = kVersion;
  header[kGameAt] = Utf8Field(results.gameName);
  header[kBaseNameAt] = Utf8Field(fileBaseName);
  header[kMasterAt] = Utf8Field(results.masterName);
  header[kNumberAt] = FormatInt(results.tournamentNo);
  header[kTournamentAt] = Utf8Field(results.tournamentName);
  header[kGenerationAt] = ChecksumText(generation);
  std::string out = CsvRecord(header);
  std::vector<std::string> columns;
  for (const std::string& name : ColumnNames()) columns.push_back(Utf8Field(name));
  out += CsvRecord(columns);
  for (const TournamentResultRow& row : results.rows) {
    std::vector<std::string> fields = RowFields(row);
    fields.front() = Utf8Field(fields.front());
    out += CsvRecord(fields);
  }
  out += CsvRecord({std::string(kEndLabel), FormatInt(static_cast<long long>(results.rows.size())),
                    ChecksumText(ContentChecksum(out))});
  return out;
}

std::uint64_t GenerationOfPlayerFile(std::string_view playerFile) {
  return ContentChecksum(playerFile);
}

ParsedResultsFile ParseResultsFile(std::string_view contents, const std::string& fileBaseName) {
  const std::optional<CsvRecords> records = ParseCsvRecords(contents);
  if (!records || records->records.size() < 3 || records->records.front().size() < kVersionAt + 1 ||
      records->records.front()[kMagicAt] != kMagic) {
    return {};
  }
  const std::vector<std::vector<std::string_view>>& lines = records->records;
  if (lines.front()[kVersionAt] != kVersion) return {ResultsFileFit::kOtherVersion, {}, 0};
  // The end record, the last line (the contents end with a line end): the number of rows and the
  // checksum of everything before it.
  const std::vector<std::string_view>& end = lines.back();
  const std::size_t lineEndBefore =
      contents.rfind(kFileLineEnd, contents.size() - kFileLineEnd.size() - 1);
  const std::size_t endAt =
      lineEndBefore == std::string_view::npos ? 0 : lineEndBefore + kFileLineEnd.size();
  std::size_t rowCount = 0;
  if (end.size() != 3 || end[0] != kEndLabel || !ReadField(end[1], rowCount) ||
      rowCount != lines.size() - 3 ||
      end[2] != ChecksumText(ContentChecksum(contents.substr(0, endAt)))) {
    return {};
  }
  const std::vector<std::string_view>& header = lines.front();
  ParsedResultsFile parsed;
  std::uint64_t generation = 0;
  if (header.size() != kHeaderFields || lines[1].size() != ColumnNames().size() ||
      !ReadField(header[kNumberAt], parsed.results.tournamentNo) ||
      std::from_chars(header[kGenerationAt].data(),
                      header[kGenerationAt].data() + header[kGenerationAt].size(), generation, 16)
              .ec != std::errc()) {
    return {};
  }
  parsed.results.rows.reserve(lines.size() - 3);
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    std::optional<TournamentResultRow> row = ReadRow(lines[i]);
    if (!row) return {};
    row->name = Utf8ToCp437(row->name);
    parsed.results.rows.push_back(std::move(*row));
  }
  if (FileNameKey(Utf8ToCp437(header[kBaseNameAt])) != FileNameKey(fileBaseName)) {
    return {ResultsFileFit::kOtherGame, {}, 0};
  }
  parsed.fit = ResultsFileFit::kThisGame;
  parsed.generation = generation;
  parsed.results.gameName = Utf8ToCp437(header[kGameAt]);
  parsed.results.masterName = Utf8ToCp437(header[kMasterAt]);
  parsed.results.tournamentName = Utf8ToCp437(header[kTournamentAt]);
  return parsed;
}

}  // namespace wibo
