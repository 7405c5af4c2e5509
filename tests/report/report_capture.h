// The lines of a report as the tests of the reports compare them.
#pragma once

#include <string>
#include <vector>

#include "report/report_file.h"

namespace wibo::testing {

/// The lines of a report's bytes without their CR LF. Fails the test when a line does not end in
/// CR LF or holds a stray line break.
std::vector<std::string> ReportLines(const std::string& bytes);

/// A report written into memory, read back as its lines.
class CapturedReport {
 public:
  CapturedReport() : file_("TEST.AUS") {}

  ReportFile& file() { return file_; }
  /// The whole file as written, CR LF included.
  const std::string& Bytes() const { return file_.bytes(); }
  /// The lines without their CR LF, as ReportLines reads them.
  std::vector<std::string> Lines() const { return ReportLines(Bytes()); }

 private:
  ReportFile file_;
};

}  // namespace wibo::testing
