// The checks of what a state file's parser loaded, shared by the tests and the fuzzers.
#pragma once

#include <string>
#include <string_view>

#include "state/game.h"

namespace wibo::testing {

/// How a state file's bytes fared in its parser.
enum class ParseOutcome { kLoaded, kFatalError, kOrderlyEnd };

/// The first value of a loaded tournament file that the engine and the reports cannot work
/// with, described in a few words; empty when every field is usable.
std::string CheckLoadedTournament(const GameState& state);

/// The same for a loaded player table.
std::string CheckLoadedPlayers(const PlayerTable& table);

/// Feeds `contents` to the tournament file's parser. `problem` receives what is wrong with the
/// outcome: a loaded state that fails CheckLoadedTournament, or a fatal error that does not
/// name the file. Any other exception escapes.
ParseOutcome ParseTournamentForCheck(std::string_view contents, std::string& problem);

/// The same for the player file's parser.
ParseOutcome ParsePlayersForCheck(std::string_view contents, std::string& problem);

}  // namespace wibo::testing
