/*
 * Connects a moves file with a game in two directions: one checks a given file against the loaded
 * game and hands back its moves, the other loads a game and produces the template for such a file.
 * The user's own files go through plainFiles, the game's through files. A refused moves file ends
 * the run by OrderlyEnd, whereas RunMovesTemplate turns OrderlyEnd and FatalError into an exit
 * code.
 */
#include "app/moves_run.h"

#include "app/start_screen.h"
#include "app/state_files.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "evaluation/moves_template.h"
#include "state/file_helpers.h"
#include "state/game_files.h"
#include "state/moves_file.h"
#include "state/player_file.h"
#include "state/tournament_file.h"

namespace wibo {
namespace {

/// Paths come as the system spells them (UTF-8 here); the console shows CP437.
std::string Shown(const std::string& path) { return "\"" + Utf8ToCp437(path) + "\""; }

[[noreturn]] void RefuseMovesFile(Console& console, const std::string& path,
                                  const std::vector<std::string>& errors) {
  WriteLine(console, "");
  WriteLine(console, " Die Zugdatei " + Shown(path) + " hat Fehler:");
  for (const std::string& error : errors) WriteLine(console, error);
  WriteLine(console, Cp437(" Es wurde nichts geändert."));
  throw OrderlyEnd(kFatalExitCode);
}

}  // namespace

LoadedMoves LoadMovesFile(const Game& game, Console& console, FileSystem& plainFiles,
                          const std::string& path) {
  std::optional<std::string> bytes = plainFiles.ReadAll(path);
  // RefuseMovesFile never returns, which is what makes the dereference of bytes below valid.
  if (!bytes) RefuseMovesFile(console, path, {" Die Datei gibt es nicht."});
  MovesCheck check = CheckMoves(game, ParseMovesFile(*bytes));
  if (!check.errors.empty()) RefuseMovesFile(console, path, check.errors);
  return {*std::move(bytes), std::move(check.moves)};
}

void ShowMovesFileAccepted(Console& console, const std::string& path, const CheckedMoves& moves) {
  WriteLine(console,
            " Die Zugdatei " + Shown(path) + " ist in Ordnung: " +
                FormatInt(static_cast<long long>(moves.players.size())) + Cp437(" Züge, ") +
                FormatInt(static_cast<long long>(moves.newcomers.size())) + " neue Spieler.");
}

int RunMovesTemplate(Console& console, FileSystem& files, FileSystem& plainFiles,
                     const std::string& gameName, const std::optional<std::string>& outputFile,
                     std::string& text) {
  auto game = std::make_unique<Game>();
  InitGameState(*game);
  GameState& state = game->state;
  try {
    AskGameName(state, console, gameName);
    FindGameFiles(state, console, files);
    if (!EntryExists(files, PlayerFileName(state)) ||
        !EntryExists(files, TournamentFileName(state))) {
      WriteLine(console, " Die Partie \"" + state.gameName + Cp437("\" gibt es hier nicht."));
      return kFatalExitCode;
    }
    // A journal marks a save that was broken off, so the state files may not belong together yet.
    // Completing it would change the game's files, so this run refuses instead.
    if (EntryExists(files, GameFileName(state.fileBaseName, kJournalExtension))) {
      WriteLine(console, Cp437(" Das Speichern eines Laufs wurde unterbrochen; erst der nächste "
                               "Start der Partie schließt es ab."));
      return kFatalExitCode;
    }
    LoadTournamentFile(state, console, files);
    LoadPlayerFile(*game, console, files);
    const std::string moves = MovesTemplate(*game);
    if (!outputFile) {
      // Filled only on this path. With an output file, text stays as the caller passed it, and
      // WriteMovesTemplate, which passes an empty string, then prints nothing to standard output.
      text = moves;
      return 0;
    }
    if (plainFiles.HasEntry(*outputFile)) {
      WriteLine(console, " Die Datei " + Shown(*outputFile) +
                             Cp437(" gibt es schon; die Vorlage wird nicht darüber geschrieben."));
      return kFatalExitCode;
    }
    std::unique_ptr<WritableFile> file = plainFiles.Create(*outputFile);
    file->Write(moves);
    file->Close();
    return 0;
  } catch (const OrderlyEnd& end) {
    // An orderly end with code 0 has still produced no template. Passing the 0 on would make
    // WriteMovesTemplate take the run as a success and drop the kept console lines.
    return end.exitCode() == 0 ? kFatalExitCode : end.exitCode();
  } catch (const FatalError& error) {
    WriteLine(console, error.what());
    return kFatalExitCode;
  }
}

}  // namespace wibo
