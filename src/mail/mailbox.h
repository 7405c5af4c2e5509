// The reading of a mailbox: a Maildir, an mbox file, a folder of .eml files, or one mail.
#pragma once

#include <string>
#include <vector>

#include "mail/incoming_mail.h"

namespace wibo {

/// Why a mail of a mailbox's folder was not read; the others are read all the same.
enum class MailFileProblem {
  kNone,
  /// A symbolic link: it is not followed.
  kLink,
  /// Another user's file in a folder others may write: it could have been put there.
  kForeign,
  /// It could not be opened or read (`reason` says why).
  kUnreadable,
  /// Larger than kMaxMailFileSize.
  kTooLarge,
};

/// A mail of the mailbox, or the file of one that could not be read.
struct MailboxEntry {
  IncomingMail mail;
  MailFileProblem problem = MailFileProblem::kNone;
  /// The system's reason for kUnreadable.
  std::string reason;
};

/// What reading a mailbox found.
struct MailboxReading {
  enum class Outcome {
    kRead,
    /// There is no entry of that name.
    kMissing,
    /// The mailbox is a symbolic link; only the path of the mailbox itself is taken.
    kLink,
    /// Another user's file or folder in a folder others may write.
    kForeign,
    /// Neither a folder nor a file (a FIFO, a device).
    kNoMailbox,
    /// It cannot be opened or read: `reason` gives the system's reason.
    kUnreadable,
  };
  Outcome outcome = Outcome::kRead;
  std::string reason;
  /// The owner of a foreign mailbox, by name or number.
  std::string owner;
  /// The mails in the mailbox's order: an mbox file's, or the file names' in a folder (a
  /// Maildir's "new" and "cur" together, by their names, which begin with the time of delivery).
  std::vector<MailboxEntry> entries;
};

/// A mail file larger than this is no mail with a move in it; it is not read.
inline constexpr std::size_t kMaxMailFileSize = 32 * 1024 * 1024;

/// Reads the mailbox at `path` (as given on the command line): a folder with "cur" or "new" is
/// a Maildir, any other folder holds one mail per ".eml" file, a file starting with "From " is
/// an mbox file, any other file one mail. Nothing is followed that is a link, nothing opened
/// that could block (a FIFO). Needs a live MailLibrary.
MailboxReading ReadMailbox(const std::string& path);

}  // namespace wibo
