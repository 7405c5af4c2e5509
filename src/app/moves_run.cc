// A run with a moves file: the file loaded and checked before anything changes, the check alone
// (--check) and the template of the next run (--moves-template).
#include "app/moves_run.h"

#include "app/command_line.h"
#include "app/game_access.h"
#include "app/start_screen.h"
#include "app/state_files.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "evaluation/moves_template.h"
#include "mail/address_check.h"
#include "state/file_helpers.h"
#include "state/game_files.h"
#include "state/game_name.h"
#include "state/moves_file.h"
#include "state/player_file.h"
#include "state/report_archive.h"
#include "state/tournament_file.h"
#include "state/transaction.h"

namespace wibo {
namespace {

/// Paths come as the system spells them (UTF-8 here); the console shows CP437.
std::string Shown(const SystemText& path) { return "\"" + Utf8ToCp437(path.bytes()) + "\""; }

// A newcomer's address is read by the mail library; a build without it takes none.
AddressCheck NewcomerAddressCheck() {
  if (!MailLibraryBuilt()) return nullptr;
  return [](std::string_view typed) { return CheckedMailAddress(typed); };
}

[[noreturn]] void RefuseMovesFile(Console& console, const SystemText& path,
                                  const std::vector<std::string>& errors) {
  WriteLine(console, "");
  WriteLines(console, WrapText(" Die Zugdatei " + Shown(path) + " hat Fehler:"));
  // A long error goes on indented, so that it is seen whose continuation a line is.
  for (const std::string& error : errors) WriteMessage(console, error, "   ");
  WriteLine(console, " Es wurde nichts geändert."_cp437);
  throw OrderlyEnd(kFatalExitCode);
}

}  // namespace

LoadedMoves LoadMovesFile(const Game& game, Console& console, SystemFiles plainFiles,
                          const SystemText& path) {
  std::optional<std::string> bytes = plainFiles.ReadAll(path);
  if (!bytes) RefuseMovesFile(console, path, {" Die Datei gibt es nicht."});
  MovesCheck check = CheckMoves(game, ParseMovesFile(*bytes), NewcomerAddressCheck());
  if (!check.errors.empty()) RefuseMovesFile(console, path, check.errors);
  return {*std::move(bytes), std::move(check.moves)};
}

void ShowMovesFileAccepted(Console& console, const SystemText& path, const CheckedMoves& moves) {
  WriteLines(
      console,
      WrapText(" Die Zugdatei " + Shown(path) + " ist in Ordnung: " +
               FormatInt(static_cast<long long>(moves.players.size())) + " Züge, "_cp437 +
               FormatInt(static_cast<long long>(moves.newcomers.size())) + " neue Spieler."));
}

namespace {

// Where the game stands for a command that only reads it.
enum class GameToRead {
  kReadable,
  kMissing,          // neither state file: no game of this name here
  kOneFileMissing,   // the commands of a game with one state file end alike
  kChangeBrokenOff,  // a journal that only a start of the game may finish
};

// `there` gets which of the state files are there.
GameToRead FindGameToRead(const GameState& state, FileSystem& files, StateFilesThere& there) {
  there = LookForStateFiles(state, files);
  if (there.Neither()) return GameToRead::kMissing;
  if (!there.Both()) return GameToRead::kOneFileMissing;
  if (EntryExists(files, GameFileName(state.fileBaseName, kJournalExtension))) {
    return GameToRead::kChangeBrokenOff;
  }
  return GameToRead::kReadable;
}

}  // namespace

std::unique_ptr<FileLock> LoadGameToRead(Game& game, Console& console, FileSystem& files,
                                         const std::optional<std::string>& gameName) {
  GameState& state = game.state;
  ShowBanner(console);
  AskGameName(state, console, gameName);
  TakeSpellingOfGameFiles(state, console, files);
  std::unique_ptr<FileLock> lock = LockWithoutChange(state, console, files);
  StateFilesThere there;
  switch (FindGameToRead(state, files, there)) {
    case GameToRead::kMissing:
      RefuseMissingGame(state, console);
    case GameToRead::kOneFileMissing:
      RefuseMissingStateFile(state, console, there.MissingExtension());
    case GameToRead::kChangeBrokenOff:
      ShowChangeBrokenOff(state, console);
      throw OrderlyEnd(kFatalExitCode);
    case GameToRead::kReadable:
      break;
  }
  if (state.gameName.size() > kFileBaseNameLength) ShowOpenedFiles(state, console);
  RefuseUnreadableStateFiles(state, files);
  // What would stop the run's save stops the run before its first question: the check says so.
  RefuseUnsavableGame(files, state.fileBaseName);
  RefuseUnusableArchive(files, state.fileBaseName, PlayerFileName(state));
  LoadStateFiles(game, console, files);
  return lock;
}

void CheckMovesFileOnly(Game& game, Console& console, FileSystem& files, SystemFiles plainFiles,
                        const std::optional<std::string>& gameName, const SystemText& path) {
  const std::unique_ptr<FileLock> lock = LoadGameToRead(game, console, files, gameName);
  const LoadedMoves moves = LoadMovesFile(game, console, plainFiles, path);
  ShowMovesFileAccepted(console, path, moves.moves);
}

int RunMovesTemplate(Console& console, FileSystem& files, SystemFiles plainFiles,
                     const std::string& gameName, const std::optional<SystemText>& outputFile,
                     Utf8Text& text, bool* made) {
  if (made != nullptr) *made = false;
  auto game = std::make_unique<Game>();
  InitGameState(*game);
  GameState& state = game->state;
  try {
    AskGameName(state, console, gameName);
    TakeSpellingOfGameFiles(state, console, files);
    StateFilesThere there;
    switch (FindGameToRead(state, files, there)) {
      case GameToRead::kMissing:
        RefuseMissingGame(state, console);
      case GameToRead::kOneFileMissing:
        // Nobody is asked for the Return here: the template reads nothing.
        ShowMissingStateFile(state, console, there.MissingExtension());
        return 0;
      case GameToRead::kChangeBrokenOff:
        ShowChangeBrokenOff(state, console);
        return kFatalExitCode;
      case GameToRead::kReadable:
        break;
    }
    LoadTournamentFile(state, console, files);
    LoadPlayerFile(*game, console, files);
    const Utf8Text moves = MovesTemplate(*game);
    if (!outputFile) {
      text = moves;
      if (made != nullptr) *made = true;
      return 0;
    }
    if (plainFiles.HasEntry(*outputFile)) {
      WriteLines(console,
                 WrapText(" Die Datei " + Shown(*outputFile) +
                          " gibt es schon; die Vorlage wird nicht darüber geschrieben."_cp437));
      return kFatalExitCode;
    }
    std::unique_ptr<WritableFile> file =
        plainFiles.Create(*outputFile, NewFileAccess::Kind::kAsUmask);
    file->Write(moves.bytes());
    file->Close();
    if (made != nullptr) *made = true;
    return 0;
  } catch (const OrderlyEnd& end) {
    return end.exitCode() == 0 ? kFatalExitCode : end.exitCode();
  } catch (const FatalError& error) {
    WriteMessage(console, error.text());
    return kFatalExitCode;
  }
}

}  // namespace wibo
