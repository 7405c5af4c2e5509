// The checks that a change of the game's files can complete and follows no planted file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/file_system.h"
#include "state/journal.h"

namespace wibo {

/// The checks that keep a change of the game's files from going wrong half-way or from following
/// files that another user could have planted. Each throws FatalError naming the file, and none
/// changes anything.

/// Refuses the bookkeeping file `name` (a journal or a staged file, there or not) unless it is
/// the user's own and nobody else may write it beyond `allowedWrite` (permission bits that the
/// file it stands for gives anyway).
void RefuseForeignBookkeeping(FileSystem& files, const std::string& name,
                              unsigned allowedWrite = 0);

/// The write bits that a staged file may have: those of the file it replaces (`model`), or of a
/// new file when there is none.
unsigned AllowedWriteOfStaged(FileSystem& files, const std::string& model);

/// The owner and permissions of the entry `name` when it may not be one of the game's own:
/// others than its owner may write it beyond `allowedWrite`, or, in a sticky folder (where it
/// could have been put by anybody), it is neither the user's nor of the owner of the game's file
/// `gameFile`. Nothing when it may, or there is no such entry.
std::optional<EntryOwnership> ForeignToGame(FileSystem& files, const std::string& name,
                                            const std::string& gameFile, unsigned allowedWrite);

/// Refuses the entry `name` when it is a symbolic link that is not the user's own: another user
/// could have put it there (in a folder that everybody, or the game masters' group, may write),
/// and what the program writes through it would land wherever he chose, in a file of the user's.
/// A link of the user's own is followed as ever. Nothing when there is no link.
void RefuseForeignLink(FileSystem& files, const std::string& name);

/// Refuses the path `path` inside a folder of the game's (its archive, "NAME-Archiv/...") when
/// that folder is a link: what a change writes or removes there would be wherever it leads.
/// Nothing for a name in the game's folder.
void RefuseLinkedFolderOf(FileSystem& files, const std::string& path);

/// Refuses the entry `name` (a file of the game that the program opens as it is but never reads
/// or writes, the lock) when another user could have planted it: a link not the user's own, or,
/// in a sticky folder, an entry neither the user's nor of the owner of the game's file
/// `gameFile`.
void RefusePlantedEntry(FileSystem& files, const std::string& name, const std::string& gameFile);

/// Refuses the previous generation's copy `backup` of the game's file `gameFile` unless nobody
/// else may write it beyond what `gameFile` allows, and, in a sticky folder (where it could have
/// been put by anybody), it is the user's or belongs to the owner of `gameFile`. In a folder
/// without the sticky bit whoever may write the folder may replace the game's files themselves,
/// as the game masters sharing a game through its group do.
void RefuseForeignBackup(FileSystem& files, const std::string& backup, const std::string& gameFile);

/// Refuses the dice file `name` (NAME.WRF or the dice of a run not yet saved) when it is a link
/// (the program writes them only itself) or could have been planted by another user: in a sticky
/// folder one of a user other than this one and the owner of the game's file `gameFile`, anywhere
/// one that others may write beyond what `gameFile` allows. In a folder without the sticky bit
/// a file of another game master who shares the game through its group is the game's, as his
/// ".alt" copies are. The message names the file, its owner and how to go on.
void RefuseForeignDiceFile(FileSystem& files, const std::string& name, const std::string& gameFile);

/// Refuses a step whose game's file is a link to one of the game's own bookkeeping names (its
/// ".alt", ".neu", journal or lock files): following it would turn a copy into the original.
void RefuseLinkToOwnName(FileSystem& files, const std::string& baseName, const JournalStep& step);

/// Refuses a change of which one creation, rename or removal would not be permitted to this
/// user, before the first of them: `names` are every entry the change touches.
void RefuseImpossibleChange(FileSystem& files, const std::vector<std::string>& names);

}  // namespace wibo
