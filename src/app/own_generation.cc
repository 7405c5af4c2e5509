// Opening a game for a change between runs and saving that change as a generation of its own.
#include "app/own_generation.h"

#include "app/game_access.h"
#include "app/state_files.h"
#include "base/console_dialogs.h"
#include "base/run_end.h"
#include "state/address_file.h"
#include "state/file_helpers.h"
#include "state/game_files.h"
#include "state/player_file.h"
#include "state/tournament_file.h"
#include "state/transaction.h"

namespace wibo {

// Frames a change between runs: one function opens and loads the game, the other saves it as a new
// generation. The caller keeps the returned lock and hands it to the save, which also compares the
// files with the bytes kept in game.loadedFiles at loading.
std::unique_ptr<FileLock> OpenGameForChange(Game& game, Console& console, FileSystem& files,
                                            const std::optional<std::string>& gameName) {
  GameState& state = game.state;
  std::unique_ptr<FileLock> lock = OpenGame(state, console, files, gameName);
  const StateFilesThere there = LookForStateFiles(state, files);
  if (there.Neither()) RefuseMissingGame(state, console);
  RefuseOneStateFile(state, console, there);
  // OpenGame may come back without a lock; one is then taken here, after the refusals for missing
  // state files and before anything is loaded.
  if (!lock) lock = LockGame(state, console, files);
  RefuseUnreadableStateFiles(state, files);
  RefuseUnsavableGame(files, state.fileBaseName);
  LoadStateFiles(game, console, files);
  return lock;
}

void SaveAsOwnGeneration(const Game& game, FileSystem& files, FileLock& lock) {
  const GameState& state = game.state;
  Transaction transaction(files, state.fileBaseName);
  transaction.RequireLock(lock);
  for (const auto& [name, contents] : game.loadedFiles)
    transaction.RequireUnchanged(name, contents);
  transaction.Stage(PlayerFileName(state), FormatPlayerFile(game.table));
  // The values come from the loaded bytes, not from the state, so only the settings can differ
  // from the file as it was. This relies on the tournament file being the first entry of
  // loadedFiles, which must not be empty.
  TournamentValues values =
      ParseTournamentFile(game.loadedFiles.front().second, TournamentFileName(state));
  values.settings = state.settings;
  transaction.Stage(TournamentFileName(state), FormatTournamentFile(values));
  StageAddressFile(game, files, transaction);
  for (std::string_view extension : kGenerationExtensions) {
    // These three are handled above; staging them from disk here would bring back their old
    // contents.
    if (extension == kPlayerFileExtension || extension == kTournamentFileExtension ||
        extension == kAddressFileExtension) {
      continue;
    }
    const std::string name = GameFileName(state.fileBaseName, extension);
    if (!EntryExists(files, name)) continue;
    // Unchanged, but copied all the same: the generation before is then the one of the last run.
    if (std::optional<std::string> contents = files.ReadAll(name)) {
      transaction.Stage(name, *contents);
    }
  }
  transaction.Commit();
}

}  // namespace wibo
