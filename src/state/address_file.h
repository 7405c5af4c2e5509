// The address file of a game (NAME.ADR, UTF-8): the game master's address and submission
// command, and one line per player with an address.
#pragma once

#include <string>
#include <string_view>

#include "state/address_book.h"
#include "state/file_system.h"
#include "state/game.h"
#include "state/transaction.h"

namespace wibo {

/// The longest address the file keeps (the longest path a mail server takes), in bytes.
constexpr std::size_t kMaxAddressLength = 254;
/// The longest submission command, in bytes.
constexpr std::size_t kMaxCommandLength = kMaxTextLength;

/// fileBaseName + ".ADR".
std::string AddressFileName(const std::string& fileBaseName);

/// Whether the file can keep `address` (UTF-8) as an address: some text, an "@" and some
/// text, valid UTF-8 without control characters, blanks at its ends, "<" or ">", at
/// most kMaxAddressLength bytes. The mail library's check (mail/address_check) comes on top.
bool IsStorableAddress(std::string_view address);

/// Whether the file can keep `command` (UTF-8) as the submission command: valid UTF-8 without
/// control characters or blanks at its ends, at most kMaxCommandLength bytes.
bool IsStorableCommand(std::string_view command);

/// The file's bytes (UTF-8, CR LF): a first line that names the format, "Spielleiter: " and the
/// game master's address, "Versand: " and the submission command, then "Name <address>" for
/// each entry, in the book's order.
std::string FormatAddressFile(const AddressBook& book);

/// The book held by the file's bytes, for the game whose players are `table`. Lines may end with
/// CR LF or LF, a byte order mark may open the file, and blank lines may stand between the
/// players' lines, as an editor leaves them. Anything else that does not fit (the first line, a
/// line that is no UTF-8 text, an address the file cannot keep, a name that no player of the
/// table has or one named twice) is a StateFileError naming `fileName` and the line.
AddressBook ParseAddressFile(std::string_view contents, const std::string& fileName,
                             const PlayerTable& table);

/// Reads the game's address file into Game::addresses, and its contents into Game::loadedFiles,
/// when there is one; a game without one keeps an empty book. A broken file is a StateFileError.
void LoadAddressFile(Game& game, FileSystem& files);

/// Stages the address file of the game's addresses (AddressesOfTable) for the change. A book
/// with nothing to keep writes no file: the old one, if any, goes with the generation before
/// (Transaction::Retire), so that a game without addresses writes no file of them. Through a
/// link, which a retirement leaves as it is, the empty book is written instead.
void StageAddressFile(const Game& game, FileSystem& files, Transaction& transaction);

}  // namespace wibo
