// GMime set up for one command that composes or reads mails, and shut down after it.
#pragma once

namespace wibo {

/// While one lives, GMime may be used. The first one of the process sets the library up.
class MimeLibrary {
 public:
  MimeLibrary();
  ~MimeLibrary();
  MimeLibrary(const MimeLibrary&) = delete;
  MimeLibrary& operator=(const MimeLibrary&) = delete;
};

}  // namespace wibo
