// The translation of a Windows console's key records into the console's keys.
#include "console/windows_key_translation.h"

#include "base/console.h"
#include "base/cp437.h"
#include "console/key_decoding.h"

namespace wibo {
namespace {

bool IsModifierKey(WORD virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

// A digit of the number pad, where Alt + digits types a character by its code. Without Num Lock
// the pad sends the cursor keys, but not as enhanced keys (those are the separate cursor block).
bool IsNumberPadDigit(const KEY_EVENT_RECORD& key) {
  if (key.wVirtualKeyCode >= VK_NUMPAD0 && key.wVirtualKeyCode <= VK_NUMPAD9) return true;
  if ((key.dwControlKeyState & ENHANCED_KEY) != 0) return false;
  switch (key.wVirtualKeyCode) {
    case VK_INSERT:
    case VK_END:
    case VK_DOWN:
    case VK_NEXT:
    case VK_LEFT:
    case VK_CLEAR:
    case VK_RIGHT:
    case VK_HOME:
    case VK_UP:
    case VK_PRIOR:
      return true;
    default:
      return false;
  }
}

int KeyWithoutCharacter(WORD virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
      return kKeyLeft;
    case VK_RIGHT:
      return kKeyRight;
    case VK_HOME:
      return kKeyHome;
    case VK_END:
      return kKeyEnd;
    case VK_DELETE:
      return kKeyDelete;
    default:
      return kKeySpecial;
  }
}

// Alt held without Ctrl. AltGr, which types @, \ and the like on German keyboards, reports
// right Alt together with left Ctrl and is no Alt here.
bool AltAlone(DWORD controlKeys) {
  const bool alt = (controlKeys & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  const bool ctrl = (controlKeys & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  return alt && !ctrl;
}

int CharacterKey(char32_t character) {
  switch (character) {
    case U'\r':
    case U'\n':
      return kKeyReturn;
    case U'\b':
    case 0x7F:
      return kKeyBackspace;
    case 0x1B:
      return kKeyEscape;
    default:
      break;
  }
  const int byte = FindCp437(character);
  return byte < 0 ? kKeySpecial : byte;
}

}  // namespace

std::optional<int> TranslateKeyRecord(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT) return std::nullopt;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  const auto character = static_cast<char32_t>(key.uChar.UnicodeChar);
  if (!key.bKeyDown) {
    if (key.wVirtualKeyCode == VK_MENU && character != 0) return CharacterKey(character);
    return std::nullopt;
  }
  if (character == 0) {
    if (IsModifierKey(key.wVirtualKeyCode)) return std::nullopt;
    if (AltAlone(key.dwControlKeyState)) {
      if (IsNumberPadDigit(key)) return std::nullopt;
      return kKeySpecial;
    }
    return KeyWithoutCharacter(key.wVirtualKeyCode);
  }
  // A character beyond U+FFFF comes in two halves: the first stands for it, the second is dropped.
  if (character >= 0xDC00 && character <= 0xDFFF) return std::nullopt;
  if (character >= 0xD800 && character <= 0xDBFF) return kKeySpecial;
  if (AltAlone(key.dwControlKeyState)) return kKeySpecial;
  return CharacterKey(character);
}

}  // namespace wibo
