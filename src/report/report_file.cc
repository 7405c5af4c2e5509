#include "report/report_file.h"

#include <utility>

#include "state/file_helpers.h"

namespace wibo {

ReportFile::ReportFile(std::unique_ptr<WritableFile> file, std::string name)
    : file_(std::move(file)), name_(std::move(name)) {}

void ReportFile::WriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  file_->Write(line);
}

void ReportFile::Close() {
  if (!file_) return;
  std::unique_ptr<WritableFile> file = std::move(file_);
  file->Close();
}

ReportFile CreateReportFile(FileSystem& files, const std::string& name) {
  return ReportFile(CreateForWriting(files, name), name);
}

}  // namespace wibo
