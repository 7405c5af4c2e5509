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
  const std::string backup(kBackupSuffix);
  const std::string staged(kStagedSuffix);
  for (std::string_view extension : kGenerationExtensions) {
    const std::string name(extension);
    suffixes.insert(suffixes.end(), {name + backup, name + staged, name + backup + staged});
  }
  suffixes.emplace_back(kJournalExtension);
  suffixes.push_back(std::string(kJournalExtension) + staged);
  suffixes.emplace_back(kLockExtension);
  return suffixes;
}

// An entry of the folder and the encoding in which its name reads as the name looked for.
struct Entry {
  std::string systemName;
  TextEncoding encoding;
};

// The entry of `entries` that reads as a name of key `key` in one of its readings.
std::optional<Entry> FindEntry(const std::vector<std::string>& entries, const std::string& key,
                               TextEncoding locale) {
  std::optional<Entry> found;
  std::string foundName;
  for (const std::string& entry : entries) {
    for (const FileNameReading& reading : ReadFileName(entry, locale)) {
      if (FileNameKey(reading.cp437Name) != key) continue;
      if (found) {
        throw FatalError("Fataler Fehler: " + FileNameClashText(foundName, reading.cp437Name));
      }
      found = Entry{entry, reading.encoding};
      foundName = reading.cp437Name;
      break;
    }
  }
  return found;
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

GameFolder::GameFolder(FileSystem& system, TextEncoding locale)
    : system_(system), locale_(locale) {}

std::string GameFolder::SystemName(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const std::string key = FileNameKey(name);
  const std::vector<std::string> entries = system_.ListFolder();
  if (const std::optional<Entry> found = FindEntry(entries, key, locale_)) {
    return spellings_[key] = found->systemName;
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
  // Any other file of a game follows the state files of its base name, the longest first.
  for (std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0;
       dot = name.rfind('.', dot - 1)) {
    for (const std::string_view extension : {kPlayerFileExtension, kTournamentFileExtension}) {
      const std::optional<Entry> stateFile =
          FindEntry(entries, FileNameKey(GameFileName(name.substr(0, dot), extension)), locale_);
      if (!stateFile) continue;
      // The extension is ASCII, so it ends the entry's name in as many bytes.
      const std::string& spelled = stateFile->systemName;
      return spelled.substr(0, spelled.size() - extension.size()) +
             SystemFileName(name.substr(dot), stateFile->encoding);
    }
  }
  return SystemFileName(name, locale_);
}

bool GameFolder::CanRead(const std::string& name) { return system_.CanRead(SystemName(name)); }

std::optional<std::string> GameFolder::ReadAll(const std::string& name) {
  return system_.ReadAll(SystemName(name));
}

bool GameFolder::HasEntry(const std::string& name) { return system_.HasEntry(SystemName(name)); }

std::optional<std::string> GameFolder::LinkTarget(const std::string& name) {
  return system_.LinkTarget(SystemName(name));
}

std::string GameFolder::CanonicalPath(const std::string& name) {
  return system_.CanonicalPath(SystemName(name));
}

std::optional<EntryOwnership> GameFolder::Ownership(const std::string& name) {
  return system_.Ownership(SystemName(name));
}

unsigned GameFolder::NewFilePermissions() { return system_.NewFilePermissions(); }

std::optional<std::string> GameFolder::ChangeObstacle(const std::string& name) {
  return system_.ChangeObstacle(SystemName(name));
}

void GameFolder::Remove(const std::string& name) { system_.Remove(SystemName(name)); }

template <typename Make>
std::unique_ptr<WritableFile> GameFolder::Made(const std::string& name, Make make) {
  const std::string systemName = SystemName(name);
  std::unique_ptr<WritableFile> file = make(systemName);
  spellings_[FileNameKey(name)] = systemName;
  return file;
}

std::unique_ptr<WritableFile> GameFolder::Create(const std::string& name) {
  return Made(name, [&](const std::string& systemName) { return system_.Create(systemName); });
}

std::unique_ptr<WritableFile> GameFolder::CreateLike(const std::string& name,
                                                     const std::string& model) {
  const std::string systemModel = SystemName(model);
  return Made(name, [&](const std::string& systemName) {
    return system_.CreateLike(systemName, systemModel);
  });
}

std::unique_ptr<WritableFile> GameFolder::CreatePrivate(const std::string& name) {
  return Made(name,
              [&](const std::string& systemName) { return system_.CreatePrivate(systemName); });
}

void GameFolder::Rename(const std::string& from, const std::string& to) {
  const std::string systemFrom = SystemName(from);
  const std::string systemTo = SystemName(to);
  system_.Rename(systemFrom, systemTo);
  spellings_[FileNameKey(to)] = systemTo;
}

void GameFolder::SyncFolder() { system_.SyncFolder(); }

void GameFolder::SyncFolderOf(const std::string& path) { system_.SyncFolderOf(SystemName(path)); }

std::unique_ptr<FileLock> GameFolder::TryLock(const std::string& name) {
  return system_.TryLock(SystemName(name));
}

void GameFolder::ShareWithGroupOf(const std::string& name, const std::string& model) {
  system_.ShareWithGroupOf(SystemName(name), SystemName(model));
}

std::vector<std::string> GameFolder::ListFolder() {
  std::vector<std::string> names = system_.ListFolder();
  for (std::string& name : names) name = ReadFileName(name, locale_).front().cp437Name;
  return names;
}

GameSpelling FindGameSpelling(FileSystem& folder, const std::string& fileBaseName) {
  const std::string baseKey = FileNameKey(fileBaseName);
  const std::vector<std::string> suffixes = GameFileSuffixes();
  // The game's files found, by the index of their suffix.
  std::vector<std::vector<std::string>> found(suffixes.size());
  for (const std::string& name : folder.ListFolder()) {
    const std::string key = FileNameKey(name);
    if (key.compare(0, baseKey.size(), baseKey) != 0) continue;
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
