// The set-up of GMime for the commands that read or compose mails.
#include "mail/mail_library.h"

#ifdef WIBO_HAVE_GMIME
#include <gmime/gmime.h>

#include <mutex>
#endif

namespace wibo {

#ifdef WIBO_HAVE_GMIME

bool MailLibraryBuilt() { return true; }
// Once per process: after g_mime_shutdown the library cannot be set up again (its tables stay
// gone, and the next g_mime_init fails on them), so what it holds is given back at the
// process's end.
MailLibrary::MailLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}
MailLibrary::~MailLibrary() = default;

#else

bool MailLibraryBuilt() { return false; }
MailLibrary::MailLibrary() = default;
MailLibrary::~MailLibrary() = default;

#endif

}  // namespace wibo
