#include "app/undo_run.h"

#include "app/game_access.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "report/results_tables.h"
#include "state/game_files.h"
#include "state/kept_dice.h"
#include "state/report_archive.h"
#include "state/tournament_file.h"
#include "state/transaction.h"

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

// Whether the change taken back was a run: a change between runs (settings, players) keeps the
// text report as it was, and leaves neither dice nor archived reports behind.
bool LastChangeWasARun(const GameState& state, FileSystem& files) {
  const std::optional<std::string> report =
      files.ReadAll(GameFileName(state.fileBaseName, kTextReportExtension));
  return report && files.ReadAll(Backup(state, kTextReportExtension)) != report;
}

// The dice of the run taken back, for the run that evaluates its tournament (`before`) again:
// the lengths its text report shows, the bases its tournament file announces. Nothing when the
// files do not tell them (a report missing or edited): that run then rolls anew.
std::optional<std::string> KeptDiceOfLastRun(const GameState& state, FileSystem& files,
                                             const TournamentValues& before) {
  const std::string tournamentName = GameFileName(state.fileBaseName, kTournamentFileExtension);
  const std::optional<std::string> current = files.ReadAll(tournamentName);
  const std::optional<std::string> previous =
      files.ReadAll(Backup(state, kTournamentFileExtension));
  const std::optional<std::string> report =
      files.ReadAll(GameFileName(state.fileBaseName, kTextReportExtension));
  if (!current || !previous || !report) return std::nullopt;
  const std::optional<HoleValues> lengths = HoleLengthsInTextReport(*report, before.tournamentName);
  if (!lengths) return std::nullopt;
  try {
    const TournamentValues next = ParseTournamentFile(*current, tournamentName);
    const std::string dice =
        FormatKeptDice(state.fileBaseName, *previous, {*lengths, next.holeBases});
    if (!ParseKeptDice(dice, state.fileBaseName, *previous, before.holeBases)) return std::nullopt;
    return dice;
  } catch (const StateFileError&) {
    return std::nullopt;
  } catch (const SwitchLineError&) {
    return std::nullopt;
  }
}

// The reports that the run taken back put into the archive: those of its tournament (`before`)
// that hold its reports.
std::vector<std::string> ArchivedReportsOfLastRun(const GameState& state, FileSystem& files,
                                                  const TournamentValues& before) {
  const std::optional<std::string> text =
      files.ReadAll(GameFileName(state.fileBaseName, kUtf8ReportExtension));
  if (!text) return {};
  return FindArchivedReports(files, state.fileBaseName, before.tournamentNo, *text,
                             files.ReadAll(GameFileName(state.fileBaseName, kHtmlReportExtension)));
}

}  // namespace

void UndoLastRun(Game& game, Console& console, FileSystem& files,
                 const std::optional<std::string>& gameName) {
  GameState& state = game.state;
  std::unique_ptr<FileLock> lock = OpenGame(state, console, files, gameName);

  const PreviousGeneration previous = FindPreviousGeneration(files, state.fileBaseName);
  if (!previous.missing.empty()) {
    WriteLine(console, Cp437(" Es gibt keinen vorigen Stand der Partie zum Zurückholen:"));
    for (const std::string& name : previous.missing) {
      WriteLine(console, " \"" + name + std::string(kBackupSuffix) + "\" fehlt.");
    }
    throw OrderlyEnd(kFatalExitCode);
  }
  // The state files may be gone (deleted by mistake): their copies still need the lock.
  if (!lock) lock = LockGame(state, console, files);
  const TournamentValues before = ReadPreviousTournament(state, console, files);
  WriteLines(console,
             WrapText(Cp437(" Der vorige Stand ist der vor der Auswertung von Turnier ") +
                      FormatInt(before.tournamentNo) + " \"" + before.tournamentName + "\"."));
  // The list breaks between names only, which may hold blanks themselves.
  std::vector<std::string> words = {Cp437("Zurückgeholt"), "werden:"};
  for (std::size_t i = 0; i < previous.files.size(); ++i) {
    words.push_back(previous.files[i] + (i + 1 < previous.files.size() ? "," : "."));
  }
  WriteLines(console, WrapWords(words));
  const bool restore = AskYesNo(console, Cp437(" Soll der vorige Stand zurückgeholt werden"));
  MoveCursor(console, 0, kAnswerRow);
  if (!restore) {
    WriteLine(console, Cp437(" Es wurde nichts geändert."));
    return;
  }
  if (LastChangeWasARun(state, files)) {
    RestorePreviousGeneration(files, state.fileBaseName, KeptDiceOfLastRun(state, files, before),
                              ArchivedReportsOfLastRun(state, files, before));
  } else {
    RestorePreviousGeneration(files, state.fileBaseName);
  }
  WriteLine(console, Cp437(" Der vorige Stand ist zurückgeholt; Turnier ") +
                         FormatInt(before.tournamentNo) + " kann neu ausgewertet werden.");
}

}  // namespace wibo
