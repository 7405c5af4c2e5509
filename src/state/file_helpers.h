// Small file operations that every layer above the FileSystem uses.
#pragma once

#include <string>

#include "state/file_system.h"

namespace wibo {

/// True when the file can be opened for reading. Never fails.
bool FileExists(FileSystem& files, const std::string& name);

/// True when there is a file `name`, readable or not: an entry, and for a link a file where it
/// leads; a link that cannot be followed (a circle) counts as there, so that reading it names the
/// system's reason. Never fails.
bool EntryExists(FileSystem& files, const std::string& name);

/// True when `name` is a symbolic link, also one that cannot be followed (a circle). Never
/// fails.
bool IsSymbolicLink(FileSystem& files, const std::string& name);

/// Removes the entry `name` when there is one, whatever it is: a leftover, a link (removed
/// itself, never where it leads) or a file that cannot be read.
void RemoveEntry(FileSystem& files, const std::string& name);

}  // namespace wibo
