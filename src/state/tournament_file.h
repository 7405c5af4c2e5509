// The tournament file (NAME.TUR): the tournament, the next one and the settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/game.h"
#include "state/transaction.h"

namespace wibo {

/// The values the tournament file holds, line by line. Text fields hold CP437 bytes.
struct TournamentValues {
  std::string masterName;
  int16_t tournamentNo = 0;
  std::string tournamentName;
  HoleBases holeBases;  ///< Those of the tournament the file announces.
  GameSettings settings;
};

/// fileBaseName + ".TUR".
std::string TournamentFileName(const GameState& state);

/// The values held by the tournament file's bytes; `fileName` names the file in errors. A switch
/// line that begins with neither j nor n is a SwitchLineError; a broken number or a value the
/// program cannot work with is a StateFileError naming the file and the line.
TournamentValues ParseTournamentFile(std::string_view contents, const std::string& fileName);

/// Puts loaded values into the state; the hole lengths start at the bases.
void ApplyTournamentValues(const TournamentValues& values, GameState& state);

/// The file's 20 lines.
std::string FormatTournamentFile(const TournamentValues& values);

/// Stages TournamentFileName, with the state's nextHoleBases as the bases; it replaces the old
/// one when the transaction commits.
void SaveTournamentFile(const GameState& state, Transaction& transaction);

}  // namespace wibo
