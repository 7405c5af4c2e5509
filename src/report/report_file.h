// ReportFile: a report kept in memory until the run saves it with the state files.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/cp437_text.h"

namespace wibo {

/// One report, written into memory during the run and saved with the state files at its end,
/// so the report of the run before stays whole until then. Every line ends with CR LF.
class ReportFile {
 public:
  ReportFile() = default;
  /// An empty report that will be saved as `name`.
  explicit ReportFile(std::string name) : name_(std::move(name)) {}

  /// `text` and CR LF.
  void WriteLine(Cp437View text = {});
  /// `bytes` as they are (lines with their ends).
  void Append(std::string_view bytes) { bytes_ += bytes; }
  const std::string& name() const { return name_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
};

/// The two reports of a run, open from their headers until the end of the run.
struct Reports {
  ReportFile text;  ///< fileBaseName + ".AUS"
  ReportFile html;  ///< fileBaseName + ".HTM"
};

}  // namespace wibo
