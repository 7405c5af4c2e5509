// The moves of a checked moves file, handed to the evaluation as data and shown as if typed.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "base/console.h"
#include "evaluation/move_source.h"
#include "evaluation/moves_check.h"

namespace wibo {

/// However many players a moves run has, its screens pass in this time at most where a game
/// master watches: each pauses kShortPause, or its share of this.
inline constexpr std::chrono::milliseconds kAnsweredScreensPause{2000};

/// The screen as seen by a source that nobody types at: it shows an answer as if it had been
/// typed, and pauses where a game master watches. It reads no key.
class AnswerEcho {
 public:
  explicit AnswerEcho(Console& console) : console_(console) {}
  void Typed(Cp437View text) { console_.Write(text); }
  void PauseWhereWatched(std::chrono::milliseconds length) {
    if (console_.TypedAtTerminal()) console_.ShortPause(length);
  }

 private:
  Console& console_;
};

/// Answers every question of the evaluation from `moves`, checked against the game: each by
/// whose move and which part of it is asked, so no question can take another's answer. Only the
/// ZAT and the next tournament's name, when the file leaves them open, come from `open`.
class MovesFileSource : public MoveSource {
 public:
  MovesFileSource(const CheckedMoves& moves, AnswerEcho echo, MoveSource& open);

  bool MovePresent(int playerNo) override;
  int SwapCount(int playerNo, int allowed) override;
  int SwapOldValue(int playerNo, int k, const Clubs& clubs, int promptRow) override;
  int SwapNewValue(int playerNo, int k) override;
  int SetValue(int playerNo, int position, int held) override;
  bool Accepted(int playerNo) override;
  bool NewcomerJoins(int k) override;
  std::string NewcomerName(int k, const PlayerTable& table, const PlayerRecord& entered) override;
  int NewcomerClub(int k, int position) override;
  bool NewcomerAccepted(int k) override;
  void NewcomerShown(int k) override;
  void TableFullShown() override;
  std::string Deadline() override;
  std::string NextTournamentName() override;

 private:
  const PlayerMove& Move(int playerNo) const;
  const Newcomer& NewcomerAt(int k) const;
  int Typed(int value);
  std::string TypedLine(std::string line);

  const CheckedMoves& moves_;
  AnswerEcho echo_;
  MoveSource& open_;
  /// The pause before each screen is left: kShortPause, or less with many screens.
  std::chrono::milliseconds screenPause_;
};

}  // namespace wibo
