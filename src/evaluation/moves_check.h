// The check of a moves file's moves against the game, and the moves it gives the run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/game.h"
#include "state/moves_file.h"

namespace wibo {

/// One player's move as the dialogue takes it.
struct PlayerMove {
  /// False for an NMR.
  bool present = false;
  /// Swap mode: old and new value of each swap, in order.
  std::vector<std::pair<int, int>> swaps;
  /// Set mode: the six values as given.
  std::vector<int> set;
};

/// A newcomer as the dialogue enters him, with the address of his line ("Neu: Name <address>").
struct Newcomer {
  std::string name;
  std::vector<int> clubs;
  /// UTF-8, as the mail library reads it; empty without one.
  std::string address = {};
};

/// The moves of one run, checked against the game: every player of the table has one.
struct CheckedMoves {
  /// The move of players[i] at index i - 1, in table order.
  std::vector<PlayerMove> players;
  std::vector<Newcomer> newcomers;
  std::optional<std::string> deadline;
  std::optional<std::string> nextTournamentName;
};

/// One fault of the file with the line it is on, for a caller that tells whose line it is itself.
struct MovesFault {
  /// The line of the file; 0 for a fault of the whole file or a player missing.
  int line = 0;
  /// The message without the line's number and player (CP437).
  std::string message;
};

struct MovesCheck {
  CheckedMoves moves;
  /// Every fault of the file, one German line each (CP437), in the order of the file; empty
  /// when the moves can be evaluated.
  std::vector<std::string> errors;
  /// The same faults, each with its line apart.
  std::vector<MovesFault> faults;
};

/// The address of a typed mail address (UTF-8) when it is one (mail/address_check's
/// CheckedMailAddress); the mail layer gives it to the check from above.
using AddressCheck = std::function<std::optional<std::string>(std::string_view)>;

/// Checks a read moves file against the loaded game by the rules of the dialogue: every player
/// once, each move of the game's mode, swaps the player may make with clubs he holds at that
/// point, values in 1..350, newcomers with names that are new and fit, and the address of a
/// newcomer, which `checkAddress` must take (without one, a build without mail, none is taken).
MovesCheck CheckMoves(const Game& game, const MovesFile& file,
                      const AddressCheck& checkAddress = nullptr);

}  // namespace wibo
