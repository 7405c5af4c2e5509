#include "app/game_access.h"

#include "app/command_line.h"
#include "app/start_screen.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/run_end.h"
#include "state/file_helpers.h"
#include "state/game_files.h"
#include "state/transaction.h"

namespace wibo {

std::unique_ptr<FileLock> LockExistingGame(const GameState& state, Console& console,
                                           FileSystem& files) {
  for (std::string_view extension :
       {kPlayerFileExtension, kTournamentFileExtension, kJournalExtension, kLockExtension}) {
    if (FileExists(files, GameFileName(state.fileBaseName, extension))) {
      return LockGame(state, console, files);
    }
  }
  return nullptr;
}

std::unique_ptr<FileLock> LockGame(const GameState& state, Console& console, FileSystem& files) {
  std::unique_ptr<FileLock> lock = files.TryLock(GameFileName(state.fileBaseName, kLockExtension));
  if (lock) return lock;
  WriteLine(console, " Die Partie \"" + state.gameName +
                         "\" wird gerade von einem anderen Lauf ausgewertet.");
  WriteLine(console, " Das Programm wird abgebrochen.");
  throw OrderlyEnd(kGameBusyExitCode);
}

void FinishInterruptedChange(const GameState& state, Console& console, FileSystem& files) {
  switch (RecoverInterruptedChange(files, state.fileBaseName)) {
    case InterruptedChange::kNone:
      return;
    case InterruptedChange::kSaveFinished:
      WriteLine(console,
                Cp437(" Das unterbrochene Speichern des letzten Laufs wurde abgeschlossen."));
      return;
    case InterruptedChange::kUndoFinished:
      WriteLine(console,
                Cp437(" Das unterbrochene Zurückholen des vorigen Stands wurde abgeschlossen."));
      return;
  }
}

std::unique_ptr<FileLock> OpenGame(GameState& state, Console& console, FileSystem& files,
                                   const std::optional<std::string>& gameName) {
  ShowBanner(console);
  AskGameName(state, console, gameName);
  FindGameFiles(state, console, files);
  std::unique_ptr<FileLock> lock = LockExistingGame(state, console, files);
  if (lock) FinishInterruptedChange(state, console, files);
  return lock;
}

}  // namespace wibo
