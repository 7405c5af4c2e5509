/*
 * Builds the path names of a game's archived reports and finds them again by probing: no index is
 * kept, so the entries in the archive folder are the only record. NamesOf turns a tournament
 * number and a suffix into a pair of names, and the three searches count that suffix up from 1.
 * They depend on one another: FreeArchiveNames hands out the lowest free suffix, which lets the
 * other two stop at the first unused one. Recovery uses StagedArchivedReports to find what a save
 * broken off before its journal has to clear away.
 */
#include "state/report_archive.h"

#include "base/cp437.h"
#include "base/run_end.h"
#include "state/change_checks.h"
#include "state/game_folder.h"

namespace wibo {
namespace {

constexpr std::string_view kArchiveSuffix = "-Archiv";
constexpr std::string_view kTextExtension = ".txt";
constexpr std::string_view kHtmlExtension = ".HTM";
// More reports of one number than a game set up again ever has.
constexpr int kMostSuffixes = 999;

// Suffix 1 is left out of the name: for "Liga" and tournament 12 it gives
// "Liga-Archiv/Liga-12.txt", suffix 2 gives "Liga-Archiv/Liga-12-2.txt". Both reports of a run
// share the suffix.
ArchivedReportNames NamesOf(const std::string& fileBaseName, int tournamentNo, int suffix) {
  const std::string stem = ArchiveFolderName(fileBaseName) + "/" + fileBaseName + "-" +
                           std::to_string(tournamentNo) +
                           (suffix > 1 ? "-" + std::to_string(suffix) : "");
  return {stem + std::string(kTextExtension), stem + std::string(kHtmlExtension)};
}

// Takes one to five digits, leading zeros included; a sign, a blank or an empty part is refused.
bool IsNumber(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string ArchiveFolderName(const std::string& fileBaseName) {
  return fileBaseName + std::string(kArchiveSuffix);
}

ArchivedReportNames FreeArchiveNames(FileSystem& files, const std::string& fileBaseName,
                                     int tournamentNo) {
  for (int suffix = 1; suffix < kMostSuffixes; ++suffix) {
    ArchivedReportNames names = NamesOf(fileBaseName, tournamentNo, suffix);
    // One taken name rules out the whole pair, so a lone ".HTM" also pushes the text report to the
    // next suffix. Nothing is reserved here: the names are free only at the moment of the check.
    if (!files.HasEntry(names.text) && !files.HasEntry(names.html)) return names;
  }
  throw FatalError(Cp437("Fataler Fehler: Im Ordner \"") + ArchiveFolderName(fileBaseName) +
                   Cp437("\" ist kein Name für die Berichte von Turnier ") +
                   std::to_string(tournamentNo) + " mehr frei.");
}

std::vector<std::string> FindArchivedReports(FileSystem& files, const std::string& fileBaseName,
                                             int tournamentNo, const std::string& text,
                                             const std::optional<std::string>& html) {
  for (int suffix = 1; suffix < kMostSuffixes; ++suffix) {
    const ArchivedReportNames names = NamesOf(fileBaseName, tournamentNo, suffix);
    const bool hasText = files.HasEntry(names.text);
    // A gap ends the search, so a pair deleted by hand hides those with higher suffixes.
    if (!hasText && !files.HasEntry(names.html)) break;
    if (!hasText || files.ReadAll(names.text) != text) continue;
    // A missing HTML file reads as nothing, which differs from `html`, so the pair is passed over.
    // Without `html` the text alone decides.
    if (html && files.ReadAll(names.html) != html) continue;
    std::vector<std::string> found = {names.text};
    if (html) found.push_back(names.html);
    return found;
  }
  return {};
}

std::vector<std::string> StagedArchivedReports(FileSystem& files, const std::string& fileBaseName,
                                               int tournamentNo) {
  std::vector<std::string> staged;
  if (!files.HasEntry(ArchiveFolderName(fileBaseName))) return staged;
  for (int suffix = 1; suffix < kMostSuffixes; ++suffix) {
    const ArchivedReportNames names = NamesOf(fileBaseName, tournamentNo, suffix);
    bool any = false;
    for (const std::string& name : {names.text, names.html}) {
      // Finished reports keep the search going but are not returned. With "Liga-12.txt" finished
      // and "Liga-12-2.txt.neu" staged, suffix 1 adds nothing, suffix 2 adds the staged file and
      // suffix 3 ends the loop.
      if (files.HasEntry(name)) any = true;
      if (files.HasEntry(name + ".neu")) {
        staged.push_back(name + ".neu");
        any = true;
      }
    }
    // The save stages under the first names that are free.
    if (!any) break;
  }
  return staged;
}

bool IsArchivedReportName(std::string_view name, std::string_view fileBaseName) {
  const std::string folder = ArchiveFolderName(std::string(fileBaseName)) + "/";
  // Keys are compared instead of bytes, so a spelling that FileNameKey treats as equal also
  // matches.
  if (FileNameKey(name.substr(0, folder.size())) != FileNameKey(folder)) return false;
  name.remove_prefix(folder.size());
  const std::string stem = std::string(fileBaseName) + "-";
  if (FileNameKey(name.substr(0, stem.size())) != FileNameKey(stem)) return false;
  name.remove_prefix(stem.size());
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot);
  if (FileNameKey(extension) != FileNameKey(kTextExtension) &&
      FileNameKey(extension) != FileNameKey(kHtmlExtension)) {
    return false;
  }
  const std::string_view number = name.substr(0, dot);
  const std::size_t dash = number.find('-');
  // "12" is a number alone, "12-2" a number with a suffix; "12-2-3" fails because "2-3" is not all
  // digits.
  if (dash == std::string_view::npos) return IsNumber(number);
  return IsNumber(number.substr(0, dash)) && IsNumber(number.substr(dash + 1));
}

void RefuseUnusableArchive(FileSystem& files, const std::string& fileBaseName,
                           const std::string& playerFile) {
  const std::string folder = ArchiveFolderName(fileBaseName);
  if (!files.HasEntry(folder)) return;
  // Reports written through a link would land wherever it leads.
  if (files.LinkTarget(folder)) {
    throw FatalError(Cp437("Fataler Fehler: Der Ordner \"") + folder +
                     Cp437("\" ist eine Verknüpfung; die Berichte werden dort nicht abgelegt. "
                           "Es wurde nichts geändert."));
  }
  // Nobody else may write it who may not write the game's folder.
  const std::optional<EntryOwnership> holder = files.Ownership(".");
  // Write permission for group or others is tolerated on the archive only as far as the game's
  // folder grants it: 0775 there allows the group, 0755 nobody. With no ownership to read, none is
  // tolerated.
  const unsigned allowed = holder ? holder->permissions & (kGroupMayWrite | kOthersMayWrite) : 0;
  if (const std::optional<EntryOwnership> foreign =
          ForeignToGame(files, folder, playerFile, allowed)) {
    throw FatalError(Cp437("Fataler Fehler: Der Ordner \"") + folder +
                     Cp437("\" gehört dem Benutzer \"") + foreign->owner +
                     Cp437("\" oder darf von anderen geändert werden; die Berichte werden dort "
                           "nicht abgelegt. Es wurde nichts geändert."));
  }
  // The name stands for a new entry inside the folder, so the check concerns writing in the
  // archive itself, not in the folder around it.
  RefuseImpossibleChange(files, {folder + "/" + fileBaseName + ".neu"});
}

}  // namespace wibo
