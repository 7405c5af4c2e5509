// The Windows console's key records as the console's keys (Alt with number-pad digits too).
#pragma once

#include <windows.h>

#include <optional>

namespace wibo {

/// Control-Z, which ends the input when typed on an empty line.
constexpr int kKeyEndOfInput = 0x1A;

/// The key code (base/console.h) of one record of a Windows console's input, or nothing for a
/// record that is no key press: a release, a modifier key alone, the mouse, the window, the focus.
/// A character becomes its CP437 byte; Return (CR, and LF from Ctrl+Return) is kKeyReturn,
/// Backspace (BS, and DEL from Ctrl+Backspace) is kKeyBackspace, Escape is kKeyEscape; cursor and
/// Left, Right, Home, End and Delete are the editing keys of key_decoding.h; other cursor and
/// function keys, Alt with a key, and characters CP437 lacks are kKeySpecial, as on a terminal.
/// A character typed as Alt + digits on the number pad comes with the release of Alt. A key held
/// down comes once here; the caller repeats it wRepeatCount times.
std::optional<int> TranslateKeyRecord(const INPUT_RECORD& record);

}  // namespace wibo
