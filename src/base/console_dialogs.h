// The console's building blocks for dialogues: questions, numbers, texts and notices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/console.h"

namespace wibo {

/// The console operations every dialogue is built from. Positions are 0-based.
void MoveCursor(Console& console, int column, int row);
void ClearScreen(Console& console);
void Beep(Console& console);
/// Writes `text` and then a line end.
void WriteLine(Console& console, Cp437View text);

/// Blanks the whole prompt row (a notice and anything typed behind it); the cursor goes to the
/// row's start.
void ClearPromptRow(Console& console);

/// `notice` on the prompt row until the game master presses Return; then the row is blank again.
void ShowNotice(Console& console, Cp437View notice);

/// Blanks row `row` (all but its last column); the cursor goes to the row's start.
void ClearRow(Console& console, int row);

/// " ...weiter mit <Return>" on the prompt row, the cursor behind it.
void ShowContinuePrompt(Console& console);

/// ShowContinuePrompt, then a line is read and thrown away.
void WaitForReturn(Console& console);

/// WaitForReturn where nobody is waited for: the prompt, and the Return shown as if typed.
void PassContinuePrompt(Console& console);

/// Reads keys until one of `allowed` (after a-z is turned to upper case) arrives; beeps at every
/// other key. Returns the accepted key in upper case.
int ReadKeyFrom(Console& console, std::string_view allowed);

/// The question + " (J/N) ? " on the prompt row; J or N (not echoed); the prompt row is blanked
/// again. True for J.
bool AskYesNo(Console& console, Cp437View question);

/// AskYesNo answered by `answer` instead of a key: the question stands on the prompt row while
/// it is answered, then the row is blanked again.
bool AskYesNo(Console& console, Cp437View question, const std::function<bool()>& answer);

/// A number in minimum..maximum typed digit by digit at the cursor; every digit that would leave
/// the bounds is refused with a beep. Writes nothing at the end.
void ReadNumber(Console& console, int16_t& result, int minimum, int maximum);

/// The whole number a typed line holds (blanks around it allowed) when it lies in
/// minimum..maximum; nothing otherwise.
std::optional<int> ParseTypedNumber(std::string_view text, int minimum, int maximum);

/// A whole line of free text, kept up to `maxLength` characters; the rest is dropped
/// (Console::ReadLine).
std::string ReadText(Console& console, std::size_t maxLength);

}  // namespace wibo
