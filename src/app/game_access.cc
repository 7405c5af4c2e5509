// Locking a game, finishing a change a crash broke off, and refusing a game that cannot be
// opened, each with its message on the console.
#include "app/game_access.h"

#include "app/command_line.h"
#include "app/start_screen.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "state/change_checks.h"
#include "state/file_helpers.h"
#include "state/game_files.h"
#include "state/player_file.h"
#include "state/recovery.h"
#include "state/tournament_file.h"

namespace wibo {
namespace {

[[noreturn]] void RefuseBusyGame(const GameState& state, Console& console) {
  WriteMessage(console, " Die Partie \"" + state.gameName +
                            "\" wird gerade von einem anderen Lauf ausgewertet.");
  WriteLine(console, " Das Programm wird abgebrochen.");
  throw OrderlyEnd(kGameBusyExitCode);
}

}  // namespace

std::unique_ptr<FileLock> LockExistingGame(const GameState& state, Console& console,
                                           FileSystem& files) {
  const auto exists = [&](std::string_view extension) {
    return EntryExists(files, GameFileName(state.fileBaseName, extension));
  };
  // A start that is refused for a missing state file leaves no lock file behind; a journal or
  // a lock file of an earlier run means a change may be under way.
  if (LookForStateFiles(state, files).Both() || exists(kJournalExtension) ||
      exists(kLockExtension)) {
    return LockGame(state, console, files);
  }
  return nullptr;
}

std::unique_ptr<FileLock> LockGame(const GameState& state, Console& console, FileSystem& files) {
  const std::string lockName = GameFileName(state.fileBaseName, kLockExtension);
  // A lock file that another user could have put there is not the game's: he could hold it.
  RefusePlantedEntry(files, lockName, PlayerFileName(state));
  // Game masters who share the game through its group share its lock; nobody else may open it.
  std::unique_ptr<FileLock> lock = files.TryLock(lockName, PlayerFileName(state));
  if (lock) return lock;
  RefuseBusyGame(state, console);
}

std::unique_ptr<FileLock> LockWithoutChange(const GameState& state, Console& console,
                                            FileSystem& files) {
  const std::string lockName = GameFileName(state.fileBaseName, kLockExtension);
  if (!files.HasEntry(lockName)) return nullptr;
  // Locking replaces a link there by a file of its own: the link stays, and the game is read
  // without the lock.
  if (IsSymbolicLink(files, lockName)) return nullptr;
  std::unique_ptr<FileLock> lock = files.TryLock(lockName, std::nullopt);
  if (!lock) RefuseBusyGame(state, console);
  return lock;
}

void ShowMissingStateFile(const GameState& state, Console& console, std::string_view extension) {
  // The typed name may be longer than the files' names, or spelled otherwise on disk: the
  // message names the file that was looked for too.
  WriteMessage(console,
               " Datei \"" + GameFileName(state.gameName, extension) + "\" nicht gefunden!");
  WriteLine(console,
            " Gesucht wurde die Datei \"" + GameFileName(state.fileBaseName, extension) + "\".");
  console.Write(" Das Programm wird abgebrochen.");
}

void RefuseUnreadableStateFiles(const GameState& state, FileSystem& files) {
  for (const std::string& name : {PlayerFileName(state), TournamentFileName(state)}) {
    // Reading it throws the system's reason.
    if (!files.CanRead(name)) files.ReadAll(name);
  }
}

void RefuseMissingGame(const GameState& state, Console& console) {
  WriteLines(console, WrapText(" Die Partie \"" + state.gameName + "\" gibt es hier nicht."_cp437));
  throw OrderlyEnd(kFatalExitCode);
}

void ShowOpenedFiles(const GameState& state, Console& console) {
  WriteLine(console, " Geöffnet werden die Dateien \""_cp437 + PlayerFileName(state) + "\" und \"" +
                         TournamentFileName(state) + "\".");
}

void RefuseMissingStateFile(const GameState& state, Console& console, std::string_view extension) {
  ShowMissingStateFile(state, console, extension);
  console.ReadLine();
  throw OrderlyEnd(0);
}

std::string_view StateFilesThere::MissingExtension() const {
  return playerFile ? kTournamentFileExtension : kPlayerFileExtension;
}

StateFilesThere LookForStateFiles(const GameState& state, FileSystem& files) {
  return {.playerFile = EntryExists(files, PlayerFileName(state)),
          .tournamentFile = EntryExists(files, TournamentFileName(state))};
}

void RefuseOneStateFile(const GameState& state, Console& console, const StateFilesThere& there) {
  if (!there.Both() && !there.Neither()) {
    RefuseMissingStateFile(state, console, there.MissingExtension());
  }
}

void FinishInterruptedChange(const GameState& state, Console& console, FileSystem& files) {
  switch (RecoverInterruptedChange(files, state.fileBaseName)) {
    case InterruptedChange::kNone:
      return;
    case InterruptedChange::kSaveFinished:
      WriteLine(console,
                " Das unterbrochene Speichern des letzten Laufs wurde abgeschlossen."_cp437);
      return;
    case InterruptedChange::kUndoFinished:
      WriteLine(console,
                " Das unterbrochene Zurückholen des vorigen Stands wurde abgeschlossen."_cp437);
      return;
  }
}

std::unique_ptr<FileLock> OpenGame(GameState& state, Console& console, FileSystem& files,
                                   const std::optional<std::string>& gameName) {
  ShowBanner(console);
  AskGameName(state, console, gameName);
  TakeSpellingOfGameFiles(state, console, files);
  std::unique_ptr<FileLock> lock = LockExistingGame(state, console, files);
  if (lock) FinishInterruptedChange(state, console, files);
  return lock;
}

void ShowChangeBrokenOff(const GameState& state, Console& console) {
  // Two lines: with the command and a game's name the sentence is wider than the screen.
  WriteLine(console, " Das Speichern des letzten Laufs wurde unterbrochen;");
  WriteLines(console,
             WrapText(" \"wibo " + CommandLineName(state.gameName) + "\" schließt es ab."_cp437));
}

}  // namespace wibo
