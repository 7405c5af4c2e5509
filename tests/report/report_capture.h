#pragma once

#include <string>
#include <vector>

#include "report/report_file.h"
#include "support/memory_file_system.h"

namespace wibo::testing {

/// A report written into memory, read back as its lines.
class CapturedReport {
 public:
  CapturedReport() : file_(files_.Create("TEST.AUS"), "TEST.AUS") {}

  ReportFile& file() { return file_; }
  /// The whole file as written, CR LF included.
  const std::string& Bytes() const { return files_.Contents("TEST.AUS"); }
  /// The lines without their CR LF. Fails the test when a line does not end in CR LF.
  std::vector<std::string> Lines() const;

 private:
  MemoryFileSystem files_;
  ReportFile file_;
};

}  // namespace wibo::testing
