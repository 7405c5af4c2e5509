// GameFolder: the FileSystem of the game's folder, where names match as on DOS, whatever case or
// encoding the system spells them in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/encoding.h"
#include "base/system_text.h"
#include "state/file_system.h"
#include "state/system_files.h"

namespace wibo {

/// `name` with its letters in upper case (CP437: the ASCII letters and the accented letters
/// that CP437 has in both cases). Two names of one file on DOS have the same key.
std::string FileNameKey(std::string_view cp437Name);

/// The folder's entries as last listed, kept up to date with the program's own changes. The
/// entries are sorted into groups by the key of their name up to its first dot, and a group only
/// when it is first asked for: a run works on one game, whose files all share that part, so the
/// other files of a crowded folder cost one look each.
class FolderListing {
 public:
  /// An entry and one reading of its name.
  struct Entry {
    SystemText systemName;
    std::string cp437Name;
    TextEncoding encoding;
  };

  bool listed() const { return listed_; }
  /// Replaces everything with the entries `systemNames` as the system spells them.
  void Assign(std::vector<SystemText> systemNames, TextEncoding locale);
  /// The entry that reads as a name of key `key`; two such entries are a fatal error naming both.
  std::optional<Entry> Find(const std::string& key);
  /// An entry made or found under `systemName`; one already listed stays once.
  void Add(const SystemText& systemName);
  void Erase(const SystemText& systemName);
  /// The entries with a reading whose key up to its first dot is `stem`, in the listing's order.
  std::vector<SystemText> SystemNamesOfStem(const std::string& stem);

 private:
  /// One reading of an entry's name, by its key.
  struct Listed {
    std::string key;
    Entry entry;
  };
  /// The group of `stem` (a key up to its first dot), sorted out of the listing when first
  /// asked for.
  std::vector<Listed>& Group(const std::string& stem);

  bool listed_ = false;
  TextEncoding locale_ = TextEncoding::kUtf8;
  /// As listed; the program's own changes go to the groups only. A group is made before any
  /// change of an entry that belongs to it, so an entry of this list that has changed since
  /// belongs to no group still to be made.
  std::vector<SystemText> systemNames_;
  std::map<std::string, std::vector<Listed>> groups_;
};

/// The game's folder as DOS saw it. The program names files in CP437; a name finds its entry
/// whatever the case of its letters and whether the system spells it in UTF-8, in the locale's
/// Latin-1 or Latin-9 or, as older copies of the program did, in CP437 (ReadFileName). A name
/// that has no entry yet is spelled as a name of the same key was spelled earlier in the run (so
/// a file that is moved aside and replaced keeps its spelling, and "X.SPI.alt" follows the
/// spelling of "X.SPI"); otherwise as the game's state files are spelled ("X.AUS" beside
/// "X.SPI", or "X.TUR"), so that all files of a game share one encoding; otherwise, for a new
/// game, in the locale's encoding. A name that holds a "/" is a path as the system spells it
/// (the target of a link) and passes unchanged. Two entries that fit one name are a fatal error
/// naming both.
///
/// The folder is listed once, when a name is first spelled (or whenever ListFolder is asked),
/// and the listing follows the program's own creations, renames and removals. What the listing
/// says is only used to spell a name: every answer about an entry comes from the system. See
/// game_folder.cc for when the folder is listed again.
class GameFolder : public FileSystem {
 public:
  /// `system`: the file system that takes names as the system spells them; `locale`: the
  /// encoding of the locale's character set.
  GameFolder(FileSystem& system, TextEncoding locale);

  Readability CanRead(const std::string& name) override;
  std::optional<std::string> ReadAll(const std::string& name) override;
  bool HasEntry(const std::string& name) override;
  std::optional<std::string> LinkTarget(const std::string& name) override;
  std::string CanonicalPath(const std::string& name) override;
  std::optional<EntryOwnership> Ownership(const std::string& name) override;
  unsigned NewFilePermissions() override;
  std::optional<std::string> ChangeObstacle(const std::string& name) override;
  void MakeFolder(const std::string& name) override;
  void RemoveFolder(const std::string& name) override;
  void Remove(const std::string& name) override;
  std::unique_ptr<WritableFile> Create(const std::string& name,
                                       const NewFileAccess& access) override;
  void Rename(const std::string& from, const std::string& to) override;
  void SyncFolderOf(const std::string& path) override;
  std::unique_ptr<FileLock> TryLock(const std::string& name,
                                    const std::optional<std::string>& groupModel) override;
  /// The entries' names in CP437, each in its likeliest reading. With a `stemKey`, only the
  /// entries with a reading whose key up to its first dot is `stemKey`: a crowded folder holds
  /// thousands of others, whose names are then not read.
  std::vector<std::string> ListFolder(std::string_view stemKey) override;
  /// The entries' names in CP437, each in its likeliest reading.
  std::vector<std::string> ListFolderIn(const std::string& folder) override;

  /// The name under which the system knows (or will know) the file `name`.
  SystemText SystemName(const std::string& name);
  std::string SpelledName(const std::string& name) override { return SystemName(name).bytes(); }

 private:
  void Relist();
  /// SystemName without the memory of the last name spelled.
  SystemText Spell(const std::string& name);
  /// For a name whose listed entry `systemName` the system has no more: lists the folder again
  /// and returns the name's new spelling when another entry of it turned up.
  std::optional<SystemText> SpellingAfterLoss(const std::string& name,
                                              const SystemText& systemName);
  /// Keeps an entry that the system has under `systemName` in the listing.
  void Found(const SystemText& systemName);

  SystemFiles system_;
  TextEncoding locale_;
  FolderListing listing_;
  /// Key -> spelling on the system, of every name found or made in this run.
  std::map<std::string, SystemText> spellings_;
  /// Counts the changes of the listing and of the spellings: the last name spelled is spelled
  /// alike while it stays.
  std::uint64_t namesChanged_ = 0;
  std::uint64_t lastSpelledAt_ = ~std::uint64_t{0};
  std::string lastName_;
  SystemText lastSpelling_;
};

/// The spelling of a game's files on disk.
struct GameSpelling {
  /// The file base name as the first of the game's files found (player file, tournament file,
  /// text report, HTML report, then the others) spells it; as given when there is none.
  std::string fileBaseName;
  /// Two names in the folder for one file of the game, differing only in their spelling.
  std::optional<std::pair<std::string, std::string>> clash;
};

/// "Die Datei "first" gibt es auch als "second"." (two names of one file on DOS)
std::string FileNameClashText(const std::string& first, const std::string& second);

/// Looks for the files of the game `fileBaseName` (CP437) among the folder's entries.
GameSpelling FindGameSpelling(FileSystem& folder, const std::string& fileBaseName);

}  // namespace wibo
