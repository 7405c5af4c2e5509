#include "report/report_file.h"

namespace wibo {

void ReportFile::WriteLine(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

}  // namespace wibo
