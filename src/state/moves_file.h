// The reading of a moves file: its lines as the moves, newcomers and texts they give.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cp437_text.h"
#include "state/game.h"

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
  /// The move as written, its tabs as blanks.
  std::string text;
  /// Why the move behind the ":" cannot be read; its player is still named by the line.
  std::optional<std::string> error;
  /// The key holds a character a name cannot have (`error` says which): `name` is then the key
  /// with its tabs as blanks, only to tell whose line it is.
  bool keyFault = false;
};

/// "Neu: Name: values" or "Neu: Name <address>: values": a player who joins with this tournament.
struct NewcomerLine {
  int line = 0;
  /// The name as given, blanks trimmed (CP437).
  std::string name;
  /// The name held blanks only before it was trimmed.
  bool blanksOnly = false;
  /// "Neu: Name <anna@example.org>: ...": what stood between the "<" and ">" at the end of the
  /// name, which held an "@" (UTF-8, unchecked); empty without. Not part of `name`.
  std::string address;
  std::vector<int> values;
};

/// A line the reader could not take, with the German reason.
struct MovesFileError {
  int line = 0;
  std::string message;
};

/// What a moves file gives, as written (CP437): nothing checked against a game yet.
struct MovesFile {
  /// "Turnier: N": the tournament the moves are for, and its line.
  std::optional<int> tournamentNo;
  int tournamentLine = 0;
  std::optional<std::string> deadline;
  std::optional<std::string> nextTournamentName;
  std::vector<MoveLine> moves;
  std::vector<NewcomerLine> newcomers;
  std::vector<MovesFileError> errors;
  /// The bytes fit no encoding: `errors` holds that fault alone, and no line was read.
  bool undecodable = false;
};

/// A value too large to be a club's, as a number that cannot be read whole is held.
constexpr int kValueOutOfReach = 99999;

/// The keys that open the moves file's lines other than a player's move, in CP437 as the reader
/// reads the decoded file (the template writes them as UTF-8); the reader also takes the next
/// tournament's key without its umlaut and as "Nächste".
inline constexpr std::string_view kTournamentKey = "Turnier:";
inline constexpr std::string_view kDeadlineKey = "ZAT:";
inline constexpr Cp437Literal kNextTournamentKey = "Nächstes Turnier:"_cp437;
inline constexpr std::string_view kNewcomerKey = "Neu:";

/// Reads a moves file in any encoding DecodeMovesFile knows. Blank lines and lines starting with
/// "#" are left out; every other line must be a move, a newcomer, the tournament ("Turnier:"),
/// the deadline ("ZAT:") or the next tournament's name ("Nächstes Turnier:"). Its text is held
/// to what the dialogue takes as typed: a control character (a tab only between the words of a
/// move), a character CP437 lacks or a ZAT or tournament name too long for its field is a fault
/// of its line, never cut or replaced.
MovesFile ParseMovesFile(std::string_view bytes);

/// The player's line that a template writes for a name; nothing when the name would not come
/// back from that line whole (it is then given by position).
std::optional<std::string> MoveLineKeyFor(std::string_view name);

/// " Der Zug "..." ist nicht lesbar (erwartet: ...)." for a move that is none of the forms.
std::string UnreadableMove(std::string_view move);

}  // namespace wibo
