#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wibo {

/// One player's line of a moves file ("Name: move" or "3.: move").
struct MoveLine {
  enum class Kind {
    kOpen,   ///< "?": not filled in yet.
    kNmr,    ///< "NMR": no move arrived.
    kSwaps,  ///< "-" or swaps such as "63>70": a move in swap mode.
    kSet,    ///< Six values: a move in set mode.
  };
  int line = 0;
  /// The player's name as given, blanks trimmed (CP437); empty when he is given by position.
  std::string name;
  /// The player's position in the evaluation order ("3.:"); 0 when he is given by name.
  int position = 0;
  Kind kind = Kind::kOpen;
  /// Old and new value of each swap, in the order given.
  std::vector<std::pair<int, int>> swaps;
  /// The values of a set.
  std::vector<int> values;
};

/// "Neu: Name: values": a player who joins with this tournament.
struct NewcomerLine {
  int line = 0;
  /// The name as given, blanks trimmed (CP437).
  std::string name;
  /// The name held blanks only before it was trimmed.
  bool blanksOnly = false;
  std::vector<int> values;
};

/// A line the reader could not take, with the German reason.
struct MovesFileError {
  int line = 0;
  std::string message;
};

/// What a moves file gives, as written (CP437): nothing checked against a game yet.
struct MovesFile {
  std::optional<std::string> deadline;
  std::optional<std::string> nextTournamentName;
  std::vector<MoveLine> moves;
  std::vector<NewcomerLine> newcomers;
  std::vector<MovesFileError> errors;
};

/// A value too large to be a club's, as a number that cannot be read whole is held.
constexpr int kValueOutOfReach = 99999;

/// Reads a moves file: UTF-8 or CP437, LF or CR LF. Blank lines and lines starting with "#" are
/// left out; every other line must be a move, a newcomer, the deadline ("ZAT:") or the next
/// tournament's name ("Nächstes Turnier:").
MovesFile ParseMovesFile(std::string_view bytes);

/// The player's line that a template writes for a name; nothing when the name would not come
/// back from that line whole (it is then given by position).
std::optional<std::string> MoveLineKeyFor(std::string_view name);

/// Blanks around `text` removed.
std::string_view TrimBlanks(std::string_view text);

}  // namespace wibo
