// The translation of Windows key records: key presses, Alt with number-pad digits, the rest.
#include "console/windows_key_translation.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/console.h"
#include "console/key_decoding.h"

namespace wibo::testing {
namespace {

// The braces zero what is not set below, the scan code among them, so each expectation rests on
// virtual key, character, control state and direction. `controlKeys` comes before `down`: a
// release has to spell out its state, as in `Key('J', L'j', 0, false)`. A lone `false` in third
// place would turn into state 0 and still be a press.
INPUT_RECORD Key(WORD virtualKey, wchar_t character, DWORD controlKeys = 0, bool down = true) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.bKeyDown = down ? TRUE : FALSE;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = virtualKey;
  key.uChar.UnicodeChar = character;
  key.dwControlKeyState = controlKeys;
  return record;
}

// Characters are expected as their CP437 codes, so U+00E4 becomes 0x84 and U+00DF becomes 0xE1.
// Windows reports AltGr as right Alt plus left Ctrl; that pair must let `@` through, while left
// Alt with J is a special key.
TEST(WindowsKeyTranslationTest, KeyPresses) {
  static const struct {
    const char* name;
    INPUT_RECORD record;
    // `kKeySpecial` is a key press without a usable character; `std::nullopt` means that the
    // record counts as no key at all.
    std::optional<int> key;
  } kCases[] = {
      {"letter", Key('J', L'j'), 'j'},
      {"shifted letter", Key('N', L'N', SHIFT_PRESSED), 'N'},
      {"digit", Key('7', L'7'), '7'},
      {"umlaut", Key(VK_OEM_7, L'\u00e4'), 0x84},
      {"sharp s", Key(VK_OEM_4, L'\u00df'), 0xE1},
      {"AltGr key", Key('Q', L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), '@'},
      {"character CP437 lacks", Key('E', L'\u20ac', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       kKeySpecial},
      {"Return", Key(VK_RETURN, L'\r'), kKeyReturn},
      {"Ctrl+Return", Key(VK_RETURN, L'\n', LEFT_CTRL_PRESSED), kKeyReturn},
      {"Return of the number pad", Key(VK_RETURN, L'\r', ENHANCED_KEY), kKeyReturn},
      {"Backspace", Key(VK_BACK, L'\b'), kKeyBackspace},
      {"Ctrl+Backspace", Key(VK_BACK, 0x7F, LEFT_CTRL_PRESSED), kKeyBackspace},
      {"Escape", Key(VK_ESCAPE, 0x1B), kKeyEscape},
      {"Tab", Key(VK_TAB, L'\t'), '\t'},
      {"Ctrl+Z", Key('Z', 0x1A, LEFT_CTRL_PRESSED), kKeyEndOfInput},
      {"cursor up", Key(VK_UP, 0, ENHANCED_KEY), kKeySpecial},
      {"F1", Key(VK_F1, 0), kKeySpecial},
      {"Delete", Key(VK_DELETE, 0, ENHANCED_KEY), kKeyDelete},
      {"cursor left", Key(VK_LEFT, 0, ENHANCED_KEY), kKeyLeft},
      {"cursor right", Key(VK_RIGHT, 0, ENHANCED_KEY), kKeyRight},
      {"Home", Key(VK_HOME, 0, ENHANCED_KEY), kKeyHome},
      {"End of the number pad without Num Lock", Key(VK_END, 0), kKeyEnd},
      {"Page Up", Key(VK_PRIOR, 0, ENHANCED_KEY), kKeySpecial},
      {"Alt+J", Key('J', L'j', LEFT_ALT_PRESSED), kKeySpecial},
      {"Shift alone", Key(VK_SHIFT, 0, SHIFT_PRESSED), std::nullopt},
      {"Ctrl alone", Key(VK_CONTROL, 0, LEFT_CTRL_PRESSED), std::nullopt},
      {"Caps Lock", Key(VK_CAPITAL, 0, CAPSLOCK_ON), std::nullopt},
      {"release of a letter", Key('J', L'j', 0, false), std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(TranslateKeyRecord(c.record), c.key) << c.name;
}

// Alt + 0196 on the number pad types Ä: the digits go by without a key, and the character comes
// with the release of Alt.
TEST(WindowsKeyTranslationTest, AltWithNumberPadDigitsTypesTheCharacterAtTheRelease) {
  EXPECT_EQ(TranslateKeyRecord(Key(VK_MENU, 0, LEFT_ALT_PRESSED)), std::nullopt);
  // The digits spell 0196, which is 0xC4, the code of Ä. Each record must yield nothing, or the
  // digits would show up as keys ahead of the character.
  for (WORD digit : {VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD9, VK_NUMPAD6}) {
    EXPECT_EQ(TranslateKeyRecord(Key(digit, 0, LEFT_ALT_PRESSED | NUMLOCK_ON)), std::nullopt);
  }
  // Without Num Lock the pad's 1 is End, but no enhanced key.
  EXPECT_EQ(TranslateKeyRecord(Key(VK_END, 0, LEFT_ALT_PRESSED)), std::nullopt);
  // Only `ENHANCED_KEY` differs from the record before: this is the separate End key, which cannot
  // be a digit of an Alt code.
  EXPECT_EQ(TranslateKeyRecord(Key(VK_END, 0, LEFT_ALT_PRESSED | ENHANCED_KEY)), kKeySpecial);
  // A release that does give a key: it carries U+00C4, which is 0x8E in CP437.
  EXPECT_EQ(TranslateKeyRecord(Key(VK_MENU, L'\u00c4', 0, false)), 0x8E);
  // Alt let go without a composed character has character 0 and gives no key.
  EXPECT_EQ(TranslateKeyRecord(Key(VK_MENU, 0, 0, false)), std::nullopt);
}

TEST(WindowsKeyTranslationTest, OtherRecordsAndSurrogatePairs) {
  INPUT_RECORD mouse{};
  mouse.EventType = MOUSE_EVENT;
  INPUT_RECORD focus{};
  focus.EventType = FOCUS_EVENT;
  INPUT_RECORD window{};
  window.EventType = WINDOW_BUFFER_SIZE_EVENT;
  for (const INPUT_RECORD& record : {mouse, focus, window}) {
    EXPECT_EQ(TranslateKeyRecord(record), std::nullopt) << record.EventType;
  }
  // U+1F600 comes as two records: one key, which CP437 cannot show.
  EXPECT_EQ(TranslateKeyRecord(Key(0, 0xD83D)), kKeySpecial);
  // The low half must yield nothing, or one typed character would count as two keys.
  EXPECT_EQ(TranslateKeyRecord(Key(0, 0xDE00)), std::nullopt);
}

}  // namespace
}  // namespace wibo::testing
