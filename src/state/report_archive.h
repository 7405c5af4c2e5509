// The archive of every run's reports, in a folder of the game.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/utf8_text.h"
#include "state/file_system.h"

namespace wibo {

/// Every run keeps its reports in a folder of the game, fileBaseName + "-Archiv", as
/// fileBaseName + "-" + the tournament's number + ".txt" (the UTF-8 text report) and ".HTM". An
/// archived report is never replaced: where a name is taken (a game set up again under the same
/// name), the reports get the next free suffix ("-2", "-3", ...). The run's data file of its
/// tournament (".csv") goes with them under the same name.

std::string ArchiveFolderName(const std::string& fileBaseName);

/// The two names of the archived reports of one run.
struct ArchivedReportNames {
  std::string text;  ///< ".txt"
  std::string html;  ///< ".HTM"
  std::string data;  ///< ".csv"
};

/// The names for the reports of tournament `tournamentNo` that no entry of the archive has yet,
/// nor a staged file or copy of them (which could be another user's, or no file at all).
ArchivedReportNames FreeArchiveNames(FileSystem& files, const std::string& fileBaseName,
                                     int tournamentNo);

/// The entries of a game's archive as one listing of its folder found them: the names of every
/// tournament of a season are then found without several looks at the disk for each.
class ArchiveListing {
 public:
  /// Lists the archive of `fileBaseName`. Where it cannot be listed (there is none, or it may not
  /// be listed), or where its names may be spelled otherwise than the program spells them (a
  /// file base name beyond ASCII), every question goes to `files` itself.
  ArchiveListing(FileSystem& files, const std::string& fileBaseName);
  /// As FileSystem::HasEntry for a name inside the archive ("X-Archiv/X-6.csv").
  bool HasEntry(const std::string& name) const;

 private:
  FileSystem& files_;
  bool listed_ = false;
  /// Every entry as listed, with the archive's name before it.
  std::unordered_set<std::string> names_;
  /// The same by their keys: an entry spelled in other letters is for the file system to judge.
  std::unordered_set<std::string> keys_;
};

/// The archived reports of the latest run of tournament `tournamentNo` (those under the last
/// names taken), each empty where it is not there.
ArchivedReportNames LatestArchivedReports(const ArchiveListing& archive,
                                          const std::string& fileBaseName, int tournamentNo);

/// What FindArchivedReports found.
struct FoundArchivedReports {
  /// The run's own reports.
  std::vector<std::string> reports;
  /// Entries it did not read, each as its quoted name, ": " and why (German): a link, another
  /// user's entry in a sticky folder, or one that cannot be read (a FIFO, a folder, a file
  /// without permission). They are no report of the run's and stay as they are.
  std::vector<std::string> leftAlone;
};

/// The archived reports of tournament `tournamentNo` that hold exactly `text` (the UTF-8 copy of
/// the text report) and `html` (the run's own, among others of the same number); a page that holds
/// `html` beside a text left alone is the run's too. `playerFile` is the game's player file, whose
/// owner's entries are the game's.
FoundArchivedReports FindArchivedReports(FileSystem& files, const std::string& fileBaseName,
                                         const std::string& playerFile, int tournamentNo,
                                         const Utf8Text& text,
                                         const std::optional<std::string>& html);

/// The contents of the archive's entry `name`, or nothing when it is not read: a link (not
/// followed), another user's entry where anybody may put one (beyond the owner of `playerFile`),
/// or an entry that cannot be read. Why it was not read goes to `leftAlone` as its quoted name,
/// ": " and why (German).
std::optional<std::string> ReadArchivedEntry(FileSystem& files, const std::string& name,
                                             const std::string& playerFile,
                                             std::vector<std::string>& leftAlone);

/// The data files of tournament `tournamentNo` that are there, in the order of their names'
/// suffixes (the order the runs wrote them in).
std::vector<std::string> ArchivedDataNames(const ArchiveListing& archive,
                                           const std::string& fileBaseName, int tournamentNo);

/// What a save broken off before its journal left in the archive: the staged reports of
/// tournament `tournamentNo`.
std::vector<std::string> StagedArchivedReports(FileSystem& files, const std::string& fileBaseName,
                                               int tournamentNo);

/// True when `name` (a path inside the game's folder) is an archived report or data file of the
/// game.
bool IsArchivedReportName(std::string_view name, std::string_view fileBaseName);

/// Refuses (FatalError) an archive folder that is a link or another user's (beyond the owner of
/// the game's player file `playerFile`); nothing when there is none yet.
void RefuseForeignArchive(FileSystem& files, const std::string& fileBaseName,
                          const std::string& playerFile);

/// RefuseForeignArchive, and refuses an archive folder this user may not write.
void RefuseUnusableArchive(FileSystem& files, const std::string& fileBaseName,
                           const std::string& playerFile);

}  // namespace wibo
