// Reading written mails back with GMime and with Python's email package.
#include "mail/parsed_mail.h"

#include <gmime/gmime.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "mail/mail_library.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

// Turns the raw bytes of a mail into the same ParsedMail along two independent routes, so that
// tests can compare the readers field by field. The GMime route parses in memory and walks the
// message tree, collecting the parts through a callback. The Python route writes the bytes to a
// temporary file, runs a script on it and rebuilds the fields from the hex words the script
// prints. A field that a reader does not find stays empty, or 0 for the date.
std::string Text(const char* text) { return text == nullptr ? "" : text; }

// Splits at whitespace and joins the words with one space, so a header folded as "<a>\r\n <b>"
// compares equal to "<a> <b>".
std::string Unfolded(const char* value) {
  if (value == nullptr) return "";
  std::istringstream words(value);
  std::string joined, word;
  while (words >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// Callback for g_mime_message_foreach; `data` must point to a vector of ParsedPart. Multiparts
// fail the GMIME_IS_PART test and are passed over, while their children get calls of their own.
void AddPart(GMimeObject*, GMimeObject* object, gpointer data) {
  if (!GMIME_IS_PART(object)) return;
  auto& parts = *static_cast<std::vector<ParsedPart>*>(data);
  GMimePart* part = GMIME_PART(object);
  ParsedPart parsed;
  GMimeContentType* type = g_mime_object_get_content_type(object);
  // The MIME type comes as a newly allocated string and has to be freed here; the other strings
  // belong to the GMime objects and are just copied.
  char* mimeType = g_mime_content_type_get_mime_type(type);
  parsed.type = Text(mimeType);
  g_free(mimeType);
  parsed.charset = Text(g_mime_content_type_get_parameter(type, "charset"));
  parsed.fileName = Text(g_mime_part_get_filename(part));
  parsed.disposition = Text(g_mime_object_get_disposition(object));
  GMimeStream* stream = g_mime_stream_mem_new();
  // Writing the wrapper to a stream undoes the transfer encoding, so base64 content arrives as its
  // plain bytes.
  g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), stream);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  // The byte array belongs to the stream, so the copy has to precede the unref. The explicit
  // length keeps zero bytes in the content.
  parsed.content.assign(reinterpret_cast<const char*>(bytes->data), bytes->len);
  g_object_unref(stream);
  parts.push_back(parsed);
}

// Gives null for a missing or empty list and also when the first entry is a group. The mailbox is
// borrowed from the list, so it must not be used after the message is released.
InternetAddressMailbox* First(InternetAddressList* list) {
  if (list == nullptr || internet_address_list_length(list) < 1) return nullptr;
  InternetAddress* first = internet_address_list_get_address(list, 0);
  return INTERNET_ADDRESS_IS_MAILBOX(first) ? INTERNET_ADDRESS_MAILBOX(first) : nullptr;
}

// The value of a word "x" + hex.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  // Starts behind the "x", which keeps an empty value visible as a word: "x" gives "", "x4142"
  // gives "AB". A digit left without a partner is ignored.
  for (std::size_t i = 1; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads have to stay in the
// namespace of their types.
void PrintTo(const ParsedPart& part, std::ostream* out) {
  *out << "{type \"" << part.type << "\" charset \"" << part.charset << "\" file \""
       << part.fileName << "\" disposition \"" << part.disposition << "\" content \""
       << part.content << "\"}";
}

void PrintTo(const ParsedMail& mail, std::ostream* out) {
  *out << "\ndefects \"" << mail.defects << "\"\nsubject \"" << mail.subject << "\"\nfrom \""
       << mail.fromName << "\" <" << mail.fromAddress << ">\nto \"" << mail.toName << "\" <"
       << mail.toAddress << ">\nmessage-id " << mail.messageId << "\nin-reply-to " << mail.inReplyTo
       << "\nreferences " << mail.references << "\nmime-version " << mail.mimeVersion << "\ndate "
       << mail.date;
  for (const ParsedPart& part : mail.parts) {
    *out << "\npart ";
    PrintTo(part, out);
  }
}

ParsedMail ParsedByMime(const std::string& bytes) {
  const MailLibrary library;
  ParsedMail parsed;
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
  // Parser and stream are released before the null check, so the early return needs no cleanup of
  // its own.
  g_object_unref(parser);
  g_object_unref(stream);
  if (message == nullptr) {
    parsed.defects = "unparsed";
    return parsed;
  }
  parsed.subject = Text(g_mime_message_get_subject(message));
  if (InternetAddressMailbox* from = First(g_mime_message_get_from(message))) {
    parsed.fromName = Text(internet_address_get_name(INTERNET_ADDRESS(from)));
    parsed.fromAddress = Text(internet_address_mailbox_get_addr(from));
  }
  if (InternetAddressMailbox* to = First(g_mime_message_get_to(message))) {
    parsed.toName = Text(internet_address_get_name(INTERNET_ADDRESS(to)));
    parsed.toAddress = Text(internet_address_mailbox_get_addr(to));
  }
  GMimeObject* headers = GMIME_OBJECT(message);
  parsed.messageId = Unfolded(g_mime_object_get_header(headers, "Message-ID"));
  parsed.inReplyTo = Unfolded(g_mime_object_get_header(headers, "In-Reply-To"));
  parsed.references = Unfolded(g_mime_object_get_header(headers, "References"));
  parsed.mimeVersion = Unfolded(g_mime_object_get_header(headers, "MIME-Version"));
  // Unix seconds are independent of the zone written in the header; without a date the field keeps
  // its 0.
  if (GDateTime* date = g_mime_message_get_date(message)) parsed.date = g_date_time_to_unix(date);
  // The walk copies what it needs, and so must run before the message is released.
  g_mime_message_foreach(message, AddPart, &parsed.parts);
  g_object_unref(message);
  return parsed;
}

ParsedMail ParsedByPython(const std::string& bytes) {
  ParsedMail parsed;
  // Has to outlive the script, which reads the mail from this folder.
  TempFolder folder("wibo_eml");
  const std::string eml = (folder.path() / "mail.eml").string();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // script starts. Binary mode keeps the line ends as they are.
  std::ofstream(eml, std::ios::binary) << bytes;
  const std::string command =
      "/usr/bin/python3 " WIBO_SOURCE_DIR "/tests/mail/read_eml.py '" + eml + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "python3 not started";
    return parsed;
  }
  std::string output;
  char buffer[4096];
  // Reads to the end of the output before pclose, so the script can finish writing, and its text
  // is at hand if the exit status is not 0.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << output;
  std::istringstream lines(output);
  std::string key;
  while (lines >> key) {
    if (key == "part") {
      std::string type, charset, fileName, disposition, content;
      // A part is its key and five words in this fixed order; an empty field must still be printed
      // as "x", or the following words would shift.
      lines >> type >> charset >> fileName >> disposition >> content;
      parsed.parts.push_back({FromHex(type), FromHex(charset), FromHex(fileName),
                              FromHex(disposition), FromHex(content)});
      continue;
    }
    std::string hex;
    // The value is consumed even for a key not listed below, which keeps the reading in step.
    lines >> hex;
    const std::string value = FromHex(hex);
    if (key == "defects") parsed.defects = value;
    if (key == "subject") parsed.subject = value;
    if (key == "from_name") parsed.fromName = value;
    if (key == "from_addr") parsed.fromAddress = value;
    if (key == "to_name") parsed.toName = value;
    if (key == "to_addr") parsed.toAddress = value;
    if (key == "message-id") parsed.messageId = value;
    if (key == "in-reply-to") parsed.inReplyTo = value;
    if (key == "references") parsed.references = value;
    if (key == "mime-version") parsed.mimeVersion = value;
    // std::stoll would throw on an empty text, so a mail without a date keeps 0.
    if (key == "date" && !value.empty()) parsed.date = std::stoll(value);
  }
  return parsed;
}

bool HasOnlyCrLfLines(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    // A CR as the very last byte also counts as standing alone.
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  // Empty input passes, but "a\r\nb" fails because its last line is not ended.
  return bytes.empty() || bytes.ends_with("\r\n");
}

}  // namespace wibo::testing
