// A game's name: the file base name it gives, and the names that are refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wibo {

/// Every file of a game is named by the first characters of its name.
constexpr std::size_t kFileBaseNameLength = 8;

/// The first kFileBaseNameLength characters of `gameName` (CP437: one byte each).
std::string FileBaseName(std::string_view gameName);

/// True when `gameName` (CP437, as typed) can name the files of a game in the program's folder
/// on every system the game may travel to: it is not empty, does not begin with "." or "-",
/// holds no "/", "\", ":", control character or any of < > " | ? *, and its file base name is
/// no device name of DOS and Windows (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any
/// case, with or without an extension).
bool IsAllowedGameName(std::string_view gameName);

}  // namespace wibo
