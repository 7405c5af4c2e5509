// The names of a game's files: its base name and their extensions.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wibo {

/// Every file of a game is its file base name followed by one of these extensions.
inline constexpr std::string_view kPlayerFileExtension = ".SPI";
inline constexpr std::string_view kTournamentFileExtension = ".TUR";
inline constexpr std::string_view kTextReportExtension = ".AUS";
inline constexpr std::string_view kHtmlReportExtension = ".HTM";
/// The text report once more in UTF-8, for mail and current editors.
inline constexpr std::string_view kUtf8ReportExtension = ".txt";
/// The moves file a run was evaluated from, kept with the run's other files.
inline constexpr std::string_view kMovesFileExtension = ".ZUG";
/// The record of a commit under way; present only while one is.
inline constexpr std::string_view kJournalExtension = ".JRN";
/// Held by the run that works on the game.
inline constexpr std::string_view kLockExtension = ".LCK";
/// The hole lengths and next bases that the run of the generation rolled; an undo leaves them
/// for the run that evaluates the same tournament again.
inline constexpr std::string_view kKeptDiceExtension = ".WRF";
/// The mail addresses of the game master and the players (UTF-8); only a game with addresses has
/// one.
inline constexpr std::string_view kAddressFileExtension = ".ADR";
/// The dice of a run from their roll until its save, written at once and outside any change: a
/// run broken off leaves them for the next run of its tournament.
inline constexpr std::string_view kPendingDiceExtension = ".WRF.offen";

/// The files that a run replaces together.
inline constexpr std::array<std::string_view, 8> kGenerationExtensions = {
    kPlayerFileExtension, kTournamentFileExtension, kTextReportExtension, kHtmlReportExtension,
    kUtf8ReportExtension, kMovesFileExtension,      kKeptDiceExtension,   kAddressFileExtension};

/// A new file waiting to replace the file of the same name without it.
inline constexpr std::string_view kStagedSuffix = ".neu";
/// The previous generation of a file, kept until the next successful run replaces it.
inline constexpr std::string_view kBackupSuffix = ".alt";
/// The data file of a run's tournament in the archive, beside its reports.
inline constexpr std::string_view kArchivedDataExtension = ".csv";
/// The folder of the archived reports is the file base name followed by this.
inline constexpr std::string_view kArchiveFolderSuffix = "-Archiv";

/// The suffixes, after the file base name, of the files that only keep the game's books: the
/// copies of every generation file (backup, staged, staged backup), the journal and its staged
/// file, the lock, and the dice of a run under way with their staged file.
inline std::vector<std::string> BookkeepingSuffixes() {
  std::vector<std::string> suffixes;
  const std::string backup(kBackupSuffix);
  const std::string staged(kStagedSuffix);
  for (std::string_view extension : kGenerationExtensions) {
    const std::string name(extension);
    suffixes.insert(suffixes.end(), {name + backup, name + staged, name + backup + staged});
  }
  const std::string journal(kJournalExtension);
  const std::string pending(kPendingDiceExtension);
  suffixes.insert(suffixes.end(), {journal, journal + staged, std::string(kLockExtension), pending,
                                   pending + staged});
  return suffixes;
}

inline std::string GameFileName(std::string_view baseName, std::string_view extension) {
  return std::string(baseName) + std::string(extension);
}

}  // namespace wibo
