// The lines of a report in memory.
#include "report/report_file.h"

#include "state/text_file_writer.h"

namespace wibo {

void ReportFile::WriteLine(std::string_view text) { AppendLine(bytes_, text); }

}  // namespace wibo
