// GMime's set-up for the commands that compose or read mails.
#include "mail/mime_library.h"

#include <gmime/gmime.h>

#include <mutex>

namespace wibo {

// Once per process: after g_mime_shutdown the library cannot be set up again (its tables stay
// gone), so what it holds is given back when the process ends.
MimeLibrary::MimeLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

MimeLibrary::~MimeLibrary() = default;

}  // namespace wibo
