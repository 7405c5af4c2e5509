// The mail library (GMime 3) set up for the commands that read or compose mails.
#pragma once

namespace wibo {

/// Whether this program was built with the mail library: without it (the Windows build) the mail
/// commands only say that they are missing.
bool MailLibraryBuilt();

/// Holds the mail library initialised while it lives: one per command that reads or composes
/// mails, made before the first mail. The first one of the process sets the library up, for the
/// rest of the process (it cannot be set up again after a shut-down). Does nothing in a build
/// without the library.
class MailLibrary {
 public:
  MailLibrary();
  ~MailLibrary();
  MailLibrary(const MailLibrary&) = delete;
  MailLibrary& operator=(const MailLibrary&) = delete;
};

}  // namespace wibo
