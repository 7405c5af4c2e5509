// The game's folder: one listing, the names matched by their DOS key, the spelling kept.
#include "state/game_folder.h"

#include <algorithm>

#include "base/run_end.h"
#include "state/file_name_encoding.h"
#include "state/game_files.h"

namespace wibo {
namespace {

// Lower-case CP437 letters and their upper-case forms, beyond ASCII.
constexpr std::pair<unsigned char, unsigned char> kCasePairs[] = {
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
};

char UpperCp437(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  for (const auto& [lower, upper] : kCasePairs) {
    if (byte == lower) return static_cast<char>(upper);
  }
  return c;
}

// The suffixes after the file base name of every file that belongs to a game: the files of a
// generation first, in the order in which they give the game's spelling.
std::vector<std::string> GameFileSuffixes() {
  std::vector<std::string> suffixes(kGenerationExtensions.begin(), kGenerationExtensions.end());
  for (std::string& suffix : BookkeepingSuffixes()) suffixes.push_back(std::move(suffix));
  return suffixes;
}

// A path (where a link leads) is no entry of the game's folder.
bool IsInFolder(const SystemText& systemName) {
  return systemName.bytes().find('/') == std::string::npos;
}

bool IsAsciiName(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the key of the CP437 name `name` starts with `key`, without making the whole key.
bool KeyStartsWith(std::string_view name, std::string_view key) {
  if (name.size() < key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (UpperCp437(name[i]) != key[i]) return false;
  }
  return true;
}

// A key up to its first dot: the part that all files of a game share.
std::string StemOf(std::string_view key) { return std::string(key.substr(0, key.find('.'))); }

// Whether a reading of `systemName` may have a key that starts with `stem` and a dot or ends
// there. Every reading keeps the ASCII bytes of the name in their order and reads no other byte
// as one, and a stem holds no dot: the name's ASCII letters before its first dot must be those
// of the stem. That decides a name in ASCII entirely and nearly every other one.
bool MayHaveStem(std::string_view systemName, std::string_view stem) {
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  std::size_t next = 0;
  const auto skipOthers = [&] {
    while (next < stem.size() && !ascii(stem[next])) ++next;
  };
  for (const char c : systemName) {
    if (!ascii(c)) continue;
    if (c == '.') break;
    skipOthers();
    if (next == stem.size() || UpperCp437(c) != stem[next]) return false;
    ++next;
  }
  skipOthers();
  return next == stem.size();
}

// The readings of the entry `systemName` by their keys: for each key the likeliest reading.
std::vector<std::pair<std::string, FolderListing::Entry>> KeyedReadings(
    const SystemText& systemName, TextEncoding locale) {
  std::vector<std::pair<std::string, FolderListing::Entry>> keyed;
  for (FileNameReading& reading : ReadFileName(systemName, locale)) {
    std::string key = FileNameKey(reading.cp437Name);
    const bool known = std::any_of(keyed.begin(), keyed.end(),
                                   [&](const auto& other) { return other.first == key; });
    if (known) continue;
    keyed.emplace_back(
        std::move(key),
        FolderListing::Entry{systemName, std::move(reading.cp437Name), reading.encoding});
  }
  return keyed;
}

}  // namespace

std::string FileNameClashText(const std::string& first, const std::string& second) {
  return "Die Datei \"" + first + "\" gibt es auch als \"" + second + "\".";
}

std::string FileNameKey(std::string_view cp437Name) {
  std::string key(cp437Name);
  std::transform(key.begin(), key.end(), key.begin(), UpperCp437);
  return key;
}

void FolderListing::Assign(std::vector<SystemText> systemNames, TextEncoding locale) {
  listed_ = true;
  locale_ = locale;
  systemNames_ = std::move(systemNames);
  groups_.clear();
}

std::vector<FolderListing::Listed>& FolderListing::Group(const std::string& stem) {
  const auto made = groups_.find(stem);
  if (made != groups_.end()) return made->second;
  std::vector<Listed> group;
  for (const SystemText& name : systemNames_) {
    if (!MayHaveStem(name.bytes(), stem)) continue;
    for (auto& [key, entry] : KeyedReadings(name, locale_)) {
      if (StemOf(key) == stem) group.push_back({std::move(key), std::move(entry)});
    }
  }
  return groups_[stem] = std::move(group);
}

std::optional<FolderListing::Entry> FolderListing::Find(const std::string& key) {
  const Listed* found = nullptr;
  for (const Listed& listed : Group(StemOf(key))) {
    if (listed.key != key) continue;
    if (found != nullptr) {
      throw FatalError("Fataler Fehler: " +
                       FileNameClashText(found->entry.cp437Name, listed.entry.cp437Name));
    }
    found = &listed;
  }
  if (found == nullptr) return std::nullopt;
  return found->entry;
}

void FolderListing::Add(const SystemText& systemName) {
  for (auto& reading : KeyedReadings(systemName, locale_)) {
    // Named apart: clang before 16 does not let a lambda capture a structured binding.
    std::string& key = reading.first;
    std::vector<Listed>& group = Group(StemOf(key));
    const bool known = std::any_of(group.begin(), group.end(), [&](const Listed& listed) {
      return listed.key == key && listed.entry.systemName == systemName;
    });
    if (!known) group.push_back({std::move(key), std::move(reading.second)});
  }
}

void FolderListing::Erase(const SystemText& systemName) {
  for (const auto& [key, entry] : KeyedReadings(systemName, locale_)) {
    std::erase_if(Group(StemOf(key)),
                  [&](const Listed& listed) { return listed.entry.systemName == systemName; });
  }
}

// When the folder is listed again. The listing is exact but for what other processes change
// meanwhile, and other runs of the program keep away from a game while its lock is held. So the
// folder is listed afresh right before the lock is taken (a lock file that a run starting at
// the same time made under another spelling must be the one locked, not a second one beside
// it), and whenever ListFolder is asked. From the lock on, only a program that ignores it could
// change the game's names: when the system no longer has an entry that the listing has (HasEntry,
// CanRead, ReadAll), the folder is listed again and the name asked for under its new spelling, if
// it has one; an entry that the system has under the spelling given joins the listing. A name
// that another program gave an entry of another spelling behind the lock's back is not looked
// for at every miss, as that would list a crowded folder for every file the program makes:
// creation is exclusive, so no entry is ever overwritten, and the next listing (the next start
// at the latest) reports the two entries as a clash.
GameFolder::GameFolder(FileSystem& system, TextEncoding locale)
    : system_(system), locale_(locale) {}

void GameFolder::Relist() {
  listing_.Assign(system_.ListFolder(kEveryEntry), locale_);
  ++namesChanged_;
}

void GameFolder::Found(const SystemText& systemName) {
  if (IsInFolder(systemName)) {
    listing_.Add(systemName);
    ++namesChanged_;
  }
}

std::optional<SystemText> GameFolder::SpellingAfterLoss(const std::string& name,
                                                        const SystemText& systemName) {
  if (name.find('/') != std::string::npos) return std::nullopt;
  const std::optional<FolderListing::Entry> listed = listing_.Find(FileNameKey(name));
  if (!listed || listed->systemName != systemName) return std::nullopt;
  Relist();
  SystemText again = SystemName(name);
  if (again == systemName) return std::nullopt;
  return again;
}

SystemText GameFolder::SystemName(const std::string& name) {
  // A file is often asked about several times in a row (a link? whose? its contents): spelled
  // once while no name of the folder changes.
  if (namesChanged_ == lastSpelledAt_ && name == lastName_) return lastSpelling_;
  SystemText spelling = Spell(name);
  lastName_ = name;
  lastSpelling_ = spelling;
  lastSpelledAt_ = namesChanged_;
  return spelling;
}

SystemText GameFolder::Spell(const std::string& name) {
  if (const std::size_t slash = name.find('/'); slash != std::string::npos) {
    // A path as the system spells it (where a link leads, as LinkTarget gave it) passes
    // unchanged; a name in one of the game's own folders ("X-Archiv/X-6.txt") is spelled part by
    // part like the game's files.
    if (name[0] == '/' || name[0] == '.') return SystemText(name);
    return SystemName(name.substr(0, slash)) + SystemText("/") + SystemName(name.substr(slash + 1));
  }
  if (!listing_.listed()) Relist();
  const std::string key = FileNameKey(name);
  if (const std::optional<FolderListing::Entry> found = listing_.Find(key)) {
    SystemText& spelled = spellings_[key];
    if (spelled != found->systemName) {
      spelled = found->systemName;
      ++namesChanged_;
    }
    return spelled;
  }
  const auto seen = spellings_.find(key);
  if (seen != spellings_.end()) return seen->second;
  // A name made of a known name and a suffix ("X.SPI" and ".neu") follows its spelling.
  for (std::size_t dot = key.rfind('.'); dot != std::string::npos && dot > 0;
       dot = key.rfind('.', dot - 1)) {
    const auto known = spellings_.find(key.substr(0, dot));
    if (known != spellings_.end()) {
      return known->second + SystemFileName(name.substr(dot), locale_);
    }
  }
  // Any other file of a game follows the state files of its base name, the longest first: the
  // base ends before a dot ("X.AUS") or a dash ("X-Archiv", "X-6.txt").
  for (std::size_t dot = name.find_last_of(".-"); dot != std::string::npos && dot > 0;
       dot = name.find_last_of(".-", dot - 1)) {
    for (const std::string_view extension : {kPlayerFileExtension, kTournamentFileExtension}) {
      const std::optional<FolderListing::Entry> stateFile =
          listing_.Find(FileNameKey(GameFileName(name.substr(0, dot), extension)));
      if (!stateFile) continue;
      // The extension is ASCII, so it ends the entry's name in as many bytes.
      const std::string& spelled = stateFile->systemName.bytes();
      return SystemText(spelled.substr(0, spelled.size() - extension.size())) +
             SystemFileName(name.substr(dot), stateFile->encoding);
    }
  }
  return SystemFileName(name, locale_);
}

Readability GameFolder::CanRead(const std::string& name) {
  const SystemText systemName = SystemName(name);
  const Readability found = system_.CanRead(systemName);
  // Readable, or there but not to be read.
  if (found || system_.HasEntry(systemName)) return found;
  const std::optional<SystemText> again = SpellingAfterLoss(name, systemName);
  return again ? system_.CanRead(*again) : found;
}

std::optional<std::string> GameFolder::ReadAll(const std::string& name) {
  const SystemText systemName = SystemName(name);
  std::optional<std::string> contents = system_.ReadAll(systemName);
  // A link that leads nowhere reads as nothing too.
  if (contents || system_.HasEntry(systemName)) return contents;
  const std::optional<SystemText> again = SpellingAfterLoss(name, systemName);
  return again ? system_.ReadAll(*again) : std::nullopt;
}

bool GameFolder::HasEntry(const std::string& name) {
  const SystemText systemName = SystemName(name);
  if (system_.HasEntry(systemName)) {
    Found(systemName);
    return true;
  }
  const std::optional<SystemText> again = SpellingAfterLoss(name, systemName);
  return again && system_.HasEntry(*again);
}

// A path where a link leads is the system's spelling, and is handed back as it is: given as a
// name again, it passes unchanged (SystemName).
std::optional<std::string> GameFolder::LinkTarget(const std::string& name) {
  std::optional<SystemText> target = system_.LinkTarget(SystemName(name));
  if (!target) return std::nullopt;
  return target->bytes();
}

std::string GameFolder::CanonicalPath(const std::string& name) {
  return system_.CanonicalPath(SystemName(name)).bytes();
}

std::optional<EntryOwnership> GameFolder::Ownership(const std::string& name) {
  return system_.Ownership(SystemName(name));
}

unsigned GameFolder::NewFilePermissions() { return system_.NewFilePermissions(); }

std::optional<std::string> GameFolder::ChangeObstacle(const std::string& name) {
  return system_.ChangeObstacle(SystemName(name));
}

void GameFolder::MakeFolder(const std::string& name) {
  const SystemText systemName = SystemName(name);
  system_.MakeFolder(systemName);
  Found(systemName);
}

void GameFolder::RemoveFolder(const std::string& name) {
  const SystemText systemName = SystemName(name);
  system_.RemoveFolder(systemName);
  if (IsInFolder(systemName)) listing_.Erase(systemName);
  ++namesChanged_;
}

void GameFolder::Remove(const std::string& name) {
  const SystemText systemName = SystemName(name);
  system_.Remove(systemName);
  if (IsInFolder(systemName)) listing_.Erase(systemName);
  ++namesChanged_;
}

std::unique_ptr<WritableFile> GameFolder::Create(const std::string& name,
                                                 const NewFileAccess& access) {
  SystemText model;
  if (access.kind == NewFileAccess::Kind::kLikeModel) model = SystemName(access.model);
  const SystemText systemName = SystemName(name);
  std::unique_ptr<WritableFile> file = system_.Create(systemName, access.kind, model);
  spellings_[FileNameKey(name)] = systemName;
  ++namesChanged_;
  Found(systemName);
  return file;
}

void GameFolder::Rename(const std::string& from, const std::string& to) {
  const SystemText systemFrom = SystemName(from);
  const SystemText systemTo = SystemName(to);
  system_.Rename(systemFrom, systemTo);
  spellings_[FileNameKey(to)] = systemTo;
  ++namesChanged_;
  if (IsInFolder(systemFrom)) listing_.Erase(systemFrom);
  Found(systemTo);
}

void GameFolder::SyncFolderOf(const std::string& path) {
  // The game's folder is the same however its entry is spelled.
  system_.SyncFolderOf(path.find('/') == std::string::npos ? SystemText(path) : SystemName(path));
}

std::unique_ptr<FileLock> GameFolder::TryLock(const std::string& name,
                                              const std::optional<std::string>& groupModel) {
  // A start takes the lock right after its look at the folder; one that waited at a question in
  // between looks again first (ListFolder), so a lock made meanwhile under another spelling is
  // found.
  if (!listing_.listed()) Relist();
  const SystemText systemName = SystemName(name);
  std::optional<SystemText> systemModel;
  if (groupModel) systemModel = SystemName(*groupModel);
  std::unique_ptr<FileLock> lock = system_.TryLock(systemName, systemModel);
  if (lock) Found(systemName);
  return lock;
}

std::vector<std::string> GameFolder::ListFolder(std::string_view stemKey) {
  std::vector<std::string> names;
  if (!stemKey.empty()) {
    Relist();
    for (const SystemText& systemName : listing_.SystemNamesOfStem(std::string(stemKey))) {
      names.push_back(ReadFileName(systemName, locale_).front().cp437Name);
    }
    return names;
  }
  std::vector<SystemText> systemNames = system_.ListFolder(kEveryEntry);
  for (const SystemText& systemName : systemNames) {
    // A name in ASCII is spelled alike on every system; a crowded folder holds thousands.
    names.push_back(IsAsciiName(systemName.bytes())
                        ? systemName.bytes()
                        : ReadFileName(systemName, locale_).front().cp437Name);
  }
  listing_.Assign(std::move(systemNames), locale_);
  ++namesChanged_;
  return names;
}

std::vector<std::string> GameFolder::ListFolderIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const SystemText& systemName : system_.ListFolderIn(SystemName(folder))) {
    names.push_back(IsAsciiName(systemName.bytes())
                        ? systemName.bytes()
                        : ReadFileName(systemName, locale_).front().cp437Name);
  }
  return names;
}

std::vector<SystemText> FolderListing::SystemNamesOfStem(const std::string& stem) {
  std::vector<SystemText> names;
  for (const Listed& listed : Group(stem)) {
    if (std::find(names.begin(), names.end(), listed.entry.systemName) == names.end()) {
      names.push_back(listed.entry.systemName);
    }
  }
  return names;
}

GameSpelling FindGameSpelling(FileSystem& folder, const std::string& fileBaseName) {
  const std::string baseKey = FileNameKey(fileBaseName);
  const std::vector<std::string> suffixes = GameFileSuffixes();
  // The game's files found, by the index of their suffix.
  std::vector<std::vector<std::string>> found(suffixes.size());
  // Only the names that may be the game's are wanted (a game folder reads no others).
  for (const std::string& name : folder.ListFolder(StemOf(baseKey))) {
    if (!KeyStartsWith(name, baseKey)) continue;
    const std::string key = FileNameKey(name);
    for (std::size_t i = 0; i < suffixes.size(); ++i) {
      if (key.substr(baseKey.size()) == FileNameKey(suffixes[i])) found[i].push_back(name);
    }
  }
  GameSpelling spelling;
  spelling.fileBaseName = fileBaseName;
  bool spelled = false;
  for (std::vector<std::string>& names : found) {
    if (names.empty()) continue;
    std::sort(names.begin(), names.end());
    if (names.size() > 1 && !spelling.clash) spelling.clash = {names[0], names[1]};
    if (!spelled) spelling.fileBaseName = names[0].substr(0, fileBaseName.size());
    spelled = true;
  }
  return spelling;
}

}  // namespace wibo
