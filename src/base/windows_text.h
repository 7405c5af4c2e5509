// Windows' UTF-16 text converted to and from CP437 and UTF-8, and the system's error texts.
#pragma once

#include <string>
#include <string_view>

#include "base/utf8_text.h"

namespace wibo {

/// UTF-16 as CP437 bytes; characters CP437 lacks and broken surrogate pairs become '?'.
std::string WideToCp437(std::wstring_view wide);

/// UTF-8 as UTF-16; broken sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);

/// UTF-16 as UTF-8; broken surrogate pairs become U+FFFD.
Utf8Text WideToUtf8(std::wstring_view wide);

/// The system's text for a Windows error code (GetLastError), in the user's language, as CP437,
/// without the line end and the full stop Windows puts behind it.
std::string SystemErrorText(unsigned long error);

}  // namespace wibo
