// The address file's layout: writing it, and reading it back line by line against the table.
#include "state/address_file.h"

#include <optional>
#include <vector>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/run_end.h"
#include "base/utf8.h"
#include "state/game_files.h"
#include "state/player_addresses.h"
#include "state/player_names.h"
#include "state/text_file_writer.h"

namespace wibo {
namespace {

// The layout, shared by the writer and the reader: the first three lines in this order, then
// one line per player.
constexpr std::string_view kMagicLine = "WIBO-Adressen 1";
// The labels stand without the blank behind them, since LabelledLine leaves that blank out when
// there is no value.
constexpr std::string_view kMasterLabel = "Spielleiter:";
constexpr std::string_view kCommandLabel = "Versand:";
constexpr std::string_view kAddressOpen = "<";
constexpr std::string_view kAddressClose = ">";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether `text` is valid UTF-8 without control characters (C0, DEL, C1).
bool IsPlainUtf8(std::string_view text) {
  // DecodeUtf8 moves the position past what it read, so each round sees the next character. An
  // empty text passes.
  std::size_t position = 0;
  while (position < text.size()) {
    const char32_t c = DecodeUtf8(text, position);
    // The range below 0x20 includes tab, CR and LF, so a text that passes cannot break out of its
    // line in the file.
    if (c == kInvalidUtf8 || c == kIncompleteUtf8 || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      return false;
    }
  }
  return true;
}

// The test for empty text comes first because front() and back() need at least one character.
bool HasBlankAtEnds(std::string_view text) {
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A labelled line as written: the label, and after a blank its value when there is one.
std::string LabelledLine(std::string_view label, const std::string& value) {
  return std::string(label) + (value.empty() ? "" : " " + value);
}

// The messages are CP437 while the file's text is UTF-8, so a quoted piece is converted first.
std::string Quoted(std::string_view utf8) { return "\"" + Utf8ToCp437(utf8) + "\""; }

// Reads the file in one pass: each line taken is cut off the front of the contents, so a reader
// serves for one call of Read. It holds views and references to the caller's data and must not
// outlive them.
class AddressFileReader {
 public:
  AddressFileReader(std::string_view contents, const std::string& fileName,
                    const PlayerTable& table)
      : contents_(contents), fileName_(fileName), table_(table) {
    // The mark has to go before the first line is compared, or that line would not equal
    // kMagicLine.
    if (contents_.starts_with(kByteOrderMark)) contents_.remove_prefix(kByteOrderMark.size());
  }

  AddressBook Read() {
    if (NextLine() != kMagicLine) {
      Fail("Das ist keine Adressdatei (erwartet: \"" + std::string(kMagicLine) + "\").");
    }
    book_.masterAddress = LabelledValue(kMasterLabel, "Adresse");
    // An empty value is allowed here and means that no address is set; IsStorableAddress alone
    // would refuse it for want of an "@".
    if (!book_.masterAddress.empty() && !IsStorableAddress(book_.masterAddress)) {
      Fail(Quoted(book_.masterAddress) + " ist keine Mail-Adresse.");
    }
    book_.submissionCommand = LabelledValue(kCommandLabel, "Befehl");
    // An empty command needs no exception, as IsStorableCommand accepts it.
    if (!IsStorableCommand(book_.submissionCommand)) Fail("Der Befehl ist nicht lesbar.");
    while (const std::optional<std::string_view> line = NextLineIfAny()) {
      // A skipped blank line has still been counted by NextLineIfAny, so later messages name the
      // line an editor shows.
      if (!TrimmedBlanks(*line).empty()) ReadPlayerLine(*line);
    }
    return book_;
  }

 private:
  std::optional<std::string_view> NextLineIfAny() {
    // Contents that end with a line end give no further empty line: "a\n" is one line, "a\n\n" is
    // two.
    if (contents_.empty()) return std::nullopt;
    // Counted before the checks, so that Fail names the line being read, starting from 1.
    ++lineNumber_;
    std::size_t end = contents_.find('\n');
    // Without a line end `end` is npos, and substr then takes all the rest as the last line.
    std::string_view line = contents_.substr(0, end);
    contents_.remove_prefix(end == std::string_view::npos ? contents_.size() : end + 1);
    // The CR must be dropped before the check below, which would refuse it as a control character.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!IsPlainUtf8(line)) {
      Fail("Die Zeile ist kein Text in UTF-8 oder enthält ein Steuerzeichen."_cp437);
    }
    return line;
  }

  std::string_view NextLine() {
    if (std::optional<std::string_view> line = NextLineIfAny()) return *line;
    ++lineNumber_;
    Fail("Die Zeile fehlt.");
  }

  // The value of the next line, which must open with `label`.
  std::string LabelledValue(std::string_view label, std::string_view what) {
    const std::string_view line = NextLine();
    if (!line.starts_with(label)) {
      Fail("Erwartet: \"" + std::string(label) + " " + std::string(what) + "\".");
    }
    // The blank behind the label is optional and further ones are dropped: "Versand:x" and
    // "Versand:  x" both give "x".
    return std::string(TrimmedBlanks(line.substr(label.size())));
  }

  // "Name <address>": the address is in the last "<...>" of the line.
  void ReadPlayerLine(std::string_view line) {
    // Blanks before the name are the name's; only those behind the line are an editor's.
    while (line.ends_with(' ')) line.remove_suffix(1);
    // The last "<" counts, so a name may contain one itself; an address may not, as
    // IsStorableAddress refuses it.
    const std::size_t open = line.rfind(kAddressOpen);
    // An opening at 0 would leave no name. Past this check the line has a "<" with a ">" somewhere
    // behind it, so the length computed below cannot fall under zero.
    if (!line.ends_with(kAddressClose) || open == std::string_view::npos || open == 0) {
      Fail("Erwartet: \"Name <Adresse>\".");
    }
    const std::string address(line.substr(open + 1, line.size() - open - 2));
    // The one blank before "<" belongs to the form, not to the name.
    std::string_view utf8Name = line.substr(0, open);
    // Just one blank goes: with two before the "<", the second belongs to the name and must match
    // the table.
    if (utf8Name.ends_with(' ')) utf8Name.remove_suffix(1);
    const std::string name = Utf8ToCp437(utf8Name);
    // The way back to UTF-8 must give the same bytes. Otherwise a character that CP437 lacks could
    // turn the name into that of another player, who would then get the address.
    if (Cp437ToUtf8(name).bytes() != utf8Name || !NameIsTaken(table_, name, nullptr)) {
      Fail("Einen Spieler " + Quoted(utf8Name) + " hat die Partie nicht.");
    }
    for (std::size_t i = 0; i < book_.players.size(); ++i) {
      if (book_.players[i].playerName == name) {
        // The index in the book is also the index in playerLines_, which holds the line where the
        // name stood first.
        Fail("Der Spieler " + Quoted(utf8Name) + " steht schon in Zeile " +
             std::to_string(playerLines_[i]) + ".");
      }
    }
    if (!IsStorableAddress(address)) Fail(Quoted(address) + " ist keine Mail-Adresse.");
    book_.players.push_back({name, address});
    // Both vectors must grow together, as the search for duplicates uses one index for both.
    playerLines_.push_back(lineNumber_);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw StateFileError(fileName_, lineNumber_, what);
  }

  std::string_view contents_;
  const std::string& fileName_;
  const PlayerTable& table_;
  AddressBook book_;
  std::vector<int> playerLines_;
  int lineNumber_ = 0;
};

}  // namespace

std::string AddressFileName(const std::string& fileBaseName) {
  return GameFileName(fileBaseName, kAddressFileExtension);
}

bool IsStorableAddress(std::string_view address) {
  // The last "@" parts the address, so the text before it may hold another. "a@b" passes; "@b" and
  // "a@" fail for an empty side.
  const std::size_t at = address.rfind('@');
  return address.size() <= kMaxAddressLength && at != std::string_view::npos && at > 0 &&
         at + 1 < address.size() && IsPlainUtf8(address) && !HasBlankAtEnds(address) &&
         address.find_first_of("<>") == std::string_view::npos;
}

bool IsStorableCommand(std::string_view command) {
  return command.size() <= kMaxCommandLength && IsPlainUtf8(command) && !HasBlankAtEnds(command);
}

std::string FormatAddressFile(const AddressBook& book) {
  // UTF-8 throughout: the lines are put together here, not by AppendLine, which takes CP437.
  std::string out;
  // Each line, the last one too, gets its line end here.
  const auto append = [&](const std::string& line) { out += line + std::string(kFileLineEnd); };
  append(std::string(kMagicLine));
  append(LabelledLine(kMasterLabel, book.masterAddress));
  append(LabelledLine(kCommandLabel, book.submissionCommand));
  for (const PlayerAddress& entry : book.players) {
    append(std::string(Cp437ToUtf8(entry.playerName).bytes()) + " " + std::string(kAddressOpen) +
           entry.address + std::string(kAddressClose));
  }
  return out;
}

AddressBook ParseAddressFile(std::string_view contents, const std::string& fileName,
                             const PlayerTable& table) {
  return AddressFileReader(contents, fileName, table).Read();
}

void LoadAddressFile(Game& game, FileSystem& files) {
  const std::string name = AddressFileName(game.state.fileBaseName);
  // A missing file is no error: the game's addresses and loaded files stay as they were.
  std::optional<std::string> contents = files.ReadAll(name);
  if (!contents) return;
  // A parse error leaves the game unchanged, since both members are set after parsing. The
  // contents are moved away only in the next step, because the parser reads them through a view.
  game.addresses = ParseAddressFile(*contents, name, game.table);
  game.loadedFiles.emplace_back(name, *std::move(contents));
}

void StageAddressFile(const Game& game, FileSystem& files, Transaction& transaction) {
  // What is stored, and whether the book counts as empty, is decided by this result and not by
  // Game::addresses itself.
  const AddressBook book = AddressesOfTable(game.addresses, game.table);
  const std::string name = AddressFileName(game.state.fileBaseName);
  if (!IsEmpty(book) || files.LinkTarget(name)) {
    transaction.Stage(name, FormatAddressFile(book));
  } else {
    transaction.Retire(name);
  }
}

}  // namespace wibo
