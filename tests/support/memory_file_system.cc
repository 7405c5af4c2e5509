// The in-memory file system: entries, links, owners, injected failures and crashes, and the model
// of a power cut that loses what no folder sync made durable.
#include "support/memory_file_system.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "base/cp437_text.h"
#include "base/run_end.h"

namespace wibo::testing {
namespace {

// Keeps files, links and folders in maps keyed by the whole path. Operations that change something
// pass through MaybeFail before the maps change, so an injected error or crash leaves the state as
// it was. With the power-loss model on, changed names also wait in pendingChanges until a folder
// sync moves them to durableFolders, while closing a file stores its bytes under its identity
// number. StartPowerLossModel has to run first, as it records the durable starting point;
// PowerLossStates then builds a file system for each distinct result of losing some of the pending
// changes.
class MemoryFile : public WritableFile {
 public:
  MemoryFile(MemoryFileSystem& fs, std::string name) : fs_(fs), name_(std::move(name)) {}
  void Write(std::string_view bytes) override {
    fs_.MaybeFail("write", name_);
    fs_.files[name_].append(bytes);
  }
  void Close() override {
    fs_.MaybeFail("close", name_);
    // Closing syncs the contents.
    if (!fs_.powerLossModel) return;
    // Stored under the file's number, not its name, so that a later rename keeps the synced bytes
    // with the file. A file written but not closed has no bytes here from those writes.
    fs_.syncedContents[fs_.identities[name_]] = fs_.files[name_];
    ++fs_.powerLossChanges;
  }

 private:
  MemoryFileSystem& fs_;
  std::string name_;
};

class MemoryLock : public FileLock {
 public:
  MemoryLock(MemoryFileSystem& fs, std::string name)
      : fs_(fs), name_(std::move(name)), identity_(fs.identities[name_]), held_(fs.heldLocks) {
    // From here until the destructor runs, TryLock refuses this name.
    held_->insert(name_);
  }
  ~MemoryLock() override { held_->erase(name_); }
  bool InPlace() override {
    // The name alone is not enough: if the file was removed and created again, the new one has
    // another number and this lock no longer guards it.
    const auto found = fs_.identities.find(name_);
    return fs_.Has(name_) && found != fs_.identities.end() && found->second == identity_;
  }

 private:
  MemoryFileSystem& fs_;
  std::string name_;
  int identity_;
  // Shared, so that a lock may outlive its file system.
  std::shared_ptr<std::set<std::string>> held_;
};

using DurableEntry = MemoryFileSystem::DurableEntry;

DurableEntry FileEntry(int identity) { return {identity, std::nullopt, false}; }
DurableEntry LinkEntry(const std::string& target) { return {0, target, false}; }
DurableEntry FolderEntry() { return {0, std::nullopt, true}; }

template <typename Map>
void MoveEntry(Map& map, const std::string& from, const std::string& to) {
  // Cleared first, so that what was noted for a replaced file does not pass to the new one when
  // `from` has no entry of its own.
  map.erase(to);
  const auto found = map.find(from);
  if (found == map.end()) return;
  map[to] = found->second;
  map.erase(from);
}

}  // namespace

unsigned MemoryFileSystem::PermissionsOf(const std::string& name) const {
  const auto found = permissions.find(name);
  // A file without bits of its own follows newFilePermissions as it stands when asked, not as it
  // stood when the file was created.
  return found == permissions.end() ? newFilePermissions : found->second;
}

std::optional<EntryOwnership> MemoryFileSystem::Ownership(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  // Looks at the name itself without following links, so a link whose target is missing still has
  // an owner.
  if (!Has(name) && links.count(name) == 0 && folders.count(name) == 0) return std::nullopt;
  const auto owner = owners.find(name);
  // A name missing from `owners` belongs to the user who runs the program; only foreign files need
  // an entry.
  if (owner == owners.end()) return EntryOwnership{true, "ich", PermissionsOf(name), stickyFolder};
  return EntryOwnership{false, owner->second, PermissionsOf(name), stickyFolder};
}

std::optional<std::string> MemoryFileSystem::ChangeObstacle(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  const auto found = obstacles.find(name);
  if (found == obstacles.end()) return std::nullopt;
  return found->second;
}

void MemoryFileSystem::MaybeFail(const std::string& operation, const std::string& name) {
  if (beforeOperation && !stopped()) beforeOperation(*this);
  // Recorded before the checks below, so the list also holds the operation that crashes or fails.
  // The hook has run by then and may have changed the files, as another program would. A crash
  // takes precedence over an injected error.
  operations.push_back({operation, name});
  if (stopped()) throw SimulatedCrash{};
  if (failWhen && failWhen(operation, name)) {
    throw FatalError("Fataler Fehler beim Zugriff auf die Datei \"" + name + "\" (" + operation +
                     "): simulierter Fehler");
  }
}

std::optional<std::string> MemoryFileSystem::Follow(const std::string& name) const {
  std::string path = name;
  // A chain of 40 links still resolves; a 41st link counts as a circle. Only the whole path is
  // looked up as a link, not the folders within it. For a link to nothing the result is the
  // missing target's name.
  for (int hops = 0; links.count(path) != 0; ++hops) {
    if (hops == 40) return std::nullopt;
    path = links.at(path);
  }
  return path;
}

std::string MemoryFileSystem::Resolve(const std::string& name) const {
  std::optional<std::string> path = Follow(name);
  if (!path) throw FatalError("Fataler Fehler: Kreis von Verknuepfungen bei \"" + name + "\"");
  return *std::move(path);
}

Readability MemoryFileSystem::CanRead(const std::string& name) {
  // A stopped program asks nothing more; a look that cannot fail is not an operation.
  if (stopped()) throw SimulatedCrash{};
  const std::optional<std::string> path = Follow(name);
  // A folder opens for reading, as on disk; reading it then fails.
  if (path && (Has(*path) || folders.count(*path) != 0) && unreadable.count(*path) == 0) {
    return Readability::Found::kReadable;
  }
  // A circle of links or a file without permission.
  if (!path || Has(*path)) return Readability::Found::kUnreadable;
  // A link to a missing file ends here too, because Follow gives the target's name without asking
  // whether it exists.
  return Readability::Found::kNoFile;
}

std::optional<std::string> MemoryFileSystem::ReadAll(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  const std::string path = Resolve(name);
  if (folders.count(path) != 0) {
    throw FileError(name, "ist ein Ordner, keine gewöhnliche Datei."_cp437,
                    FileError::Kind::kNoRegularFile);
  }
  // Asked before MaybeFail, so looking for a missing file is not recorded as a read and no read
  // error can be injected into it.
  if (!Has(path)) return std::nullopt;
  MaybeFail("read", name);
  if (unreadable.count(path) != 0) {
    throw FatalError("Fataler Fehler: Datei \"" + name + "\" darf nicht gelesen werden");
  }
  // A file of exactly kMaxFileSize bytes is still read.
  if (files[path].size() > kMaxFileSize) {
    throw FileError(name, "ist größer als 1 MiB; so groß wird keine Datei einer Partie."_cp437,
                    FileError::Kind::kTooLarge);
  }
  return files[path];
}

bool MemoryFileSystem::HasEntry(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  return Has(name) || links.count(name) != 0 || folders.count(name) != 0;
}

std::optional<std::string> MemoryFileSystem::LinkTarget(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  if (links.count(name) == 0) return std::nullopt;
  // Gives the end of the chain rather than the next link, and throws if the links form a circle.
  return Resolve(name);
}

std::string MemoryFileSystem::CanonicalPath(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  return Resolve(name);
}

void MemoryFileSystem::MakeFolder(const std::string& name) {
  MaybeFail("mkdir", name);
  // The insert is both the creation and the last test: it runs only if no file or link has the
  // name, and its result tells whether the folder was already there.
  if (Has(name) || links.count(name) != 0 || !folders.insert(name).second) {
    throw FatalError("Fataler Fehler: \"" + name + "\" gibt es schon beim Anlegen");
  }
  NoteChange(name, FolderEntry());
}

void MemoryFileSystem::RemoveFolder(const std::string& name) {
  MaybeFail("rmdir", name);
  for (const auto& [file, contents] : files) {
    // The slash belongs to the prefix: without it "spiel2/x" would count as content of the folder
    // "spiel".
    if (file.rfind(name + "/", 0) == 0) {
      throw FatalError("Fataler Fehler: Ordner \"" + name + "\" ist nicht leer");
    }
  }
  if (folders.erase(name) == 0) throw FatalError("Fataler Fehler: Ordner \"" + name + "\" fehlt");
  NoteChange(name, std::nullopt);
}

void MemoryFileSystem::Remove(const std::string& name) {
  MaybeFail("remove", name);
  // A link goes first and alone; its target stays. The file map is touched only when no link has
  // this name, and the error comes only when neither map had it.
  if (links.erase(name) == 0 && files.erase(name) == 0) {
    throw FatalError("Fataler Fehler: Datei \"" + name + "\" fehlt beim Loeschen");
  }
  NoteChange(name, std::nullopt);
  unreadable.erase(name);
  owners.erase(name);
  permissions.erase(name);
  // The bytes in syncedContents stay under the old number: until the folder is synced, a power cut
  // may bring the removed name back.
  identities.erase(name);
}

std::unique_ptr<WritableFile> MemoryFileSystem::Create(const std::string& name,
                                                       const NewFileAccess& access) {
  // Stays empty for the default access and for a model that does not exist; the file then follows
  // newFilePermissions.
  std::optional<unsigned> bits;
  if (access.kind == NewFileAccess::Kind::kOwnerOnly) bits = 0600;
  if (access.kind == NewFileAccess::Kind::kLikeModel) {
    const std::string modelPath = Resolve(access.model);
    if (Has(modelPath)) bits = PermissionsOf(modelPath);
  }
  MaybeFail("create", name);
  if (Has(name) || links.count(name) != 0) {
    throw FatalError("Fataler Fehler: Datei \"" + name + "\" gibt es schon beim Anlegen");
  }
  files[name] = "";
  // A number is not used twice, so a file created again under an old name differs from its
  // predecessor. MemoryLock::InPlace and syncedContents rely on that.
  identities[name] = ++lastIdentity;
  if (bits) permissions[name] = *bits;
  NoteChange(name, FileEntry(lastIdentity));
  return std::make_unique<MemoryFile>(*this, name);
}

void MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  MaybeFail("rename", from);
  if (!Has(from) && links.count(from) == 0) {
    throw FatalError("Fataler Fehler: Datei \"" + from + "\" fehlt beim Umbenennen");
  }
  // Must come before the maps change: with equal names the erasing of `to` below would delete the
  // file itself.
  if (from == to) return;
  // Noted while the maps still hold the old state, since the link target and the number are read
  // under `from`.
  if (powerLossModel) {
    DurableEntry moved;
    if (links.count(from) != 0) {
      moved.linkTarget = links.at(from);
    } else {
      moved.identity = identities[from];
    }
    // One step: a power cut keeps both names or neither; across folders each folder's part.
    if (FolderOf(from) == FolderOf(to)) {
      pendingChanges.push_back({FolderOf(to), {{to, moved}, {from, std::nullopt}}});
      ++powerLossChanges;
    } else {
      // Two separate changes, each waiting for its own folder's sync. Moving "a/x" to a free "b/x"
      // can therefore leave the old name, the new one, both or neither.
      NoteChange(to, moved);
      NoteChange(from, std::nullopt);
    }
  }
  files.erase(to);
  links.erase(to);
  unreadable.erase(to);
  MoveEntry(owners, from, to);
  MoveEntry(permissions, from, to);
  MoveEntry(identities, from, to);
  // The mark moves with the file; the mark of a replaced file was dropped above.
  if (unreadable.erase(from) != 0) unreadable.insert(to);
  if (links.count(from) != 0) {
    links[to] = links[from];
    links.erase(from);
  } else {
    files[to] = files[from];
    files.erase(from);
  }
}

void MemoryFileSystem::SyncFolderOf(const std::string& path) {
  MaybeFail("syncdir", FolderOf(path));
  // Reached only if the sync did not fail; after an injected error the folder's changes stay
  // pending.
  NoteFolderSynced(FolderOf(path));
}

std::unique_ptr<FileLock> MemoryFileSystem::TryLock(const std::string& name,
                                                    const std::optional<std::string>& groupModel) {
  MaybeFail("lock", name);
  // A null result means the lock is taken, by another program or by a MemoryLock still alive here;
  // errors come as exceptions.
  if (lockedElsewhere.count(name) != 0 || heldLocks->count(name) != 0) return nullptr;
  // A link under the lock's name is replaced by a file of its own, so its target is neither locked
  // nor changed. An existing file keeps its contents and its number.
  links.erase(name);
  if (!Has(name)) {
    files[name] = "";
    permissions[name] = 0600;
    identities[name] = ++lastIdentity;
    NoteChange(name, FileEntry(lastIdentity));
  }
  if (groupModel && Has(Resolve(*groupModel))) sharedWithGroupOf[name] = *groupModel;
  return std::make_unique<MemoryLock>(*this, name);
}

std::vector<std::string> MemoryFileSystem::ListFolder(std::string_view) {
  if (stopped()) throw SimulatedCrash{};
  ++listings;
  std::vector<std::string> names;
  names.reserve(files.size() + links.size());
  for (const auto& [name, contents] : files) {
    // A slash means that the entry lies in some other folder, so only the names of the current
    // folder remain.
    if (name.find('/') == std::string::npos) names.push_back(name);
  }
  for (const auto& [name, target] : links) {
    if (name.find('/') == std::string::npos) names.push_back(name);
  }
  for (const std::string& name : folders) {
    if (name.find('/') == std::string::npos) names.push_back(name);
  }
  return names;
}

std::vector<std::string> MemoryFileSystem::ListFolderIn(const std::string& folder) {
  if (stopped()) throw SimulatedCrash{};
  const std::string resolved = Resolve(folder);
  // Not recorded as an operation: a listing changes nothing.
  if (folders.count(resolved) == 0 || (failWhen && failWhen("list", folder))) {
    throw FatalError("Fataler Fehler: Der Ordner \"" + folder + "\" kann nicht gelesen werden");
  }
  const std::string prefix = resolved + "/";
  std::vector<std::string> names;
  const auto add = [&](const std::string& name) {
    // For "spiel" the prefix is "spiel/": "spiel/a.txt" is listed as "a.txt", while
    // "spiel/alt/b.txt" lies deeper and is left out.
    if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos) {
      names.push_back(name.substr(prefix.size()));
    }
  };
  for (const auto& [name, contents] : files) add(name);
  for (const auto& [name, target] : links) add(name);
  for (const std::string& name : folders) add(name);
  return names;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "x/y/a.txt" gives "x/y". These strings are the keys of
// durableFolders and syncedFolders.
std::string MemoryFileSystem::FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// An empty `entry` stands for a removed name. The change reaches durableFolders only through a
// sync of its folder.
void MemoryFileSystem::NoteChange(const std::string& name, std::optional<DurableEntry> entry) {
  if (!powerLossModel) return;
  const std::string folder = FolderOf(name);
  pendingChanges.push_back({folder, {{name, std::move(entry)}}});
  ++powerLossChanges;
}

void MemoryFileSystem::NoteFolderSynced(const std::string& folder) {
  if (!powerLossModel) return;
  ++powerLossChanges;
  bool anyPending = false;
  std::map<std::string, DurableEntry>& durable = durableFolders[folder];
  // Applies the folder's changes in the order they were made, so the last one on a name decides: a
  // file created and then removed leaves nothing. Changes of other folders stay pending.
  std::erase_if(pendingChanges, [&](const PendingChange& change) {
    if (change.folder != folder) return false;
    anyPending = true;
    for (const auto& [name, entry] : change.entries) {
      if (entry) {
        durable[name] = *entry;
      } else {
        durable.erase(name);
      }
    }
    return true;
  });
  // Notes a sync that achieved nothing: the folder had been synced before and no change was
  // waiting. The first sync of a folder is not noted, even with nothing pending.
  if (!syncedFolders.insert(folder).second && !anyPending) repeatedSyncs.push_back(folder);
}

void MemoryFileSystem::StartPowerLossModel() {
  powerLossModel = true;
  ++powerLossChanges;
  durableFolders.clear();
  pendingChanges.clear();
  syncedContents.clear();
  syncedFolders.clear();
  repeatedSyncs.clear();
  // What exists at this moment counts as durable, names and contents alike; only later changes can
  // be lost.
  for (const auto& [name, contents] : files) {
    int& identity = identities[name];
    // A file put straight into the map has no number yet. Left at 0, such files would share one
    // entry in syncedContents and mix up their bytes.
    if (identity == 0) identity = ++lastIdentity;
    syncedContents[identity] = contents;
    durableFolders[FolderOf(name)][name] = FileEntry(identity);
  }
  for (const auto& [name, target] : links) {
    durableFolders[FolderOf(name)][name] = LinkEntry(target);
  }
  for (const std::string& name : folders) {
    durableFolders[FolderOf(name)][name] = FolderEntry();
  }
}

namespace {

using Entries = std::map<std::string, std::map<std::string, DurableEntry>>;
// What a group of pending operations leaves of the names it touches (nothing: removed).
using Outcome = std::vector<std::pair<std::string, std::optional<DurableEntry>>>;

// The pending operations in groups that share no name, each in the order of the operations.
std::vector<std::vector<std::size_t>> GroupsByName(
    const std::vector<MemoryFileSystem::PendingChange>& changes) {
  // Each operation starts as a group of its own, numbered by its index. Take three: one on "a",
  // one on "b", then a rename from "b" to "a". The third shares a name with both, so all three end
  // in group 0.
  std::vector<std::size_t> group(changes.size());
  std::map<std::string, std::size_t> groupOfName;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    group[i] = i;
    for (const auto& [name, entry] : changes[i].entries) {
      const auto found = groupOfName.find(name);
      if (found == groupOfName.end()) {
        groupOfName[name] = group[i];
        continue;
      }
      // Joins the two groups: every operation of the later one goes to the earlier.
      const std::size_t from = std::max(found->second, group[i]);
      const std::size_t to = std::min(found->second, group[i]);
      for (std::size_t& g : group) {
        if (g == from) g = to;
      }
      for (auto& [other, g] : groupOfName) {
        if (g == from) g = to;
      }
    }
  }
  std::map<std::size_t, std::vector<std::size_t>> groups;
  // The indexes rise, so every group lists its operations in the order they were made, which
  // OutcomesOf needs.
  for (std::size_t i = 0; i < changes.size(); ++i) groups[group[i]].push_back(i);
  std::vector<std::vector<std::size_t>> result;
  for (auto& [first, members] : groups) result.push_back(std::move(members));
  return result;
}

// Every distinct outcome of the subsets of one group's operations on the durable `entries`.
std::vector<Outcome> OutcomesOf(const std::vector<MemoryFileSystem::PendingChange>& changes,
                                const std::vector<std::size_t>& members, const Entries& entries) {
  // The loop below runs through 2^n subsets for n operations, so the size of a group has to stay
  // bounded.
  if (members.size() > MemoryFileSystem::kMostChangesOfOneGroup) {
    throw std::length_error("more pending operations on one name than the model enumerates");
  }
  std::map<std::string, std::string> folderOfName;
  for (std::size_t i : members) {
    for (const auto& [name, entry] : changes[i].entries) folderOfName[name] = changes[i].folder;
  }
  std::set<Outcome> outcomes;
  // Bit k of `kept` tells whether the group's operation k reached the disk. With three operations,
  // 5 (binary 101) keeps the first and the third and loses the second.
  for (std::size_t kept = 0; kept < (std::size_t{1} << members.size()); ++kept) {
    std::map<std::string, std::optional<DurableEntry>> names;
    for (const auto& [name, folder] : folderOfName) {
      const auto inFolder = entries.find(folder);
      if (inFolder == entries.end()) continue;
      if (const auto found = inFolder->second.find(name); found != inFolder->second.end()) {
        names[name] = found->second;
      }
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
      if ((kept & (std::size_t{1} << k)) == 0) continue;
      // Later operations overwrite earlier ones. Creating and then removing "a" gives four subsets
      // but two outcomes: "a" exists only when the creation alone was kept.
      for (const auto& [name, entry] : changes[members[k]].entries) names[name] = entry;
    }
    Outcome outcome;
    // Lists every name of the group in the same order, with an empty entry for one that does not
    // exist, so that equal results compare equal in the set.
    for (const auto& [name, folder] : folderOfName) outcome.emplace_back(name, names[name]);
    outcomes.insert(std::move(outcome));
  }
  return {outcomes.begin(), outcomes.end()};
}

}  // namespace

std::vector<MemoryFileSystem> MemoryFileSystem::PowerLossStates() const {
  std::vector<std::vector<Outcome>> outcomes;
  std::size_t combinations = 1;
  for (const std::vector<std::size_t>& members : GroupsByName(pendingChanges)) {
    outcomes.push_back(OutcomesOf(pendingChanges, members, durableFolders));
    combinations *= outcomes.back().size();
    // Tested after each factor, so the product is stopped before it can grow out of hand. Without
    // pending changes it stays 1 and the durable state is the only result.
    if (combinations > kMostStates) {
      throw std::length_error("more power-loss states than the model enumerates");
    }
  }
  std::vector<MemoryFileSystem> states;
  std::set<std::tuple<std::map<std::string, std::string>, std::map<std::string, std::string>,
                      std::set<std::string>>>
      seen;
  for (std::size_t combination = 0; combination < combinations; ++combination) {
    Entries entries = durableFolders;
    std::size_t rest = combination;
    for (const std::vector<Outcome>& ofGroup : outcomes) {
      // Reads the combination as a number with one digit per group. With groups of 2 and 3
      // outcomes, combination 5 picks index 1 (5 % 2) in the first, and the rest 2 picks index 2
      // in the second.
      for (const auto& [name, entry] : ofGroup[rest % ofGroup.size()]) {
        if (entry) {
          entries[FolderOf(name)][name] = *entry;
        } else {
          entries[FolderOf(name)].erase(name);
        }
      }
      rest /= ofGroup.size();
    }
    MemoryFileSystem state = AfterPowerLoss(entries);
    // Combinations can differ and still look alike, for instance when they differ only inside a
    // lost folder. Files, links and folders decide; numbers and permissions do not.
    if (seen.insert({state.files, state.links, state.folders}).second) {
      states.push_back(std::move(state));
    }
  }
  return states;
}

MemoryFileSystem MemoryFileSystem::AfterPowerLoss(
    const std::map<std::string, std::map<std::string, DurableEntry>>& entries) const {
  // Starts from a fresh file system and takes over only what is copied here. Injected failures,
  // the hook, recorded operations and held locks stay behind, as they belong to the run that was
  // cut off.
  MemoryFileSystem state;
  state.owners = owners;
  state.newFilePermissions = newFilePermissions;
  state.stickyFolder = stickyFolder;
  state.obstacles = obstacles;
  state.lockedElsewhere = lockedElsewhere;
  state.lastIdentity = lastIdentity;
  std::map<int, unsigned> permissionsByIdentity;
  for (const auto& [name, bits] : permissions) {
    if (const auto found = identities.find(name); found != identities.end()) {
      // Kept by number because after the cut a name may stand for another file than it does now,
      // for instance when a rename was lost.
      permissionsByIdentity[found->second] = bits;
    }
  }
  // Every folder the model has seen: the entries of one that a power cut lost are lost with it.
  std::set<std::string> knownFolders = folders;
  for (const auto& [folder, durable] : durableFolders) {
    for (const auto& [name, entry] : durable) {
      if (entry.folder) knownFolders.insert(name);
    }
  }
  // Pending changes count too: a folder made and removed again since the last sync appears in
  // neither `folders` nor durableFolders.
  for (const PendingChange& change : pendingChanges) {
    for (const auto& [name, entry] : change.entries) {
      if (entry && entry->folder) knownFolders.insert(name);
    }
  }
  // A pass of its own, because the next one must know all surviving folders before it decides
  // about the files in them.
  for (const auto& [folder, durable] : entries) {
    for (const auto& [name, entry] : durable) {
      if (entry.folder) state.folders.insert(name);
    }
  }
  for (const auto& [folder, durable] : entries) {
    // A folder never noted as an entry, such as ".", counts as present. A file whose own entry was
    // synced is still lost if the entry of its folder was not.
    if (knownFolders.count(folder) != 0 && state.folders.count(folder) == 0) continue;
    for (const auto& [name, entry] : durable) {
      if (entry.folder) continue;
      if (entry.linkTarget) {
        state.links[name] = *entry.linkTarget;
        continue;
      }
      const auto contents = syncedContents.find(entry.identity);
      // The name survived but no contents were synced under its number, so the file comes back
      // empty.
      state.files[name] = contents == syncedContents.end() ? "" : contents->second;
      state.identities[name] = entry.identity;
      if (const auto bits = permissionsByIdentity.find(entry.identity);
          bits != permissionsByIdentity.end()) {
        state.permissions[name] = bits->second;
      }
      if (unreadable.count(name) != 0) state.unreadable.insert(name);
    }
  }
  return state;
}

}  // namespace wibo::testing
