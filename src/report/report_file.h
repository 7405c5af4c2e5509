// ReportFile: a report kept in memory until the run saves it with the state files.
#pragma once

#include <string>
#include <utility>

#include "base/cp437_text.h"
#include "base/utf8_text.h"

namespace wibo {

/// One report, written into memory during the run and saved with the state files at its end,
/// so the report of the run before stays whole until then. Every line ends with CR LF. A report
/// is written in CP437 line by line, or made whole of UTF-8 text (the text report's copy);
/// its bytes are the file's.
class ReportFile {
 public:
  ReportFile() = default;
  /// An empty report that will be saved as `name`.
  explicit ReportFile(std::string name) : name_(std::move(name)) {}

  /// The finished report `name` of UTF-8 `text` (lines with their ends).
  ReportFile(std::string name, const Utf8Text& text)
      : name_(std::move(name)), bytes_(text.bytes()) {}

  /// `text` and CR LF.
  void WriteLine(Cp437View text = {});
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
