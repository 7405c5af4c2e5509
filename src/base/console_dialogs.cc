// Questions, numbers, texts and notices, built from the console's keys, lines and cursor.
#include "base/console_dialogs.h"

#include <cctype>
#include <charconv>
#include <string>

namespace wibo {
namespace {

// Builds dialogues from single console operations: place the cursor, write a prompt, wait for an
// acceptable answer, blank the row. Yes/no questions and number entry both take their keys from
// one filtering loop. Nothing but the screen and its cursor carries over between calls, so number
// entry starts wherever the caller left the cursor.
constexpr Cp437Literal kContinuePrompt = " ...weiter mit <Return>"_cp437;
constexpr Cp437Literal kYesNoSuffix = " (J/N) ? "_cp437;
constexpr Cp437Literal kEraseCharacter = "\b \b"_cp437;

}  // namespace

void MoveCursor(Console& console, int column, int row) { console.SetCursor(column, row); }

void ClearScreen(Console& console) { console.Clear(); }

void Beep(Console& console) { console.Write("\a"); }

void WriteLine(Console& console, Cp437View text) {
  console.Write(text);
  console.Write("\n");
}

void ClearPromptRow(Console& console) {
  MoveCursor(console, 0, kPromptRow);
  console.Write(std::string(kScreenColumns, ' '));
  MoveCursor(console, 0, kPromptRow);
}

std::optional<int> ParseTypedNumber(std::string_view text, int minimum, int maximum) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  // from_chars stops at the first character that is no digit, so "12a" parses as 12 and only the
  // check of `end` rejects it. A leading '+' or a value too large for int fails as well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (value < minimum || value > maximum) return {};
  return value;
}

void ShowNotice(Console& console, Cp437View notice) {
  MoveCursor(console, 0, kPromptRow);
  console.Write(notice);
  console.ReadLine();
  ClearPromptRow(console);
}

void ClearRow(Console& console, int row) {
  MoveCursor(console, 0, row);
  console.Write(std::string(kScreenColumns - 1, ' '));
  MoveCursor(console, 0, row);
}

void ShowContinuePrompt(Console& console) {
  MoveCursor(console, 0, kPromptRow);
  console.Write(kContinuePrompt);
}

void WaitForReturn(Console& console) {
  ShowContinuePrompt(console);
  console.ReadLine();
}

void PassContinuePrompt(Console& console) {
  ShowContinuePrompt(console);
  console.Write("\n");
}

int ReadKeyFrom(Console& console, std::string_view allowed) {
  for (;;) {
    int key = console.ReadKey();
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    // Codes from 0x100 up are kept out before the cast, which would cut them down to an unrelated
    // byte.
    if (key < 0x100 && allowed.find(static_cast<char>(key)) != std::string_view::npos) return key;
    Beep(console);
  }
}

bool AskYesNo(Console& console, Cp437View question) {
  return AskYesNo(console, question, [&] { return ReadKeyFrom(console, "JN") == 'J'; });
}

bool AskYesNo(Console& console, Cp437View question, const std::function<bool()>& answer) {
  MoveCursor(console, 0, kPromptRow);
  std::string prompt(question.bytes());
  prompt += kYesNoSuffix;
  console.Write(prompt);
  const bool yes = answer();
  MoveCursor(console, 0, kPromptRow);
  // CP437 has one byte per character, so the prompt's byte count is also the columns to blank.
  console.Write(std::string(prompt.size(), ' '));
  return yes;
}

void ReadNumber(Console& console, int16_t& result, int minimum, int maximum) {
  // Two literals, because "\x1b" directly followed by digits would read them as part of the
  // escape.
  static const std::string kNumberKeys = std::string("\b\r\x1b") + "0123456789";
  long value = 0;
  // Counts the characters echoed, not the value's digits: with minimum 0, "00" needs two erasures.
  int digits = 0;
  for (;;) {
    const int key = ReadKeyFrom(console, kNumberKeys);
    if (key == kKeyBackspace) {
      if (digits == 0) {
        Beep(console);
        continue;
      }
      --digits;
      // Dropping the last digit returns to a value that already passed the bounds check.
      value /= 10;
      console.Write(kEraseCharacter);
    } else if (key == kKeyReturn) {
      if (digits == 0) {
        Beep(console);
        continue;
      }
      break;
    } else if (key == kKeyEscape) {
      value = 0;
      for (; digits > 0; --digits) console.Write(kEraseCharacter);
    } else {
      const long candidate = value * 10 + (key - '0');
      // Checked at every digit: in 1..18, a 9 after 1 makes 19 and is refused, the 1 stays, and 8
      // then gives 18.
      if (candidate < minimum || candidate > maximum) {
        Beep(console);
        continue;
      }
      value = candidate;
      ++digits;
      console.Write(std::string(1, static_cast<char>(key)));
    }
  }
  result = static_cast<int16_t>(value);
}

std::string ReadText(Console& console, std::size_t maxLength) {
  return console.ReadLine(maxLength);
}

}  // namespace wibo
