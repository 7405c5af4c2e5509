// The invariants of the mail reading, checked on any bytes: what a mail gives stays in its
// place in the moves file and in the replies.
#include "support/mail_reading_checks.h"

#include <vector>

#include "app/mail_moves.h"
#include "app/mail_replies.h"
#include "base/simple_text.h"
#include "base/utf8.h"
#include "mail/mail_reading.h"
#include "state/moves_file.h"

namespace wibo::testing {
namespace {

// CheckMailReading builds one mail from the raw bytes, gives a second copy another sender, and
// places both in a fixed two-player game. The resulting verdicts and moves file then go into one
// reply per entry, looked up by the entry's index. The helpers judge single texts, by code points
// and by control characters. The first broken rule ends the check and its description is the
// result.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t position = 0; position < text.size(); ++count) DecodeUtf8(text, position);
  return count;
}

bool IsOneLine(std::string_view text) {
  for (char c : text) {
    // Besides CR and LF this refuses a tab, so a header must arrive with its folding already
    // undone.
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return IsValidUtf8(text);
}

/// Two players, one with an address, in swap mode, before tournament 3.
Game SmallGame() {
  Game game;
  InitGameState(game);
  GameState& state = game.state;
  state.gameName = state.fileBaseName = "Fuzz";
  state.masterName = "Klaus";
  state.tournamentName = "Pokal";
  state.tournamentNo = 3;
  state.settings.swapsPerMove = 1;
  state.settings.maxSavedSwaps = 4;
  const char* names[] = {"Anna", "Bernd"};
  for (int i = 1; i <= 2; ++i) {
    PlayerRecord& player = game.table.players[i];
    player.name = names[i - 1];
    // Club 1 gets 270, club 2 gets 220, and so on down in steps of 50.
    for (int k = 1; k <= kClubCount; ++k) player.clubs[k] = static_cast<int16_t>(320 - 50 * k);
  }
  game.table.playerCount = 2;
  game.addresses.masterAddress = "klaus@example.org";
  SetAddress(game.addresses, "Anna", "anna@example.org");
  return game;
}

}  // namespace

std::string CheckMailReading(std::string_view bytes) {
  // Built on the first call and const, so each input meets the same game.
  static const Game game = SmallGame();
  const IncomingMail mail = ReadMail(bytes);
  if (!IsValidUtf8(mail.text)) return "text not UTF-8";
  for (const std::string* header :
       {&mail.senderAddress, &mail.senderName, &mail.subject, &mail.dateText, &mail.messageId}) {
    if (!IsOneLine(*header)) return "a header not one line of UTF-8";
  }
  for (const std::string& reference : mail.references) {
    if (!IsOneLine(reference)) return "a reference not one line";
  }
  // A mail with a fault may lack a sender; one without a fault needs an address to be answered.
  if (mail.fault == MailFault::kNone && mail.senderAddress.find('@') == std::string::npos) {
    return "understood without a sender";
  }
  std::vector<MailboxEntry> entries(2);
  entries[0].mail = mail;
  entries[1].mail = mail;
  // The address SmallGame registers for Anna, so this copy reaches the path of a known player
  // whatever the bytes named as sender.
  entries[1].mail.senderAddress = "anna@example.org";
  // Another mail, not the same one twice: that one would be a duplicate.
  entries[1].mail.messageId.clear();
  const MailMoves moves = PlaceMails(game, entries);
  if (moves.verdicts.size() != entries.size()) return "not one verdict per mail";

  int newcomers = 0;
  for (const MailVerdict& verdict : moves.verdicts) {
    if (verdict.kind == MailVerdict::Kind::kNewcomer) ++newcomers;
  }
  const std::string& file = moves.movesFile.bytes();
  if (file.find('\r') != std::string::npos) return "a CR in the moves file";
  int lines = 0;
  for (std::string_view line : SplitLines(file)) {
    line = TrimBlanks(line);
    if (!line.empty() && line.front() != '#') ++lines;
  }
  // Without newcomers that makes 3 lines, with one newcomer 4. Text of a mail may stand in "#"
  // lines, which are not counted.
  if (lines != 1 + game.table.playerCount + newcomers) return "the moves file has lines of a mail";

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const OutgoingMail reply = ReplyToMail(game, entries, moves, i);
    if (!IsValidUtf8(reply.text) || !IsOneLine(reply.subject)) return "a reply not UTF-8";
    for (std::string_view line : SplitLines(reply.text)) {
      // Counts code points, not bytes: an umlaut takes two bytes in UTF-8 but one column.
      if (Characters(line) > kMailColumns) return "a reply's line wider than 78 columns";
    }
  }
  return "";
}

}  // namespace wibo::testing
