// One mail taken apart by GMime: the headers the program needs and the text the sender wrote.
#include "mail/mail_reading.h"

#include <gmime/gmime.h>

#include "base/utf8.h"
#include "mail/html_text.h"
#include "mail/parsed_message.h"
#include "mail/quoted_text.h"

namespace wibo {
namespace {

/// No mail program nests parts deeper; a mail that does is made to tie up its reader.
constexpr int kMaxPartDepth = 32;
/// A Message-ID longer than this is no id a reply could carry.
constexpr std::size_t kMaxMessageIdLength = 250;
/// The references a reply carries on, the newest ones.
constexpr std::size_t kMaxReferences = 20;

/// `text` with every byte that is not valid UTF-8 as '?'.
std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t start = position;
    const char32_t c = DecodeUtf8(text, position);
    if (c == kInvalidUtf8 || c == kIncompleteUtf8) {
      valid += '?';
      position = start + 1;
    } else {
      valid.append(text.substr(start, position - start));
    }
  }
  return valid;
}

/// A header's text in one line: line breaks and other control characters as blanks.
std::string OneLine(const char* text) {
  std::string line = ValidUtf8(text == nullptr ? "" : text);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return line;
}

/// An id as a reply can carry it: "<...>" of printable ASCII without blanks, or nothing.
std::string MessageId(const char* id) {
  if (id == nullptr) return "";
  const std::string_view text(id);
  if (text.empty() || text.size() > kMaxMessageIdLength) return "";
  for (const char c : text) {
    if (c <= ' ' || c > '~' || c == '<' || c == '>') return "";
  }
  return "<" + std::string(text) + ">";
}

/// The parts a text may come from, the first of each kind in the order of the mail.
struct TextParts {
  GMimeTextPart* plain = nullptr;
  GMimeTextPart* html = nullptr;
  GMimeTextPart* attachedPlain = nullptr;
  bool tooDeep = false;
};

void FindTextParts(GMimeObject* object, int depth, TextParts& parts) {
  if (object == nullptr) return;
  if (depth > kMaxPartDepth) {
    parts.tooDeep = true;
    return;
  }
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    for (int i = 0; i < count && !parts.tooDeep; ++i) {
      FindTextParts(g_mime_multipart_get_part(multipart, i), depth + 1, parts);
    }
    return;
  }
  if (GMIME_IS_MESSAGE_PART(object)) {
    GMimeMessage* attached = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
    if (attached != nullptr) {
      FindTextParts(g_mime_message_get_mime_part(attached), depth + 1, parts);
    }
    return;
  }
  if (!GMIME_IS_TEXT_PART(object)) return;
  GMimeContentType* type = g_mime_object_get_content_type(object);
  const bool attachment = g_mime_part_is_attachment(GMIME_PART(object));
  GMimeTextPart* text = GMIME_TEXT_PART(object);
  if (g_mime_content_type_is_type(type, "text", "plain")) {
    GMimeTextPart*& slot = attachment ? parts.attachedPlain : parts.plain;
    if (slot == nullptr) slot = text;
  } else if (g_mime_content_type_is_type(type, "text", "html") && !attachment) {
    if (parts.html == nullptr) parts.html = text;
  }
}

/// The text of `part` in UTF-8, converted from the character set it names; the fault when
/// there is none to take.
MailFault TextOf(GMimeTextPart* part, std::string& text) {
  char* converted = g_mime_text_part_get_text(part);
  if (converted == nullptr) return MailFault::kCharset;
  // The library hands over the bytes unconverted where it knows no conversion.
  text.assign(converted);
  GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
  g_free(converted);
  if (!IsValidUtf8(text)) return MailFault::kCharset;
  // A NUL ends the library's text early: whether one was there is asked of the content.
  if (content != nullptr) {
    GMimeStream* decoded = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(content, decoded);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded));
    bool nul = false;
    for (guint i = 0; i < bytes->len && !nul; ++i) nul = bytes->data[i] == 0;
    g_object_unref(decoded);
    if (nul) return MailFault::kNulBytes;
  }
  return MailFault::kNone;
}

void TakeSender(GMimeMessage* message, IncomingMail& mail) {
  InternetAddressList* from = g_mime_message_get_from(message);
  if (from == nullptr) return;
  const int count = internet_address_list_length(from);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(from, i);
    if (!INTERNET_ADDRESS_IS_MAILBOX(address)) continue;
    const std::string addr =
        OneLine(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    // An address without "@" names no mailbox a reply could reach.
    if (addr.find('@') == std::string::npos || addr.find(' ') != std::string::npos) continue;
    mail.senderAddress = addr;
    mail.senderName = OneLine(internet_address_get_name(address));
    return;
  }
}

void TakeDate(GMimeMessage* message, IncomingMail& mail) {
  // GMime gives a mail without a readable Date the time 0 or none at all.
  if (g_mime_object_get_header(GMIME_OBJECT(message), "Date") == nullptr) return;
  GDateTime* date = g_mime_message_get_date(message);
  if (date == nullptr) return;
  const gint64 seconds = g_date_time_to_unix(date);
  if (seconds <= 0) return;
  mail.date = seconds;
  if (gchar* shown = g_date_time_format(date, "%Y-%m-%d %H:%M %z")) {
    mail.dateText = shown;
    g_free(shown);
  }
}

void TakeReferences(GMimeMessage* message, IncomingMail& mail) {
  const char* header = g_mime_object_get_header(GMIME_OBJECT(message), "References");
  if (header == nullptr) return;
  GMimeReferences* references = g_mime_references_parse(nullptr, header);
  if (references == nullptr) return;
  const int count = g_mime_references_length(references);
  for (int i = 0; i < count; ++i) {
    std::string id = MessageId(g_mime_references_get_message_id(references, i));
    if (!id.empty()) mail.references.push_back(std::move(id));
  }
  g_mime_references_free(references);
  if (mail.references.size() > kMaxReferences) {
    mail.references.erase(mail.references.begin(),
                          mail.references.end() - static_cast<std::ptrdiff_t>(kMaxReferences));
  }
}

}  // namespace

IncomingMail MailOfMessage(GMimeMessage* message) {
  IncomingMail mail;
  TakeSender(message, mail);
  mail.subject = OneLine(g_mime_message_get_subject(message));
  mail.messageId = MessageId(g_mime_message_get_message_id(message));
  TakeDate(message, mail);
  TakeReferences(message, mail);
  TextParts parts;
  FindTextParts(g_mime_message_get_mime_part(message), 0, parts);
  if (parts.tooDeep) {
    mail.fault = MailFault::kTooDeep;
    return mail;
  }
  GMimeTextPart* chosen = parts.plain != nullptr  ? parts.plain
                          : parts.html != nullptr ? parts.html
                                                  : parts.attachedPlain;
  if (chosen == nullptr) {
    mail.fault = MailFault::kNoText;
    return mail;
  }
  std::string text;
  mail.fault = TextOf(chosen, text);
  if (mail.fault != MailFault::kNone) return mail;
  // Lines end with LF only: a CR left alone in a line would end a line of the moves file. A
  // no-break space (as HTML mails put between words) is a blank.
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\xC2\xA0") == 0) {
      lines += ' ';
      ++i;
    } else if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  if (chosen == parts.html) lines = HtmlToText(lines);
  mail.text = LeaveOutQuotes(lines);
  if (mail.senderAddress.empty()) mail.fault = MailFault::kNoSender;
  return mail;
}

IncomingMail ReadMail(std::string_view bytes) {
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  g_object_unref(stream);
  GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
  g_object_unref(parser);
  if (message == nullptr) {
    IncomingMail broken;
    broken.fault = MailFault::kBroken;
    return broken;
  }
  IncomingMail mail = MailOfMessage(message);
  g_object_unref(message);
  return mail;
}

}  // namespace wibo
