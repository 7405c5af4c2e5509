// A typed address read by GMime as one mailbox; without GMime every address is refused.
#include "mail/address_check.h"

#include "state/address_file.h"

#ifdef WIBO_HAVE_GMIME
#include <gmime/gmime.h>
#endif

namespace wibo {

#ifdef WIBO_HAVE_GMIME

std::optional<std::string> CheckedMailAddress(std::string_view typed) {
  // The library reads up to a NUL; a text with one is no address at all.
  if (typed.find('\0') != std::string_view::npos) return std::nullopt;
  const MailLibrary library;
  const std::string text(typed);
  InternetAddressList* list = internet_address_list_parse(nullptr, text.c_str());
  std::optional<std::string> address;
  if (list != nullptr && internet_address_list_length(list) == 1) {
    InternetAddress* only = internet_address_list_get_address(list, 0);
    if (INTERNET_ADDRESS_IS_MAILBOX(only)) {
      const char* bare = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(only));
      if (bare != nullptr && IsStorableAddress(bare)) address = bare;
    }
  }
  if (list != nullptr) g_object_unref(list);
  return address;
}

#else

std::optional<std::string> CheckedMailAddress(std::string_view) { return std::nullopt; }

#endif

}  // namespace wibo
