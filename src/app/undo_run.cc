// wibo --undo: the previous generation found, shown, confirmed and put back.
#include "app/undo_run.h"

#include "app/game_access.h"
#include "app/season_pages_files.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "state/game_files.h"
#include "state/player_file.h"
#include "state/previous_generation.h"
#include "state/report_archive.h"
#include "state/season_data.h"
#include "state/tournament_file.h"

namespace wibo {
namespace {

// The row below the lines about the previous generation where the outcome is shown.
constexpr int kAnswerRow = 12;

std::string Backup(const GameState& state, std::string_view extension) {
  return GameFileName(state.fileBaseName, extension) + std::string(kBackupSuffix);
}

// The tournament that the copy returns to. A bad switch line in it ends the run as a load does,
// but as a failure: nothing has been put back.
TournamentValues ReadPreviousTournament(const GameState& state, Console& console,
                                        FileSystem& files) {
  const std::string name = Backup(state, kTournamentFileExtension);
  try {
    return ParseTournamentFile(files.ReadAll(name).value_or(""), name);
  } catch (const SwitchLineError&) {
    WriteLine(console, " Eingabefehler bei j/n-Wert");
    throw OrderlyEnd(kFatalExitCode);
  }
}

// Whether the change taken back was a run: a run raises the tournament's number, a change between
// runs (settings, players) keeps it, and leaves neither dice nor archived reports behind. What
// became of the reports since (deleted, re-encoded) does not matter. Only without a tournament
// file that can be read (deleted by mistake) does the text report tell: a change between runs
// keeps it as it was.
bool LastChangeWasARun(const GameState& state, FileSystem& files, const TournamentValues& before) {
  const std::string tournamentFile = TournamentFileName(state);
  try {
    if (const std::optional<std::string> now = files.ReadAll(tournamentFile)) {
      return ParseTournamentFile(*now, tournamentFile).tournamentNo != before.tournamentNo;
    }
  } catch (const FatalError&) {
    // Not to be read or broken: the text report tells.
  } catch (const SwitchLineError&) {
  }
  const std::optional<std::string> report =
      files.ReadAll(GameFileName(state.fileBaseName, kTextReportExtension));
  return report && files.ReadAll(Backup(state, kTextReportExtension)) != report;
}

// The reports that the run taken back put into the archive: those of its tournament (`before`)
// that hold its reports. An archive folder that is not the game's (a link put in its place) is
// refused before anything in it is read.
FoundArchivedReports ArchivedReportsOfLastRun(const GameState& state, FileSystem& files,
                                              const TournamentValues& before) {
  RefuseForeignArchive(files, state.fileBaseName, PlayerFileName(state));
  std::optional<Utf8Text> text;
  if (std::optional<std::string> copy =
          files.ReadAll(GameFileName(state.fileBaseName, kUtf8ReportExtension))) {
    // The copy as the run wrote it, in UTF-8.
    text = Utf8Text(*std::move(copy));
  } else if (const std::optional<std::string> report =
                 files.ReadAll(GameFileName(state.fileBaseName, kTextReportExtension))) {
    // The UTF-8 copy mailed and deleted: the text report it was made of gives it again.
    text = Cp437ToUtf8(*report);
  }
  FoundArchivedReports found;
  if (text) {
    found = FindArchivedReports(
        files, state.fileBaseName, PlayerFileName(state), before.tournamentNo, *text,
        files.ReadAll(GameFileName(state.fileBaseName, kHtmlReportExtension)));
  }
  // The run's data file names the player file it saved, whatever became of its reports.
  std::optional<std::string> saved;
  try {
    saved = files.ReadAll(PlayerFileName(state));
  } catch (const FatalError&) {
    // Not to be read: the data file stays, as the reports do that cannot be told.
  }
  if (saved) {
    if (std::optional<std::string> data =
            DataFileOfRun(files, state.fileBaseName, PlayerFileName(state), before.tournamentNo,
                          *saved, found.leftAlone)) {
      found.reports.push_back(*std::move(data));
    }
  }
  return found;
}

// The archive's entries that the undo did not read, each named: they stay as they are.
void ShowLeftAlone(Console& console, const std::vector<std::string>& leftAlone) {
  if (leftAlone.empty()) return;
  WriteLine(console, " Im Archiv bleibt unverändert:"_cp437);
  for (const std::string& why : leftAlone) WriteMessage(console, " " + why, "   ");
}

}  // namespace

void UndoLastRun(Game& game, Console& console, FileSystem& files,
                 const std::optional<std::string>& gameName) {
  GameState& state = game.state;
  std::unique_ptr<FileLock> lock = OpenGame(state, console, files, gameName);

  const PreviousGeneration previous = FindPreviousGeneration(files, state.fileBaseName);
  if (!previous.missing.empty()) {
    WriteLine(console, " Es gibt keinen vorigen Stand der Partie zum Zurückholen:"_cp437);
    for (const std::string& name : previous.missing) {
      WriteLine(console, " \"" + name + std::string(kBackupSuffix) + "\" fehlt.");
    }
    throw OrderlyEnd(kFatalExitCode);
  }
  // The state files may be gone (deleted by mistake): their copies still need the lock.
  if (!lock) lock = LockGame(state, console, files);
  const TournamentValues before = ReadPreviousTournament(state, console, files);
  WriteLines(console,
             WrapText(" Der vorige Stand ist der vor der Auswertung von Turnier "_cp437 +
                      FormatInt(before.tournamentNo) + " \"" + before.tournamentName + "\"."));
  // The list breaks between names only, which may hold blanks themselves.
  std::vector<std::string> words = {"Zurückgeholt"_cp437, "werden:"};
  for (std::size_t i = 0; i < previous.files.size(); ++i) {
    words.push_back(previous.files[i] + (i + 1 < previous.files.size() ? "," : "."));
  }
  WriteLines(console, WrapWords(words));
  // A file the generation before did not have goes: say so, it may hold the game master's
  // own work (addresses written after the run).
  if (!previous.withoutCopy.empty()) {
    std::vector<std::string> gone = {"Entfernt", "werden:"};
    for (std::size_t i = 0; i < previous.withoutCopy.size(); ++i) {
      gone.push_back(previous.withoutCopy[i] + (i + 1 < previous.withoutCopy.size() ? "," : "."));
    }
    WriteLines(console, WrapWords(gone));
  }
  const bool restore = AskYesNo(console, " Soll der vorige Stand zurückgeholt werden"_cp437);
  MoveCursor(console, 0, kAnswerRow);
  if (!restore) {
    WriteLine(console, " Es wurde nichts geändert."_cp437);
    return;
  }
  FoundArchivedReports archived;
  if (LastChangeWasARun(state, files, before)) {
    archived = ArchivedReportsOfLastRun(state, files, before);
    const PagesOfUndo pages =
        PagesWithoutTournament(files, state, before.masterName, before.tournamentNo,
                               files.ReadAll(Backup(state, kPlayerFileExtension)).value_or(""));
    std::vector<std::string> removed = archived.reports;
    removed.insert(removed.end(), pages.removed.begin(), pages.removed.end());
    RestorePreviousGeneration(files, state.fileBaseName, removed, pages.written);
  } else {
    RestorePreviousGeneration(files, state.fileBaseName);
  }
  WriteLine(console, " Der vorige Stand ist zurückgeholt; Turnier "_cp437 +
                         FormatInt(before.tournamentNo) + " kann neu ausgewertet werden.");
  ShowLeftAlone(console, archived.leftAlone);
}

}  // namespace wibo
