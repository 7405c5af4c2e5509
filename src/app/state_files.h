// The game's files as a run loads and saves them, with what the console shows meanwhile.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/console.h"
#include "report/report_file.h"
#include "state/dice_files.h"
#include "state/file_system.h"
#include "state/game.h"
#include "state/kept_dice.h"
#include "state/season_data.h"

namespace wibo {

/// The contents of an existing file. A missing one writes an empty line, " FILE " + name +
/// " NOT FOUND!" and " PROGRAM TERMINATED", waits for Return and ends the run with exit code 0.
std::string OpenForReading(FileSystem& files, Console& console, const std::string& name);

/// Reads the tournament file into the state, with its console lines. A bad switch line writes
/// " Eingabefehler bei j/n-Wert" and ends the run with exit code 0; a broken file is a fatal
/// error naming file and line. Returns the file's contents as read.
std::string LoadTournamentFile(GameState& state, Console& console, FileSystem& files);

/// Reads the player file into the game's table, with its console lines and one "." per record
/// read; a broken file is a fatal error naming file and line, after the dots of the records
/// before it. Returns the file's contents as read.
std::string LoadPlayerFile(Game& game, Console& console, FileSystem& files);

/// Both state files, the tournament file first, with their console lines, and the address file
/// when the game has one (LoadAddressFile); their contents as loaded go to Game::loadedFiles,
/// which the save requires unchanged.
void LoadStateFiles(Game& game, Console& console, FileSystem& files);

/// The dice kept for this tournament (FindKeptDice): those of a run broken off before its save,
/// or those of the run an undo took back, with the line that says which are used. Dice of a
/// broken-off run of another tournament or game are ignored with a notice, those of the last
/// run's generation silently. A damaged dice file, a link or one of another user is a fatal
/// error. `tournamentFile` is the tournament file as loaded.
std::optional<FoundDice> LoadKeptDice(const GameState& state, Console& console, FileSystem& files,
                                      std::string_view tournamentFile);

/// True when the run of `found` leaves the dice file of a broken-off run as it is: its dice come
/// whole from the run taken back (NAME.WRF), so it writes none of its own, and a dice file of a
/// broken-off run beside them is another tournament's, kept for that tournament's next run.
bool LeavesPendingDice(const std::optional<FoundDice>& found);

/// What must still hold when the state files are saved, or nothing is.
struct SaveConditions {
  /// The game's lock, which must still be in place.
  FileLock* lock = nullptr;
  /// A new game's: none of its state files may exist yet. Otherwise the files of
  /// Game::loadedFiles must be unchanged.
  bool newGame = false;
  /// A run's reports to keep in the game's archive (its text report in UTF-8 and its HTML
  /// page), with the number of the tournament they report.
  const ReportFile* archivedText = nullptr;
  const ReportFile* archivedHtml = nullptr;
  int archivedTournamentNo = 0;
  /// The run's results of that tournament, kept as its data file beside the reports; the
  /// season's index and the players' pages are written with them, where they changed.
  const TournamentResults* archivedResults = nullptr;
  /// A run's dice (FormatKeptDice), saved as NAME.WRF; the dice written at its roll go.
  const std::string* dice = nullptr;
  /// The run wrote no dice at its roll (it used those kept whole in a file): a dice file of a
  /// broken-off run of another tournament stays for that tournament's next run.
  bool leavePendingDice = false;
};

/// Saves the player file (one "." per record on the console), the tournament file, the address
/// file (StageAddressFile), the `reports` and the moves file the run was evaluated from (as
/// NAME.ZUG, when there is one) in one transaction: all are replaced, or on a failure none. Once
/// this returns the run counts as saved. When `conditions` no longer hold, nothing is saved
/// (FatalError).
void SaveStateFiles(const Game& game, Console& console, FileSystem& files,
                    std::initializer_list<const ReportFile*> reports,
                    const SaveConditions& conditions = {},
                    const std::optional<std::string>& movesFile = std::nullopt);

}  // namespace wibo
