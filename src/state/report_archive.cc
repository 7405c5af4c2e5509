// The report archive of a game: its folder, its free names, its reports found and staged.
#include "state/report_archive.h"

#include <algorithm>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "state/change_checks.h"
#include "state/game_files.h"
#include "state/game_folder.h"

namespace wibo {
namespace {

// The archive keeps the UTF-8 text report and the HTML report under their own extensions.
constexpr std::string_view kTextExtension = kUtf8ReportExtension;
constexpr std::string_view kHtmlExtension = kHtmlReportExtension;
constexpr std::string_view kDataExtension = kArchivedDataExtension;
// More reports of one number than a game set up again ever has.
constexpr int kMostSuffixes = 999;

ArchivedReportNames NamesOf(const std::string& fileBaseName, int tournamentNo, int suffix) {
  const std::string stem = ArchiveFolderName(fileBaseName) + "/" + fileBaseName + "-" +
                           std::to_string(tournamentNo) +
                           (suffix > 1 ? "-" + std::to_string(suffix) : "");
  return {stem + std::string(kTextExtension), stem + std::string(kHtmlExtension),
          stem + std::string(kDataExtension)};
}

// True when one of the reports' names, or its staged file or copy, is there: the save stages
// under the first names where none is.
template <typename Entries>
bool Taken(Entries& entries, const ArchivedReportNames& names) {
  for (const std::string& name : {names.text, names.html, names.data}) {
    for (std::string_view suffix : {std::string_view(), kStagedSuffix, kBackupSuffix}) {
      if (entries.HasEntry(name + std::string(suffix))) return true;
    }
  }
  return false;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Takes one to five digits, leading zeros included; a sign, a blank or an empty part is refused.
bool IsNumber(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string ArchiveFolderName(const std::string& fileBaseName) {
  return fileBaseName + std::string(kArchiveFolderSuffix);
}

ArchivedReportNames FreeArchiveNames(FileSystem& files, const std::string& fileBaseName,
                                     int tournamentNo) {
  for (int suffix = 1; suffix < kMostSuffixes; ++suffix) {
    ArchivedReportNames names = NamesOf(fileBaseName, tournamentNo, suffix);
    if (!Taken(files, names)) return names;
  }
  throw FatalError("Fataler Fehler: Im Ordner \""_cp437 + ArchiveFolderName(fileBaseName) +
                   "\" ist kein Name für die Berichte von Turnier "_cp437 +
                   std::to_string(tournamentNo) + " mehr frei.");
}

ArchiveListing::ArchiveListing(FileSystem& files, const std::string& fileBaseName) : files_(files) {
  const std::string folder = ArchiveFolderName(fileBaseName);
  if (!IsAscii(fileBaseName) || !files.HasEntry(folder)) return;
  std::vector<std::string> entries;
  try {
    entries = files.ListFolderIn(folder);
  } catch (const FatalError&) {
    return;
  }
  for (const std::string& entry : entries) {
    std::string name = folder + "/" + entry;
    keys_.insert(FileNameKey(name));
    names_.insert(std::move(name));
  }
  listed_ = true;
}

bool ArchiveListing::HasEntry(const std::string& name) const {
  if (!listed_) return files_.HasEntry(name);
  if (names_.count(name) != 0) return true;
  return keys_.count(FileNameKey(name)) != 0 && files_.HasEntry(name);
}

ArchivedReportNames LatestArchivedReports(const ArchiveListing& archive,
                                          const std::string& fileBaseName, int tournamentNo) {
  ArchivedReportNames latest;
  for (int suffix = 1; suffix < kMostSuffixes; ++suffix) {
    const ArchivedReportNames names = NamesOf(fileBaseName, tournamentNo, suffix);
    if (!Taken(archive, names)) break;
    latest = names;
  }
  if (!latest.text.empty() && !archive.HasEntry(latest.text)) latest.text.clear();
  if (!latest.html.empty() && !archive.HasEntry(latest.html)) latest.html.clear();
  return latest;
}

std::optional<std::string> ReadArchivedEntry(FileSystem& files, const std::string& name,
                                             const std::string& playerFile,
                                             std::vector<std::string>& leftAlone) {
  const auto leave = [&](const std::string& why) -> std::optional<std::string> {
    leftAlone.push_back("\"" + name + "\": " + why);
    return std::nullopt;
  };
  if (files.LinkTarget(name)) return leave("eine Verknüpfung, der nicht gefolgt wird"_cp437);
  // The user's own entry is the game's whoever may write it; only another's needs the owner of
  // the game's file (a look that costs more, for each of a season's files).
  const std::optional<EntryOwnership> ownership = files.Ownership(name);
  if (ownership && !ownership->ownedByUser) {
    if (const std::optional<EntryOwnership> foreign =
            ForeignToGame(files, name, playerFile, kGroupMayWrite | kOthersMayWrite)) {
      return leave("gehört dem Benutzer \""_cp437 + foreign->owner + "\"");
    }
  }
  // Read at once: a season reads hundreds of files, and only a failure needs the look whether
  // the file can be read at all.
  constexpr std::string_view kUnreadable = "kann nicht gelesen werden";
  std::optional<std::string> contents;
  try {
    contents = files.ReadAll(name);
  } catch (const FileError& error) {
    // A FIFO, a folder or a device is no report; any other failure (a file too large, an error of
    // the disk) says why.
    if (error.kind() == FileError::Kind::kNoRegularFile) {
      return leave("keine gewöhnliche Datei"_cp437);
    }
    return leave(files.CanRead(name) ? error.reason() : std::string(kUnreadable));
  } catch (const FatalError&) {
    if (!files.CanRead(name)) return leave(std::string(kUnreadable));
    throw;
  }
  if (!contents) return leave(std::string(kUnreadable));
  return contents;
}

std::vector<std::string> ArchivedDataNames(const ArchiveListing& archive,
                                           const std::string& fileBaseName, int tournamentNo) {
  std::vector<std::string> found;
  for (int suffix = 1; suffix < kMostSuffixes; ++suffix) {
    const ArchivedReportNames names = NamesOf(fileBaseName, tournamentNo, suffix);
    // The data file is the one most often there: a name taken is seen with one look.
    if (archive.HasEntry(names.data)) {
      found.push_back(names.data);
    } else if (!Taken(archive, names)) {
      break;
    }
  }
  return found;
}

FoundArchivedReports FindArchivedReports(FileSystem& files, const std::string& fileBaseName,
                                         const std::string& playerFile, int tournamentNo,
                                         const Utf8Text& text,
                                         const std::optional<std::string>& html) {
  FoundArchivedReports found;
  for (int suffix = 1; suffix < kMostSuffixes; ++suffix) {
    const ArchivedReportNames names = NamesOf(fileBaseName, tournamentNo, suffix);
    if (!Taken(files, names)) break;
    const std::size_t leftBefore = found.leftAlone.size();
    const bool textIsRuns =
        files.HasEntry(names.text) &&
        ReadArchivedEntry(files, names.text, playerFile, found.leftAlone) == text.bytes();
    // A text left alone may still be the run's (made unreadable, or replaced, after the run):
    // then its page, written with it, tells.
    const bool textLeftAlone = found.leftAlone.size() > leftBefore;
    if (!textIsRuns && !textLeftAlone) continue;
    if (textIsRuns) found.reports.push_back(names.text);
    // The page goes with the run's text unless it is another.
    const bool pageIsRuns =
        html && files.HasEntry(names.html) &&
        ReadArchivedEntry(files, names.html, playerFile, found.leftAlone) == html;
    if (pageIsRuns) found.reports.push_back(names.html);
    if (textIsRuns || pageIsRuns) break;
  }
  return found;
}

std::vector<std::string> StagedArchivedReports(FileSystem& files, const std::string& fileBaseName,
                                               int tournamentNo) {
  std::vector<std::string> staged;
  // A save never stages behind a link in the folder's place: nothing there is the program's.
  const std::string folder = ArchiveFolderName(fileBaseName);
  if (!files.HasEntry(folder) || files.LinkTarget(folder)) return staged;
  for (int suffix = 1; suffix < kMostSuffixes; ++suffix) {
    const ArchivedReportNames names = NamesOf(fileBaseName, tournamentNo, suffix);
    // The save stages under the first names that are free.
    if (!Taken(files, names)) break;
    for (const std::string& name : {names.text, names.html, names.data}) {
      const std::string stagedName = name + std::string(kStagedSuffix);
      if (files.HasEntry(stagedName)) staged.push_back(stagedName);
    }
  }
  return staged;
}

bool IsArchivedReportName(std::string_view name, std::string_view fileBaseName) {
  const std::string folder = ArchiveFolderName(std::string(fileBaseName)) + "/";
  if (FileNameKey(name.substr(0, folder.size())) != FileNameKey(folder)) return false;
  name.remove_prefix(folder.size());
  const std::string stem = std::string(fileBaseName) + "-";
  if (FileNameKey(name.substr(0, stem.size())) != FileNameKey(stem)) return false;
  name.remove_prefix(stem.size());
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot);
  if (FileNameKey(extension) != FileNameKey(kTextExtension) &&
      FileNameKey(extension) != FileNameKey(kHtmlExtension) &&
      FileNameKey(extension) != FileNameKey(kDataExtension)) {
    return false;
  }
  const std::string_view number = name.substr(0, dot);
  const std::size_t dash = number.find('-');
  if (dash == std::string_view::npos) return IsNumber(number);
  return IsNumber(number.substr(0, dash)) && IsNumber(number.substr(dash + 1));
}

void RefuseForeignArchive(FileSystem& files, const std::string& fileBaseName,
                          const std::string& playerFile) {
  const std::string folder = ArchiveFolderName(fileBaseName);
  if (!files.HasEntry(folder)) return;
  // Reports written, or an undo's reports removed, through a link would be wherever it leads.
  if (files.LinkTarget(folder)) {
    throw FatalError("Fataler Fehler: Der Ordner \""_cp437 + folder +
                     "\" ist eine Verknüpfung und wird nicht verfolgt; dort werden keine "
                     "Berichte abgelegt oder gelöscht. Es wurde nichts geändert."_cp437);
  }
  // Nobody else may write it who may not write the game's folder.
  const std::optional<EntryOwnership> holder = files.Ownership(".");
  const unsigned allowed = holder ? holder->permissions & (kGroupMayWrite | kOthersMayWrite) : 0;
  if (const std::optional<EntryOwnership> foreign =
          ForeignToGame(files, folder, playerFile, allowed)) {
    throw FatalError("Fataler Fehler: Der Ordner \""_cp437 + folder +
                     "\" gehört dem Benutzer \""_cp437 + foreign->owner +
                     "\" oder darf von anderen geändert werden; dort werden keine "
                     "Berichte abgelegt oder gelöscht. Es wurde nichts geändert."_cp437);
  }
}

void RefuseUnusableArchive(FileSystem& files, const std::string& fileBaseName,
                           const std::string& playerFile) {
  RefuseForeignArchive(files, fileBaseName, playerFile);
  const std::string folder = ArchiveFolderName(fileBaseName);
  if (!files.HasEntry(folder)) return;
  RefuseImpossibleChange(files, {folder + "/" + fileBaseName + ".neu"});
}

}  // namespace wibo
