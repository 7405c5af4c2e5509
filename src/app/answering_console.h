#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"
#include "evaluation/moves_answers.h"

namespace wibo {

/// A console that answers the dialogue's reads from a list, as if they were typed, and passes
/// everything else to the real console: the writes, and every read once the list is used up.
/// A served line is echoed as a typed one is. Before an answer that closes a player's screen it
/// pauses briefly where a game master watches, so that each screen can be seen: kShortPause
/// each, but all the screens of the answers together no longer than kAnsweredScreensPause.
/// However many players a moves run has, its screens pass in this time at most.
inline constexpr std::chrono::milliseconds kAnsweredScreensPause{2000};

class AnsweringConsole : public Console {
 public:
  explicit AnsweringConsole(Console& console) : console_(console) {}

  /// Adds answers behind those still waiting.
  void Serve(const std::vector<DialogueAnswer>& answers);
  void ServeLine(std::string line);
  bool AllServed() const { return answers_.empty(); }

  void Write(std::string_view text) override { console_.Write(text); }
  void SetCursor(int column, int row) override { console_.SetCursor(column, row); }
  void Clear() override { console_.Clear(); }
  int ReadKey() override;
  using Console::ReadLine;
  std::string ReadLine(std::size_t maxLength) override;
  using Console::ShortPause;
  void ShortPause(std::chrono::milliseconds length) override { console_.ShortPause(length); }
  bool TypedAtTerminal() const override { return console_.TypedAtTerminal(); }
  bool ShowsProgress() const override { return console_.ShowsProgress(); }
  void RunSaved() override { console_.RunSaved(); }

 private:
  /// The next answer, which must be of `kind`: the dialogue asks what the list expects.
  DialogueAnswer Next(DialogueAnswer::Kind kind);

  Console& console_;
  std::deque<DialogueAnswer> answers_;
  /// The screens that the answers served so far close.
  int screens_ = 0;
};

}  // namespace wibo
