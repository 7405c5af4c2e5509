// Strict decoding and encoding of UTF-8, one character at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wibo {

/// DecodeUtf8 for a byte that starts no character, or a sequence that breaks off.
constexpr char32_t kInvalidUtf8 = 0xFFFFFFFF;
/// DecodeUtf8 for text that ends inside a character whose bytes so far are valid.
constexpr char32_t kIncompleteUtf8 = 0xFFFFFFFE;

/// The character of UTF-8 `text` at `position`, strictly: overlong forms (so the lead bytes C0h
/// and C1h), surrogates, code points above U+10FFFF and stray continuation bytes are invalid.
/// Advances `position` past the character, or by one byte for kInvalidUtf8. For
/// kIncompleteUtf8 `position` stays: more bytes may still come.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

/// Whether `text` is valid UTF-8 as DecodeUtf8 reads it, whole characters to its end.
bool IsValidUtf8(std::string_view text);

/// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace wibo
