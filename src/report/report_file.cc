// The lines of a report in memory.
#include "report/report_file.h"

#include "state/text_file_writer.h"

namespace wibo {

void ReportFile::WriteLine(Cp437View text) { AppendLine(bytes_, text); }

}  // namespace wibo
