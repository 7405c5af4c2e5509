// The player file (NAME.SPI): the table of players, read and written.
#pragma once

#include <string>
#include <string_view>

#include "base/run_end.h"
#include "state/game.h"
#include "state/transaction.h"

namespace wibo {

/// A player file the program cannot use; `recordsRead` records were complete before the fault.
class PlayerFileError : public StateFileError {
 public:
  PlayerFileError(const StateFileError& fault, int recordsRead)
      : StateFileError(fault), recordsRead_(recordsRead) {}
  int recordsRead() const { return recordsRead_; }

 private:
  int recordsRead_;
};

/// fileBaseName + ".SPI".
std::string PlayerFileName(const GameState& state);

/// The table held by the player file's bytes; `fileName` names the file in errors. Each
/// record's previousRankingPlace is its position in the file. A broken number, a missing or
/// broken block or a value the program cannot work with is a PlayerFileError naming the file and
/// the line.
PlayerTable ParsePlayerFile(std::string_view contents, const std::string& fileName);

/// In a swap mode game played by hand every player gets the move's swaps (`swapsPerMove` > 0)
/// added to his saved ones; a sum beyond 16 bits is a PlayerFileError naming the record's line,
/// so that the file is refused at load and not the run at that player. The loader asks only for
/// the games whose run forms that sum.
void CheckSavedSwapsRoom(const PlayerTable& table, int16_t swapsPerMove,
                         const std::string& fileName);
/// The first player (1 = the first record) whose saved swaps and `swapsPerMove` (> 0) sum to
/// more than 16 bits hold; 0 when there is none or no swaps are added.
int FirstPlayerWithoutSwapRoom(const PlayerTable& table, int16_t swapsPerMove);

/// The header and one block per record of the table.
std::string FormatPlayerFile(const PlayerTable& table);

/// Stages FormatPlayerFile of the game's table as PlayerFileName; it replaces the old one when
/// the transaction commits. A player count outside 0..100 is a fatal error.
void SavePlayerFile(const Game& game, Transaction& transaction);

}  // namespace wibo
