#pragma once

#include <string>
#include <vector>

#include "report/report_file.h"

namespace wibo::testing {

/// A report written into memory, read back as its lines.
class CapturedReport {
 public:
  CapturedReport() : file_("TEST.AUS") {}

  ReportFile& file() { return file_; }
  /// The whole file as written, CR LF included.
  const std::string& Bytes() const { return file_.bytes(); }
  /// The lines without their CR LF. Fails the test when a line does not end in CR LF.
  std::vector<std::string> Lines() const;

 private:
  ReportFile file_;
};

}  // namespace wibo::testing
