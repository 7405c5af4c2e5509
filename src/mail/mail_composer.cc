// The composition of a mail with GMime: headers, the text part, the attachments, CR LF lines.
#include "mail/mail_composer.h"

#include <gmime/gmime.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/cp437.h"
#include "base/cp437_text.h"

namespace wibo {
namespace {

// Gives back one reference, which destroys the object only if nobody else holds one. A unique_ptr
// skips the call for null, so an Owned may be empty.
struct GObjectRelease {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, GObjectRelease>;

struct GFreeRelease {
  void operator()(void* memory) const { g_free(memory); }
};
using OwnedChars = std::unique_ptr<char, GFreeRelease>;

// `what` must already be CP437, as it is joined unconverted; the address is UTF-8 and is converted
// here.
[[noreturn]] void RefuseAddress(std::string_view what, const std::string& address) {
  throw MailCompositionError(std::string(what) + " \"" + Utf8ToCp437(address) +
                             "\" ist keine Mail-Adresse.");
}

// A header's text on one line: a line break (from a mail's subject, say) would end the header
// and begin another.
std::string OneLine(std::string_view text) {
  std::string line;
  // Each control byte becomes one blank: "Zug\r\nBcc: x" turns into "Zug", two blanks and "Bcc:
  // x", still one header. The cast keeps the bytes of UTF-8 umlauts, negative where char is
  // signed, from counting as control characters.
  for (const char c : text) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
  return line;
}

// The single mailbox of `address` ("Name <a@b>" or "a@b"), or nothing when it is none.
Owned<InternetAddress> ParseMailbox(const std::string& address) {
  Owned<InternetAddressList> list(internet_address_list_parse(nullptr, OneLine(address).c_str()));
  // The parser gives null for a text it cannot read; two addresses, or none, are refused as well.
  if (!list || internet_address_list_length(list.get()) != 1) return nullptr;
  InternetAddress* only = internet_address_list_get_address(list.get(), 0);
  if (!INTERNET_ADDRESS_IS_MAILBOX(only)) return nullptr;
  const char* bare = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(only));
  // A bare local name can parse as a mailbox. It is refused here, and Domain relies on finding an
  // "@".
  if (bare == nullptr || std::string_view(bare).find('@') == std::string_view::npos) {
    return nullptr;
  }
  // The list owns its addresses and is released on return, so the caller needs a reference of its
  // own.
  return Owned<InternetAddress>(INTERNET_ADDRESS(g_object_ref(only)));
}

// "<left@right>" without blanks or control characters: what a Message-ID may be here. An
// identifier taken from another mail that is not one stays out of the headers.
bool IsMessageId(std::string_view id) {
  // The shortest identifier that passes is "<a@b>", five characters.
  if (id.size() < 5 || id.size() > 250 || id.front() != '<' || id.back() != '>') return false;
  const std::string_view inner = id.substr(1, id.size() - 2);
  const std::size_t at = inner.find('@');
  // Both sides of the "@" must hold something: "<@bcd>" and "<abc@>" are refused.
  if (at == std::string_view::npos || at == 0 || at + 1 == inner.size()) return false;
  for (const char c : inner) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '<' || c == '>') return false;
  }
  return true;
}

std::string Domain(InternetAddress* mailbox) {
  const std::string bare = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(mailbox));
  // Cut after the last "@", as a quoted local part may hold one itself.
  const std::string domain = bare.substr(bare.rfind('@') + 1);
  // The domain is tested inside a sample identifier, so the new Message-ID passes the same rule as
  // foreign ones. A domain with an umlaut fails it and gives "localhost".
  return IsMessageId("<x@" + domain + ">") ? domain : "localhost";
}

std::string Hex(std::uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(digits, '0');
  // Filled from the right, the lowest four bits first: 0x1a3 with 5 digits gives "001a3". Bits
  // beyond `digits` are dropped.
  for (int i = digits - 1; i >= 0; --i, value >>= 4) hex[i] = kDigits[value & 15];
  return hex;
}

// Seconds since 1970 from the clock's ticks.
std::int64_t UnixSeconds(Clock& clock) {
  const std::chrono::system_clock::duration ticks(
      static_cast<std::chrono::system_clock::rep>(clock.Ticks()));
  return std::chrono::duration_cast<std::chrono::seconds>(ticks).count();
}

// Unique enough for every mail of every game: the second, 60 random bits, the sender's domain.
std::string NewMessageId(std::int64_t seconds, RandomSource& random, const std::string& domain) {
  std::uint64_t bits = 0;
  // Four draws of 15 bits make 60 bits, just the 15 hex digits written below. This counts on
  // Next() staying within 0 to 32767, since larger values would run into the bits of the draw
  // before.
  for (int i = 0; i < 4; ++i) bits = (bits << 15) | static_cast<std::uint64_t>(random.Next());
  // Nine hex digits hold the seconds with room to spare: 1800000000 becomes "06b49d200".
  return Hex(static_cast<std::uint64_t>(seconds), 9) + "." + Hex(bits, 15) + ".wibo@" + domain;
}

// A part holding `bytes` as they are, with the content type `type` (its parameters included).
Owned<GMimePart> PartOf(const std::string& bytes, const char* type) {
  // The setters below take references of their own, so the local owners can let go at the end
  // while the part keeps its content type and content.
  Owned<GMimeContentType> contentType(g_mime_content_type_parse(nullptr, type));
  Owned<GMimePart> part(g_mime_part_new());
  g_mime_object_set_content_type(GMIME_OBJECT(part.get()), contentType.get());
  // The stream copies the buffer, so `bytes` need not outlive the part.
  Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
  Owned<GMimeDataWrapper> content(
      g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part.get(), content.get());
  return part;
}

Owned<GMimePart> TextPart(const std::string& text) {
  Owned<GMimePart> part = PartOf(text, "text/plain; charset=utf-8");
  // Quoted-printable for umlauts, plain 7 bit for ASCII: the library chooses.
  g_mime_part_set_content_encoding(part.get(), g_mime_part_get_best_content_encoding(
                                                   part.get(), GMIME_ENCODING_CONSTRAINT_7BIT));
  return part;
}

Owned<GMimePart> AttachmentPart(const MailAttachment& attachment) {
  Owned<GMimePart> part = PartOf(attachment.bytes, attachment.mimeType.c_str());
  g_mime_part_set_filename(part.get(), OneLine(attachment.fileName).c_str());
  // Base64 carries the file byte for byte; the CR LF line ends that Written asks for touch only
  // the encoded lines, not the line breaks within the file.
  g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
  return part;
}

std::string Written(GMimeMessage* message) {
  GMimeFormatOptions* options = g_mime_format_options_new();
  // Mail lines end with CR LF by the standard, whatever the platform uses.
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  Owned<GMimeStream> stream(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(GMIME_OBJECT(message), options, stream.get());
  g_mime_format_options_free(options);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  // The array belongs to the stream, which is released on return, so the bytes are copied out. The
  // length is passed along because the array is not a terminated string.
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

}  // namespace

// Both addresses are checked before the clock is read or a random number drawn, so a refused mail
// leaves `random` where it was. Everything is then hung on one message, which is written out last.
ComposedMail ComposeMail(const OutgoingMail& mail, Clock& clock, RandomSource& random) {
  Owned<InternetAddress> from = ParseMailbox(mail.from);
  if (!from) RefuseAddress("Die Absender-Adresse", mail.from);
  Owned<InternetAddress> to = ParseMailbox(mail.to);
  if (!to) RefuseAddress("Die Empfänger-Adresse"_cp437, mail.to);

  Owned<GMimeMessage> message(g_mime_message_new(TRUE));
  GMimeObject* headers = GMIME_OBJECT(message.get());
  // The list takes its own reference, so `from` stays usable for the Message-ID's domain and `to`
  // for the recipient returned.
  internet_address_list_add(g_mime_message_get_from(message.get()), from.get());
  internet_address_list_add(g_mime_message_get_to(message.get()), to.get());
  g_mime_message_set_subject(message.get(), OneLine(mail.subject).c_str(), "utf-8");

  const std::int64_t seconds = UnixSeconds(clock);
  GTimeZone* zone = g_time_zone_new_local();
  GDateTime* date = g_date_time_new_from_unix_utc(seconds);
  // The instant stays the same; only the zone changes, so that the Date header shows local time
  // with its offset.
  GDateTime* localDate = g_date_time_to_timezone(date, zone);
  g_mime_message_set_date(message.get(), localDate);
  // These GLib types are counted but are no GObjects, so Owned cannot release them.
  g_date_time_unref(localDate);
  g_date_time_unref(date);
  g_time_zone_unref(zone);

  const std::string id = NewMessageId(seconds, random, Domain(from.get()));
  // GMime wants the identifier without angle brackets and writes them itself; the result adds them
  // for the record.
  g_mime_message_set_message_id(message.get(), id.c_str());
  if (IsMessageId(mail.inReplyTo)) {
    g_mime_object_set_header(headers, "In-Reply-To", mail.inReplyTo.c_str(), nullptr);
  }
  std::string references;
  for (const std::string& reference : mail.references) {
    // Identifiers that fail the check are left out and the others keep their order: "<a@x>",
    // "bad", "<b@x>" gives "<a@x> <b@x>".
    if (IsMessageId(reference)) references += (references.empty() ? "" : " ") + reference;
  }
  if (!references.empty()) {
    g_mime_object_set_header(headers, "References", references.c_str(), nullptr);
  }

  Owned<GMimePart> text = TextPart(mail.text);
  if (mail.attachments.empty()) {
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(text.get()));
  } else {
    Owned<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
    // The text goes in first, so that mail programs show it as the body ahead of the attachments.
    g_mime_multipart_add(mixed.get(), GMIME_OBJECT(text.get()));
    for (const MailAttachment& attachment : mail.attachments) {
      // The temporary part lives to the end of this statement; the multipart has taken its own
      // reference by then.
      g_mime_multipart_add(mixed.get(), GMIME_OBJECT(AttachmentPart(attachment).get()));
    }
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));
  }

  ComposedMail composed;
  composed.messageId = "<" + id + ">";
  // The bare address without the display name, as the library read it from `mail.to`.
  composed.recipient = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(to.get()));
  composed.bytes = Written(message.get());
  return composed;
}

}  // namespace wibo
