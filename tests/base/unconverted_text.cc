// Texts for the console and the CP437 files; each WIBO_FAULT_* adds one that must not compile.
#include <string>

#include "base/console.h"
#include "base/cp437.h"
#include "base/system_text.h"
#include "base/utf8_text.h"
#include "state/text_file_writer.h"

namespace wibo {

void Texts(Console& console, void (*label)(Cp437Literal), std::string& file,
           const Utf8Text& fromTheEdge, const SystemText& argument) {
  console.Write(" Return behält den Wert"_cp437);
  console.Write(Utf8ToCp437(fromTheEdge));
  console.Write(Utf8ToCp437(argument.bytes()));  // as main does in a UTF-8 locale
  console.Write(" ASCII needs no conversion");
  label(" (Schlägerwerte)"_cp437);
  AppendLine(file, "Müller"_cp437);
#ifdef WIBO_FAULT_UNCONVERTED_LITERAL
  console.Write(" Return behält den Wert");
#endif
#ifdef WIBO_FAULT_CHARACTER_CP437_LACKS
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
  console.Write(std::string(argument));
#endif
#ifdef WIBO_FAULT_UNCONVERTED_LABEL
  label(" (Schlägerwerte)");
#endif
}

}  // namespace wibo
