// Where the evaluation takes a run's moves from: the game master at the console, or a moves file.
#pragma once

#include <string>

#include "state/game.h"

namespace wibo {

/// The answers of a run's questions. The evaluation shows every screen and every question itself
/// and asks the source only for the answer, by what is asked (whose move, which swap, which
/// newcomer), never by the order of the questions. A source that answers without the game
/// master shows each answer as if it were typed.
class MoveSource {
 public:
  virtual ~MoveSource() = default;

  // The move of player `playerNo` of the table, asked on his screen.

  /// Whether his move is there; false is an NMR.
  virtual bool MovePresent(int playerNo) = 0;
  /// How many clubs he swaps, 0 to `allowed`.
  virtual int SwapCount(int playerNo, int allowed) = 0;
  /// Swap `k` (from 1): the value of the club he gives up, one of `clubs` (those he holds after
  /// the swaps before). The dialogue asks again on `promptRow` for a value he does not hold.
  virtual int SwapOldValue(int playerNo, int k, const Clubs& clubs, int promptRow) = 0;
  /// Swap `k`: the value of the club he takes instead.
  virtual int SwapNewValue(int playerNo, int k) = 0;
  /// In the game mode without swaps: the value at `position` (1 to 6) of his new set, as given;
  /// `held` is his club there before the move, which an NMR saving move keeps.
  virtual int SetValue(int playerNo, int position, int held) = 0;
  /// Whether his evaluation, now shown whole, stands; otherwise it is made again.
  virtual bool Accepted(int playerNo) = 0;

  // The newcomers; `k` counts them from 0.

  /// Whether newcomer k joins: for k = 0 whether any newcomer joins in this run, otherwise one
  /// more after newcomer k - 1.
  virtual bool NewcomerJoins(int k) = 0;
  /// Newcomer k's name. The dialogue asks again for a blank name, and for one that another
  /// player of `table` has unless the game master takes it all the same; `entered` is the
  /// newcomer's own record.
  virtual std::string NewcomerName(int k, const PlayerTable& table,
                                   const PlayerRecord& entered) = 0;
  /// Newcomer k's club at `position` (1 to 6), as given.
  virtual int NewcomerClub(int k, int position) = 0;
  /// Whether newcomer k's data, now shown, stand; otherwise they are entered again.
  virtual bool NewcomerAccepted(int k) = 0;
  /// Newcomer k's evaluation has been shown.
  virtual void NewcomerShown(int k) = 0;
  /// The notice that the table is full has been shown.
  virtual void TableFullShown() = 0;

  // The run's texts.

  /// The next ZAT, without its "ZAT: ".
  virtual std::string Deadline() = 0;
  /// The next tournament's name.
  virtual std::string NextTournamentName() = 0;
};

}  // namespace wibo
