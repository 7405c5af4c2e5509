#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "state/file_system.h"

namespace wibo {

/// One report open for writing. Every line ends with CR LF; a failed write is a fatal error.
class ReportFile {
 public:
  ReportFile() = default;
  ReportFile(std::unique_ptr<WritableFile> file, std::string name);

  /// `text` and CR LF.
  void WriteLine(std::string_view text = {});
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<WritableFile> file_;
  std::string name_;
};

/// Deletes the report `name` left by an earlier run and creates it anew, empty.
ReportFile CreateReportFile(FileSystem& files, const std::string& name);

/// The two reports of a run, open from their headers until the end of the run.
struct Reports {
  ReportFile text;  ///< fileBaseName + ".AUS"
  ReportFile html;  ///< fileBaseName + ".HTM"
};

}  // namespace wibo
