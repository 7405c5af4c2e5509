// The conversions between UTF-16 and the program's text, with Windows' own functions.
#include "base/windows_text.h"

#include <windows.h>

#include <utility>

#include "base/cp437.h"

namespace wibo {

// WideToCp437 walks the UTF-16 units itself, while Utf8ToWide and WideToUtf8 each call Windows
// twice, first without a buffer to learn the length, then to fill a string of that size.
// SystemErrorText fetches a message as UTF-16, trims its end and sends it through WideToCp437.
std::string WideToCp437(std::wstring_view wide) {
  std::string cp437;
  cp437.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const auto unit = static_cast<char32_t>(wide[i]);
    // Only a high surrogate directly followed by a low one is a pair; its two units give a single
    // '?'.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      // A character beyond U+FFFF: CP437 has none of them.
      ++i;
      cp437 += '?';
      continue;
    }
    cp437 += static_cast<char>(CodePointToCp437(unit >= 0xD800 && unit <= 0xDFFF ? U'?' : unit));
  }
  return cp437;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  // Windows rejects a length of 0, so empty text is answered here.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

Utf8Text WideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return Utf8Text(std::move(utf8));
}

std::string SystemErrorText(unsigned long error) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the call stores a pointer to memory of its own in `buffer`, hence the
  // cast; LocalFree must release it, after the copy below.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer != nullptr ? buffer : L"", length);
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  // Also reached when no message was found: buffer and length are then null and 0.
  if (text.empty()) return "Windows-Fehler " + std::to_string(error);
  return WideToCp437(text);
}

}  // namespace wibo
