// What the command line asks of a run: the game, the moves file, the commands between runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437_text.h"
#include "base/system_text.h"

namespace wibo {

/// What the program was asked to do on its command line.
struct CommandLine {
  enum class Action {
    kRun,            ///< Evaluate a tournament (or set up a new game).
    kUndo,           ///< Put the files of the run before back.
    kSettings,       ///< Change the game's settings between runs.
    kPlayers,        ///< Rename or remove players between runs.
    kPages,          ///< Write the season's pages of the archive as it stands.
    kMovesTemplate,  ///< Write the template of the next run's moves file.
    kExport,         ///< Write the season's tables for a spreadsheet.
    kMailOut,        ///< Mail every player his results of the last run.
    kMailIn,         ///< Read the moves of a mailbox into a moves file and answer each mail.
    kHelp,           ///< Show the usage and end.
    kVersion,        ///< Show the version and end.
    kInvalid,        ///< Refuse with the usage: `error` says why.
  };
  Action action = Action::kRun;
  /// The game name given on the command line, as typed (the terminal's encoding).
  std::optional<SystemText> gameName;
  /// --moves: the moves file whose answers the run takes (a path as given).
  std::optional<SystemText> movesFile;
  /// --check: only check the moves file.
  bool checkOnly = false;
  /// --send: mails go to the submission command, not into the outbox folder.
  bool send = false;
  /// --moves-template: the file to write; standard output when not given.
  std::optional<SystemText> templateFile;
  /// --export: the folder to write the tables into; the current folder when not given.
  std::optional<SystemText> exportFolder;
  /// --mail-in: the mailbox (a path as given).
  std::optional<SystemText> mailbox;
  /// --mail-in: the moves file to write (a path as given); the default one when not given.
  std::optional<SystemText> mailMovesFile;
  /// --remind: with --mail-in, a reminder to each player from whom no move came.
  bool remind = false;
  /// Why the line is refused (CP437), followed by `errorArgument` when it names one.
  std::string error;
  /// The argument the refusal names, as typed (the terminal's encoding).
  SystemText errorArgument;
};

/// Reads the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// A game name as a shell takes it for one argument of a command the program names: in double
/// quotes when it holds a blank.
std::string CommandLineName(const std::string& name);

/// The help text of --help.
Cp437Literal HelpText();
/// The one line of every mail command in a program built without the mail library.
Cp437Literal WithoutMailLine();
/// The one line of --version (ASCII, so CP437 and UTF-8 alike).
std::string VersionLine();

/// Exit codes besides 0 (every orderly end) and kFatalExitCode (1).
constexpr int kUsageExitCode = 2;
/// Another run is evaluating the same game at this moment.
constexpr int kGameBusyExitCode = 3;

}  // namespace wibo
