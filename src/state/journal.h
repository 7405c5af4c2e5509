// The journal of a change of the game's files, from which a broken-off change is finished.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wibo {

/// The journal of a commit names every file that changes and how, so that a commit broken off
/// by a crash can be finished at the next start. Each step can be repeated: it looks at which
/// files are still there and does only what is left.
struct JournalStep {
  enum class Kind {
    /// `staged` replaces `target`; the old `target` (when `hadOld`) becomes `backup`.
    kReplace,
    /// `backup` is put back as `target` (when `hadOld`: the backup existed), otherwise `target`
    /// is removed.
    kRestore,
    /// `target` is removed (the dice of a run written at its roll, once its save holds them).
    kRemove,
    /// The old `target` (when `hadOld`; its contents of `size` and `checksum`) becomes `backup`
    /// with no new file in its place (a run without a moves file); otherwise an older `backup`
    /// goes, so that it cannot pass for this generation's copy.
    kRetire,
  };
  Kind kind = Kind::kReplace;
  std::string target;
  std::string staged;  ///< Only for kReplace and a kRestore through a link.
  std::string backup;
  bool hadOld = false;
  /// Size and checksum of the contents that `target` holds once the step is done (none for a
  /// kRestore that removes).
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
  /// The game's file when it is a symbolic link, which stays: `target` is then the path it
  /// leads to, which gets the contents (through `staged` beside it), and `backup` (the game's
  /// file + ".alt" in the game's folder) gets a copy of the old contents through `backup` +
  /// ".neu". Empty when the game's file is `target` itself.
  std::string link;
  /// For a kReplace through a link with `hadOld`: size and checksum of the old contents, which
  /// `backup` holds once the step is done.
  std::uint64_t oldSize = 0;
  std::uint64_t oldChecksum = 0;
};

struct Journal {
  std::string baseName;
  std::vector<JournalStep> steps;
};

/// FNV-1a over the bytes: enough to tell a complete staged file from a torn or foreign one.
std::uint64_t ContentChecksum(std::string_view bytes);
/// A checksum as the journal and the dice file write it: lower-case hex digits, no leading zeros.
std::string ChecksumText(std::uint64_t checksum);

/// The journal as the lines of its file.
std::string FormatJournal(const Journal& journal);

/// Reads a journal file back. A file that is not a complete journal of the game `baseName`, or
/// that names a file that is not one of that game's, throws FatalError naming `fileName`. A
/// step through a link names the game's file; whether the link still leads to its target is for
/// the recovery to check.
Journal ParseJournal(std::string_view contents, const std::string& fileName,
                     std::string_view baseName);

}  // namespace wibo
