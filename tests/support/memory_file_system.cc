/*
 * Keeps a folder of files, links and subfolders in maps, so that file work can be made to fail or
 * break off at a chosen operation. Operations such as create, write and rename pass through
 * MaybeFail before they touch the maps, so a failure there leaves the state as it was. Plain looks
 * such as HasEntry only check stopped(). Owners, permissions, identities and unreadable marks sit
 * in separate maps under the same name, which Remove and Rename must keep in step with the entry.
 * The handles for files and locks refer back to the file system and must not outlive it.
 */
#include "support/memory_file_system.h"

#include "base/run_end.h"

namespace wibo::testing {
namespace {

class MemoryFile : public WritableFile {
 public:
  MemoryFile(MemoryFileSystem& fs, std::string name) : fs_(fs), name_(std::move(name)) {}
  void Write(std::string_view bytes) override {
    fs_.MaybeFail("write", name_);
    fs_.files[name_].append(bytes);
  }
  void Close() override { fs_.MaybeFail("close", name_); }

 private:
  MemoryFileSystem& fs_;
  std::string name_;
};

class MemoryLock : public FileLock {
 public:
  // identity_ is read through name_, so name_ must stay declared before it. A file put straight
  // into the map has no identity yet; the lookup enters 0 for it.
  MemoryLock(MemoryFileSystem& fs, std::string name)
      : fs_(fs), name_(std::move(name)), identity_(fs.identities[name_]) {}
  // Holds only while the name still carries the identity seen at locking. A file removed and
  // created again gets a new number, and one renamed over it brings its own or none.
  bool InPlace() override {
    const auto found = fs_.identities.find(name_);
    return fs_.Has(name_) && found != fs_.identities.end() && found->second == identity_;
  }

 private:
  MemoryFileSystem& fs_;
  std::string name_;
  int identity_;
};

template <typename Map>
void MoveEntry(Map& map, const std::string& from, const std::string& to) {
  // Cleared first, so that a source without an entry leaves the target with none instead of the
  // replaced file's. With equal names this would lose the entry; Rename returns before that.
  map.erase(to);
  const auto found = map.find(from);
  if (found == map.end()) return;
  map[to] = found->second;
  map.erase(from);
}

}  // namespace

unsigned MemoryFileSystem::PermissionsOf(const std::string& name) const {
  const auto found = permissions.find(name);
  return found == permissions.end() ? newFilePermissions : found->second;
}

std::optional<EntryOwnership> MemoryFileSystem::Ownership(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  if (!Has(name) && links.count(name) == 0 && folders.count(name) == 0) return std::nullopt;
  const auto owner = owners.find(name);
  // A name without an entry in owners counts as the user's own.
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
  // Recorded before anything can throw, so the attempt that fails is in the list too.
  operations.push_back({operation, name});
  if (stopped()) throw SimulatedCrash{};
  if (failWhen && failWhen(operation, name)) {
    throw FatalError("Fataler Fehler beim Zugriff auf die Datei \"" + name + "\" (" + operation +
                     "): simulierter Fehler");
  }
}

std::string MemoryFileSystem::Resolve(const std::string& name) const {
  std::string path = name;
  for (int hops = 0; links.count(path) != 0; ++hops) {
    // Forty links are followed; a forty-first is taken for a circle. The path returned need not
    // exist.
    if (hops == 40)
      throw FatalError("Fataler Fehler: Kreis von Verknuepfungen bei \"" + name + "\"");
    path = links.at(path);
  }
  return path;
}

bool MemoryFileSystem::CanRead(const std::string& name) {
  // A stopped program asks nothing more; a look that cannot fail is not an operation.
  if (stopped()) throw SimulatedCrash{};
  const std::string path = Resolve(name);
  return Has(path) && unreadable.count(path) == 0;
}

std::optional<std::string> MemoryFileSystem::ReadAll(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  const std::string path = Resolve(name);
  // A missing file ends here, before MaybeFail, so it is not recorded as a read.
  if (!Has(path)) return std::nullopt;
  MaybeFail("read", name);
  if (unreadable.count(path) != 0) {
    throw FatalError("Fataler Fehler: Datei \"" + name + "\" darf nicht gelesen werden");
  }
  return files[path];
}

bool MemoryFileSystem::HasEntry(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  // Links are not followed, so a link whose target is missing still counts, unlike in CanRead.
  return Has(name) || links.count(name) != 0 || folders.count(name) != 0;
}

std::optional<std::string> MemoryFileSystem::LinkTarget(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  if (links.count(name) == 0) return std::nullopt;
  // The end of the whole chain, not the next hop: with a to b and b to c, a gives c.
  return Resolve(name);
}

std::string MemoryFileSystem::CanonicalPath(const std::string& name) {
  if (stopped()) throw SimulatedCrash{};
  return Resolve(name);
}

void MemoryFileSystem::MakeFolder(const std::string& name) {
  MaybeFail("mkdir", name);
  if (Has(name) || links.count(name) != 0 || !folders.insert(name).second) {
    throw FatalError("Fataler Fehler: \"" + name + "\" gibt es schon beim Anlegen");
  }
}

void MemoryFileSystem::RemoveFolder(const std::string& name) {
  MaybeFail("rmdir", name);
  for (const auto& [file, contents] : files) {
    // The slash keeps "ab/x" from counting as content of "a".
    if (file.rfind(name + "/", 0) == 0) {
      throw FatalError("Fataler Fehler: Ordner \"" + name + "\" ist nicht leer");
    }
  }
  if (folders.erase(name) == 0) throw FatalError("Fataler Fehler: Ordner \"" + name + "\" fehlt");
}

void MemoryFileSystem::Remove(const std::string& name) {
  MaybeFail("remove", name);
  // A link goes alone; its target stays.
  if (links.erase(name) == 0 && files.erase(name) == 0) {
    throw FatalError("Fataler Fehler: Datei \"" + name + "\" fehlt beim Loeschen");
  }
  unreadable.erase(name);
  owners.erase(name);
  permissions.erase(name);
  identities.erase(name);
}

std::unique_ptr<WritableFile> MemoryFileSystem::Create(const std::string& name) {
  MaybeFail("create", name);
  if (Has(name) || links.count(name) != 0) {
    throw FatalError("Fataler Fehler: Datei \"" + name + "\" gibt es schon beim Anlegen");
  }
  files[name] = "";
  identities[name] = ++lastIdentity;
  return std::make_unique<MemoryFile>(*this, name);
}

std::unique_ptr<WritableFile> MemoryFileSystem::CreateLike(const std::string& name,
                                                           const std::string& model) {
  // The model is looked up before Create, since it may be a link to the very name about to be
  // made.
  const std::string modelPath = Resolve(model);
  const bool hasModel = Has(modelPath);
  const unsigned modelPermissions = PermissionsOf(modelPath);
  std::unique_ptr<WritableFile> file = Create(name);
  if (hasModel) permissions[name] = modelPermissions;
  return file;
}

std::unique_ptr<WritableFile> MemoryFileSystem::CreatePrivate(const std::string& name) {
  std::unique_ptr<WritableFile> file = Create(name);
  permissions[name] = 0600;
  return file;
}

void MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  MaybeFail("rename", from);
  if (!Has(from) && links.count(from) == 0) {
    throw FatalError("Fataler Fehler: Datei \"" + from + "\" fehlt beim Umbenennen");
  }
  // Comes after the check above, so renaming a missing file to itself still fails.
  if (from == to) return;
  files.erase(to);
  links.erase(to);
  unreadable.erase(to);
  MoveEntry(owners, from, to);
  MoveEntry(permissions, from, to);
  MoveEntry(identities, from, to);
  if (unreadable.erase(from) != 0) unreadable.insert(to);
  // A link is moved as a link, with its target unchanged.
  if (links.count(from) != 0) {
    links[to] = links[from];
    links.erase(from);
  } else {
    files[to] = files[from];
    files.erase(from);
  }
}

void MemoryFileSystem::SyncFolder() { MaybeFail("syncdir", "."); }

void MemoryFileSystem::SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a/b" gives "a", "/b" gives "/" and "b" gives ".".
  MaybeFail("syncdir", slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash));
}

std::unique_ptr<FileLock> MemoryFileSystem::TryLock(const std::string& name) {
  MaybeFail("lock", name);
  if (lockedElsewhere.count(name) != 0) return nullptr;
  // A link under the lock's name is replaced by a new empty file; an existing file keeps its
  // contents and identity.
  links.erase(name);
  if (!Has(name)) {
    files[name] = "";
    permissions[name] = 0600;
    identities[name] = ++lastIdentity;
  }
  return std::make_unique<MemoryLock>(*this, name);
}

void MemoryFileSystem::ShareWithGroupOf(const std::string& name, const std::string& model) {
  // Does nothing when either file is missing.
  if (Has(name) && Has(Resolve(model))) sharedWithGroupOf[name] = model;
}

std::vector<std::string> MemoryFileSystem::ListFolder() {
  if (stopped()) throw SimulatedCrash{};
  ++listings;
  std::vector<std::string> names;
  names.reserve(files.size() + links.size());
  // Only names without a slash are listed, files first and then links; subfolders are left out.
  for (const auto& [name, contents] : files) {
    if (name.find('/') == std::string::npos) names.push_back(name);
  }
  for (const auto& [name, target] : links) {
    if (name.find('/') == std::string::npos) names.push_back(name);
  }
  return names;
}

}  // namespace wibo::testing
