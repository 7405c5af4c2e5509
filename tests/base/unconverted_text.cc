// Texts for the console and the CP437 files; each WIBO_FAULT_* adds one that must not compile.
#include <string>

#include "base/console.h"
#include "base/cp437.h"
#include "base/system_text.h"
#include "base/utf8_text.h"
#include "console/screen_output.h"
#include "report/report_file.h"
#include "state/file_name_encoding.h"
#include "state/system_files.h"
#include "state/text_file_writer.h"

namespace wibo {

// Moves text between the UTF-8, CP437, system-name and terminal-byte types through their
// conversions, then repeats such uses with the conversion left out, behind macros. With no
// WIBO_FAULT_ macro defined the whole body has to compile; otherwise a build that fails with a
// macro set would prove nothing about the guarded statement. The guarded statements reuse values
// built above them, such as onDisk, shown and utf8Report.
void Texts(Console& console, void (*label)(Cp437Literal), std::string& file,
           const Utf8Text& fromTheEdge, const SystemText& argument, FileSystem& files,
           ReportFile& report) {
  console.Write(" Return behält den Wert"_cp437);
  console.Write(Utf8ToCp437(fromTheEdge));
  console.Write(Utf8ToCp437(argument.bytes()));  // as main does in a UTF-8 locale
  console.Write(" ASCII needs no conversion");
  label(" (Schlägerwerte)"_cp437);
  AppendLine(file, "Müller"_cp437);
  // The names of the system's side, read and spelled; the terminal's bytes written out.
  SystemFiles system(files);
  const SystemText onDisk = SystemFileName("Müller.SPI"_cp437, TextEncoding::kUtf8);
  console.Write(ProgramFileName(onDisk));
  for (const SystemText& name : system.ListFolder(kEveryEntry)) {
    console.Write(ReadFileName(name, TextEncoding::kLatin1).front().cp437Name);
  }
  (void)system.ReadAll(onDisk);
  const TerminalBytes shown = EncodeForScreen(" behält"_cp437, TextEncoding::kLatin1, true);
  WriteAll(1, shown);
  // The report's CP437 bytes make a round trip: once they are Utf8Text, WriteLine takes them only
  // after Utf8ToCp437.
  const Utf8Text utf8Report = Cp437ToUtf8(report.bytes());
  report.WriteLine(Utf8ToCp437(utf8Report));
#ifdef WIBO_FAULT_UNCONVERTED_LITERAL
  // The plain ASCII literal above is accepted without a suffix, so it is the ä that makes this one
  // need _cp437.
  console.Write(" Return behält den Wert");
#endif
#ifdef WIBO_FAULT_CHARACTER_CP437_LACKS
  // The suffix is present, but CP437 has no €, so the literal has to be rejected while compiling,
  // not turned into a question mark as Utf8ToCp437 does at run time.
  console.Write(" 5 €"_cp437);
#endif
#ifdef WIBO_FAULT_UNCONVERTED_FILE_LINE
  AppendLine(file, "Müller");
#endif
#ifdef WIBO_FAULT_UNCONVERTED_UTF8
  console.Write(fromTheEdge);
#endif
#ifdef WIBO_FAULT_UNCONVERTED_UTF8_LINE
  AppendLine(file, Cp437ToUtf8(file));
#endif
#ifdef WIBO_FAULT_UTF8_AS_CP437_STRING
  file += fromTheEdge;
#endif
#ifdef WIBO_FAULT_UNCONVERTED_ARGUMENT
  console.Write("wibo: unbekannte Option: "_cp437 + argument);
#endif
#ifdef WIBO_FAULT_ARGUMENT_AS_CP437_STRING
  // Even an explicit conversion to std::string must fail, since its result would pass as CP437.
  console.Write(std::string(argument));
#endif
#ifdef WIBO_FAULT_SYSTEM_NAME_ON_CONSOLE
  console.Write(onDisk);
#endif
#ifdef WIBO_FAULT_LISTED_NAME_ON_CONSOLE
  console.Write(system.ListFolder(kEveryEntry).front());
#endif
#ifdef WIBO_FAULT_SYSTEM_NAME_IN_FILE_ERROR
  throw FileError(onDisk, "kann nicht gelesen werden"_cp437);
#endif
#ifdef WIBO_FAULT_CP437_NAME_TO_SYSTEM
  (void)system.ReadAll(ProgramFileName(onDisk));
#endif
#ifdef WIBO_FAULT_SYSTEM_NAME_TO_GAME_FOLDER
  (void)files.ReadAll(onDisk);
#endif
#ifdef WIBO_FAULT_TERMINAL_BYTES_ON_CONSOLE
  console.Write(shown);
#endif
#ifdef WIBO_FAULT_TERMINAL_BYTES_IN_FILE_LINE
  AppendLine(file, shown);
#endif
#ifdef WIBO_FAULT_UTF8_REPORT_TO_CP437_WRITER
  report.WriteLine(utf8Report);
#endif
#ifdef WIBO_FAULT_UNCONVERTED_LABEL
  label(" (Schlägerwerte)");
#endif
}

}  // namespace wibo
