// The set-up and tear-down of GMime around one command.
#include "mail/mail_library.h"

#ifdef WIBO_HAVE_GMIME
#include <gmime/gmime.h>
#endif

namespace wibo {

#ifdef WIBO_HAVE_GMIME

bool MailLibraryBuilt() { return true; }
MailLibrary::MailLibrary() { g_mime_init(); }
MailLibrary::~MailLibrary() { g_mime_shutdown(); }

#else

bool MailLibraryBuilt() { return false; }
MailLibrary::MailLibrary() = default;
MailLibrary::~MailLibrary() = default;

#endif

}  // namespace wibo
