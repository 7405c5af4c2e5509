// wibo --export: the game found and read only, its season loaded, the three tables written.
#include "app/season_export.h"

#include <memory>

#include "app/command_line.h"
#include "app/game_access.h"
#include "app/season_tables.h"
#include "app/start_screen.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "state/file_helpers.h"
#include "state/file_name_encoding.h"
#include "state/game_files.h"
#include "state/player_file.h"
#include "state/season_data.h"

namespace wibo {
namespace {

// Stages every table beside its place first and renames them only once all are written: a
// failure before that changes none of the files there.
void WriteTables(FileSystem& plainFiles, const std::vector<std::string>& paths,
                 const std::vector<SpreadsheetTable>& tables) {
  std::vector<std::string> staged;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const std::string stagedPath = paths[i] + std::string(kStagedSuffix);
    // A staged file left by an export broken off, or put there: removed itself, never followed.
    if (plainFiles.HasEntry(stagedPath)) plainFiles.Remove(stagedPath);
    std::unique_ptr<WritableFile> file = plainFiles.Create(stagedPath, NewFileAccess::AsUmask());
    file->Write(tables[i].bytes);
    file->Close();
    staged.push_back(stagedPath);
  }
  for (std::size_t i = 0; i < tables.size(); ++i) plainFiles.Rename(staged[i], paths[i]);
  plainFiles.SyncFolderOf(paths.front());
}

// The season's notices: the files it left out, and why.
void ShowLeftOut(Console& console, const std::vector<std::string>& notices) {
  if (notices.empty()) return;
  WriteLine(console, " Nicht verwendet:");
  for (const std::string& why : notices) WriteMessage(console, " " + why, "   ");
}

}  // namespace

std::vector<std::string> ExportFileNames(const std::string& fileBaseName) {
  std::vector<std::string> names;
  for (const SpreadsheetTable& table : SpreadsheetTables({})) {
    names.push_back(fileBaseName + table.nameSuffix);
  }
  return names;
}

int RunExport(Console& console, FileSystem& files, FileSystem& plainFiles,
              const std::string& gameName, const std::optional<SystemText>& folder,
              TextEncoding fileNames) {
  auto game = std::make_unique<Game>();
  InitGameState(*game);
  GameState& state = game->state;
  try {
    AskGameName(state, console, gameName);
    TakeSpellingOfGameFiles(state, console, files);
    const StateFilesThere there = LookForStateFiles(state, files);
    if (there.Neither()) RefuseMissingGame(state, console);
    if (!there.Both()) {
      ShowMissingStateFile(state, console, there.MissingExtension());
      return 0;
    }
    if (EntryExists(files, GameFileName(state.fileBaseName, kJournalExtension))) {
      // The archive may be half of a save.
      ShowChangeBrokenOff(state, console);
      return kFatalExitCode;
    }
    RefuseUnreadableStateFiles(state, files);
    const Season season = LoadSeason(files, state.fileBaseName, PlayerFileName(state));
    ShowLeftOut(console, season.notices);
    if (season.tournaments.empty()) {
      WriteLines(console, WrapText(" Im Archiv der Partie gibt es keine Turnierdaten; jeder Lauf "
                                   "legt die seines Turniers dort ab."_cp437));
      return kFatalExitCode;
    }
    const SystemText prefix = folder ? *folder + SystemText("/") : SystemText();
    std::vector<std::string> paths;
    for (const std::string& name : ExportFileNames(state.fileBaseName)) {
      paths.push_back((prefix + SystemFileName(name, fileNames)).bytes());
    }
    WriteTables(plainFiles, paths, SpreadsheetTables(season));
    const std::size_t count = season.tournaments.size();
    WriteLine(console, " Die Tabellen von " + FormatInt(count) +
                           (count == 1 ? " Turnier" : " Turnieren") + " sind geschrieben:");
    for (const std::string& path : paths) {
      WriteMessage(console, " \"" + Utf8ToCp437(path) + "\"", "   ");
    }
    return 0;
  } catch (const OrderlyEnd& end) {
    return end.exitCode() == 0 ? kFatalExitCode : end.exitCode();
  } catch (const FatalError& error) {
    WriteMessage(console, error.text());
    return kFatalExitCode;
  }
}

}  // namespace wibo
