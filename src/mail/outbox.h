// The game's outbox folder: where composed mails and the record of delivered ones are kept.
#pragma once

#include <string>

#include "state/file_system.h"

namespace wibo {

/// The outbox folder of a game: its file base name + "-Post".
std::string OutboxFolderName(const std::string& fileBaseName);

/// Refuses (FatalError) an outbox folder that is a link or that another user owns or may write
/// (beyond who may write the game's folder), or one this user may not write; makes it (with the
/// access of the game's folder) when it is missing, and its folder of records likewise.
void PrepareOutbox(FileSystem& files, const std::string& fileBaseName);

/// Writes `bytes` as the new file `name` of the outbox: staged under `name` + ".neu" and renamed,
/// with the access of the game's player file `playerFile`. A staged file left by a broken-off run
/// is replaced. Only a `durable` file waits for its data to reach the disk before its rename.
void WriteOutboxFile(FileSystem& files, const std::string& name, const std::string& bytes,
                     const std::string& playerFile, bool durable);

}  // namespace wibo
