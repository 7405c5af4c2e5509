// The refusals before a change of the game's files: planted or foreign entries, links, rights.
#include "state/change_checks.h"

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "state/file_helpers.h"
#include "state/game_files.h"

namespace wibo {
namespace {

// The mask for write permission beyond the owner's; the checks below leave the other permission
// bits aside.
constexpr unsigned kWriteByOthers = kGroupMayWrite | kOthersMayWrite;

// Ends the refusals in this file, hence the blank at its start.
constexpr Cp437Literal kNothingChanged = " Es wurde nichts geändert."_cp437;

// Picks the message by the cause: a foreign owner comes first, and for the user's own file the
// cause left is that others may write it. Callers must have found one of the two.
[[noreturn]] void RefuseForeign(const std::string& name, const EntryOwnership& ownership) {
  if (!ownership.ownedByUser) {
    throw FatalError("Fataler Fehler: Die Datei \""_cp437 + name +
                     "\" gehört dem Benutzer \""_cp437 + ownership.owner +
                     "\" und wird nicht verwendet; erst sein eigener Start der Partie "
                     "schließt ab, was sie angefangen hat."_cp437 +
                     kNothingChanged);
  }
  throw FatalError("Fataler Fehler: Die Datei \""_cp437 + name +
                   "\" darf auch von anderen Benutzern geändert werden und wird nicht "
                   "verwendet."_cp437 +
                   kNothingChanged);
}

// The names of the game's own files that are never a game's file: its bookkeeping files and the
// kept dice, which only the program writes.
std::vector<std::string> BookkeepingNames(const std::string& baseName) {
  std::vector<std::string> names;
  for (const std::string& suffix : BookkeepingSuffixes()) {
    names.push_back(GameFileName(baseName, suffix));
  }
  names.push_back(GameFileName(baseName, kKeptDiceExtension));
  return names;
}

}  // namespace

// Stricter than ForeignToGame: an entry of another user is refused whatever the folder, even if
// the game file has the same owner.
void RefuseForeignBookkeeping(FileSystem& files, const std::string& name, unsigned allowedWrite) {
  const std::optional<EntryOwnership> ownership = files.Ownership(name);
  if (!ownership) return;
  // What remains are write permissions beyond the allowed ones. If group and others may write and
  // the group is allowed, the bit for others is left and the entry is refused.
  const unsigned foreignWrite = ownership->permissions & kWriteByOthers & ~allowedWrite;
  if (!ownership->ownedByUser || foreignWrite != 0) RefuseForeign(name, *ownership);
}

// Gives the value for `allowedWrite` in the checks: the write permissions of the model file, or
// those of a new file when the model cannot be read or has no ownership to report.
unsigned AllowedWriteOfStaged(FileSystem& files, const std::string& model) {
  if (files.CanRead(model)) {
    // The canonical path leads through a link, so the permissions of the file itself count and not
    // those of the link.
    if (std::optional<EntryOwnership> ownership = files.Ownership(files.CanonicalPath(model))) {
      return ownership->permissions & kWriteByOthers;
    }
  }
  return files.NewFilePermissions() & kWriteByOthers;
}

// Returns the entry's ownership when it is foreign, so that the caller can name the owner; nothing
// when the entry is missing or acceptable.
std::optional<EntryOwnership> ForeignToGame(FileSystem& files, const std::string& name,
                                            const std::string& gameFile, unsigned allowedWrite) {
  const std::optional<EntryOwnership> ownership = files.Ownership(name);
  if (!ownership) return std::nullopt;
  const std::optional<EntryOwnership> game = files.Ownership(files.CanonicalPath(gameFile));
  // In a folder that is not sticky, whoever may write there can replace entries, so the owner says
  // little. In a sticky one the entry must belong to the user or to the owner of the game file.
  const bool gameOwners = ownership->ownedByUser || !ownership->inStickyFolder ||
                          (game && game->owner == ownership->owner);
  // An acceptable owner is not enough: write permissions beyond the allowed ones make the entry
  // foreign too.
  if (gameOwners && (ownership->permissions & kWriteByOthers & ~allowedWrite) == 0) {
    return std::nullopt;
  }
  return ownership;
}

void RefuseForeignLink(FileSystem& files, const std::string& name) {
  // A link that cannot be followed (a circle) is a link all the same; loading an own one says
  // why it fails.
  if (!IsSymbolicLink(files, name)) return;
  // An entry that has vanished since the check above passes, as does the user's own link.
  const std::optional<EntryOwnership> ownership = files.Ownership(name);
  if (!ownership || ownership->ownedByUser) return;
  throw FatalError("Fataler Fehler: Die Datei \""_cp437 + name +
                   "\" ist eine Verknüpfung des Benutzers \""_cp437 + ownership->owner +
                   "\" und wird nicht verfolgt; das Programm folgt nur eigenen "
                   "Verknüpfungen."_cp437 +
                   kNothingChanged);
}

void RefuseLinkedFolderOf(FileSystem& files, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A path without a slash names no folder that could be a link.
  if (slash == std::string::npos) return;
  // Looks at the immediate folder alone: for "a/b/c" that is "a/b", while "a" is not examined.
  const std::string folder = path.substr(0, slash);
  if (!files.LinkTarget(folder)) return;
  throw FatalError("Fataler Fehler: Der Ordner \""_cp437 + folder +
                   "\" ist eine Verknüpfung und wird nicht verfolgt."_cp437 + kNothingChanged);
}

void RefusePlantedEntry(FileSystem& files, const std::string& name, const std::string& gameFile) {
  RefuseForeignLink(files, name);
  // The program opens the entry as it is but never reads or writes what it holds: who may write
  // it does not matter, only who could have put it there.
  if (const std::optional<EntryOwnership> foreign =
          ForeignToGame(files, name, gameFile, kWriteByOthers)) {
    // With all write permissions allowed in the call above, the owner is the one possible cause,
    // so the message can name him without a further test.
    throw FatalError("Fataler Fehler: Die Datei \""_cp437 + name +
                     "\" gehört dem Benutzer \""_cp437 + foreign->owner +
                     "\" und wird nicht verwendet."_cp437 + kNothingChanged);
  }
}

void RefuseForeignBackup(FileSystem& files, const std::string& backup,
                         const std::string& gameFile) {
  const std::optional<EntryOwnership> original = files.Ownership(files.CanonicalPath(gameFile));
  // The backup may be as open as the game file, but no more. Without a game file to compare with,
  // any write permission for group or others is refused.
  const unsigned allowedWrite = original ? original->permissions & kWriteByOthers : 0;
  if (const std::optional<EntryOwnership> foreign =
          ForeignToGame(files, backup, gameFile, allowedWrite)) {
    RefuseForeign(backup, *foreign);
  }
}

void RefuseForeignDiceFile(FileSystem& files, const std::string& name,
                           const std::string& gameFile) {
  const std::string file = "Fataler Fehler: Die Datei \""_cp437 + name + "\"";
  // Added where the user can remove the file himself; the refusal for a sticky folder leaves it
  // out.
  const std::string rollAnew = " Wer neu würfeln will, entfernt sie."_cp437;
  // Refuses the user's own links as well, unlike RefuseForeignLink, and comes before the ownership
  // is looked at.
  if (files.LinkTarget(name)) {
    throw FatalError(file +
                     " ist eine Verknüpfung und wird nicht verwendet; die Würfel "
                     "schreibt das Programm nur selbst."_cp437 +
                     rollAnew + kNothingChanged);
  }
  const std::optional<EntryOwnership> original = files.Ownership(files.CanonicalPath(gameFile));
  const unsigned allowedWrite = original ? original->permissions & kWriteByOthers : 0;
  const std::optional<EntryOwnership> foreign = ForeignToGame(files, name, gameFile, allowedWrite);
  if (!foreign) return;
  // In a sticky folder the user cannot delete another's file, so this message says who can instead
  // of telling him to remove it.
  if (!foreign->ownedByUser && foreign->inStickyFolder) {
    throw FatalError(file + " gehört dem Benutzer \""_cp437 + foreign->owner +
                     "\" und wird nicht verwendet. In diesem Ordner kann nur er (oder der "
                     "Besitzer des Ordners) sie entfernen; danach würfelt der nächste Lauf "
                     "neu."_cp437 +
                     kNothingChanged);
  }
  // Two cases arrive here: the user's own file, or another's in a folder that is not sticky. In
  // both, ForeignToGame objected to the write permissions, so the text names those and adds the
  // owner if it is someone else.
  const std::string owner =
      foreign->ownedByUser ? "" : " gehört dem Benutzer \""_cp437 + foreign->owner + "\",";
  throw FatalError(file + owner +
                   " darf auch von anderen Benutzern geändert werden und wird nicht "
                   "verwendet."_cp437 +
                   rollAnew + kNothingChanged);
}

void RefuseLinkToOwnName(FileSystem& files, const std::string& baseName, const JournalStep& step) {
  // A step that does not go through a link has nothing to check.
  if (step.link.empty()) return;
  for (const std::string& name : BookkeepingNames(baseName)) {
    // Compares canonical paths, so the spelling of the link does not matter; the step's target
    // must be in canonical form as well.
    if (files.CanonicalPath(name) != step.target) continue;
    throw FatalError("Fataler Fehler: Die Datei \""_cp437 + step.link +
                     "\" ist eine Verknüpfung zu \""_cp437 + name +
                     "\", einer Datei, die das Programm selbst verwaltet."_cp437 + kNothingChanged);
  }
}

void RefuseImpossibleChange(FileSystem& files, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // The first name with an obstacle ends the check, and its reason goes into the message; later
    // names are not looked at.
    if (std::optional<std::string> obstacle = files.ChangeObstacle(name)) {
      throw FatalError("Fataler Fehler: Die Datei \""_cp437 + name +
                       "\" kann nicht angelegt, umbenannt oder ersetzt werden ("_cp437 + *obstacle +
                       ")." + kNothingChanged);
    }
  }
}

}  // namespace wibo
