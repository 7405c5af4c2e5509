// The texts of the replies and reminders of --mail-in, in UTF-8 lines that fit a mail.
#include "app/mail_replies.h"

#include <algorithm>
#include <functional>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/simple_text.h"
#include "base/utf8.h"
#include "evaluation/move_rules.h"
#include "evaluation/moves_template.h"
#include "state/moves_file.h"

namespace wibo {
namespace {

// Composes the German texts of replies and reminders and returns them as OutgoingMail; nothing is
// delivered here. Each text is gathered paragraph by paragraph in a MailText, wrapped by
// WrapForMail, closed by Sign and only then joined into one string. ReplyToMail chooses the
// wording by the kind of the mail's verdict and takes clubs and swaps from the finished check
// instead of parsing the move again. Text from the game and the check is CP437 and goes through
// Utf8Of, while fields of a mail are joined in as UTF-8 already, so the two must not be mixed up
// when a sentence is put together.
std::string Utf8Of(Cp437View cp437) { return Cp437ToUtf8(cp437.bytes()).bytes(); }

std::size_t Characters(std::string_view utf8) {
  std::size_t count = 0;
  std::size_t position = 0;
  while (position < utf8.size()) {
    const std::size_t before = position;
    const char32_t c = DecodeUtf8(utf8, position);
    // An incomplete sequence counts as one character for its first byte, and the position is set
    // just past that byte, so the loop moves on even with broken input.
    if (c == kIncompleteUtf8) position = before + 1;
    ++count;
  }
  return count;
}

/// The lines of a mail's text, built paragraph by paragraph.
class MailText {
 public:
  void Paragraph(std::string_view utf8, std::string_view firstIndent = "",
                 std::string_view indent = "") {
    // An empty paragraph still adds one line, holding just the first indent.
    for (std::string& line : WrapForMail(utf8, firstIndent, indent)) lines_.push_back(line);
  }
  void Blank() { lines_.emplace_back(); }
  std::string Text() const {
    std::string text;
    // Every line gets its line feed, the last one too.
    for (const std::string& line : lines_) text += line + "\n";
    return text;
  }

 private:
  std::vector<std::string> lines_;
};

// Takes the clubs by value because it sorts them: 70, 300, 63 becomes "300/70/63". No clubs give
// an empty text.
std::string ClubsText(std::vector<int> clubs) {
  std::sort(clubs.begin(), clubs.end(), std::greater<>());
  std::string text;
  for (int club : clubs) text += (text.empty() ? "" : "/") + FormatInt(club);
  return text;
}

std::string PlayerName(const Game& game, int number) {
  return Utf8Of(std::string(TrimBlanks(game.table.players[number].name)));
}

std::string Greeting(const IncomingMail& mail) {
  return mail.senderName.empty() ? "Hallo," : "Hallo " + mail.senderName + ",";
}

std::string TournamentText(const GameState& state) {
  return Utf8Of("Turnier " + FormatInt(state.tournamentNo) + " (\"" + state.tournamentName + "\")");
}

std::string MailShown(const IncomingMail& mail) {
  return mail.dateText.empty() ? Utf8Of("ohne Datum") : "vom " + mail.dateText;
}

/// How a move is written, for the help in a reply to a mail without one.
std::string MoveForms(const GameSettings& settings) {
  // The two modes take different moves, single swaps or a full set of six values, so the help has
  // to follow the game's settings.
  if (IsSwapMode(settings)) {
    return Utf8Of(
        "So sieht ein Zug aus, allein in einer Zeile: Wechsel wie \"63>70 150>155\" "
        "(alter>neuer Wert), \"-\" für keinen Wechsel oder \"NMR\" für keinen Zug."_cp437);
  }
  return Utf8Of(
      "So sieht ein Zug aus, allein in einer Zeile: die sechs neuen Schlägerwerte wie "
      "\"300 250 120 80 40 10\" (1 bis 350) oder \"NMR\" für keinen Zug."_cp437);
}

/// What the evaluation takes from player `number`'s checked move.
void DescribeMove(const Game& game, const MailMoves& moves, int number, const std::string& move,
                  MailText& text) {
  const GameSettings& settings = game.state.settings;
  const PlayerRecord& player = game.table.players[number];
  // The check's list starts at 0 but the table is indexed by the player's number: player 1 is
  // table.players[1] and check.moves.players[0]. The number must therefore be at least 1.
  const PlayerMove& checked = moves.check.moves.players[static_cast<std::size_t>(number - 1)];
  text.Paragraph(Utf8Of("Für "_cp437) + TournamentText(game.state) + " wird ausgewertet:");
  text.Blank();
  // Without a move there are no swaps and no set to show, so the description ends here.
  if (!checked.present) {
    text.Paragraph(Utf8Of("Kein Zug (NMR); es gelten die NMR-Regeln der Partie."), "  ", "  ");
    return;
  }
  // Seven blanks put continued lines under the start of the move, after "  Zug: ".
  text.Paragraph("Zug: " + move, "  ", "       ");
  std::vector<int> clubs;
  if (IsSwapMode(settings)) {
    // Works on a copy, since the reply only foretells the result; the table keeps the clubs from
    // before the evaluation.
    Clubs after = player.clubs;
    // The swaps are made as the evaluation makes them, each on the clubs the ones before leave.
    for (const auto& [oldValue, newValue] : checked.swaps) {
      // The position is looked up anew for each swap: with 63>70 and then 70>80, the second finds
      // the 70 that the first has just put in.
      SwapClub(after, ClubPosition(after, oldValue), newValue);
    }
    for (int k = 1; k <= kClubCount; ++k) clubs.push_back(after[k]);
    text.Paragraph(Utf8Of("Schläger danach: "_cp437) + ClubsText(clubs), "  ", "  ");
    // The swaps of the move are added to the saved ones, those used taken off, the rest capped.
    const int left =
        std::min(SwapAllowance(settings, player) - static_cast<int>(checked.swaps.size()),
                 static_cast<int>(settings.maxSavedSwaps));
    // With an allowance of 5, two swaps made and at most 2 to be saved, this shows min(5 - 2, 2) =
    // 2.
    text.Paragraph(Utf8Of("Angesparte Wechsel danach: "_cp437) + FormatInt(left), "  ", "  ");
  } else {
    // Here the move names the whole new set, so the old clubs play no part.
    text.Paragraph(Utf8Of("Schläger danach: "_cp437) + ClubsText(checked.set), "  ", "  ");
  }
}

// Lists each message as a bullet, its continued lines indented by four to stand under the text
// after the dash, and then asks for a corrected mail.
void DescribeFaults(const std::vector<std::string>& faults, MailText& text) {
  text.Blank();
  for (const std::string& fault : faults) {
    text.Paragraph(Utf8Of(std::string(TrimBlanks(fault))), "  - ", "    ");
  }
  text.Blank();
  text.Paragraph(Utf8Of(
      "Bitte schicke den Zug berichtigt bis zum ZAT noch einmal; es zählt die letzte Mail."_cp437));
}

/// The clubs the check took for the newcomer of that name (UTF-8).
std::vector<int> NewcomerClubs(const MailMoves& moves, const std::string& name) {
  for (const Newcomer& newcomer : moves.check.moves.newcomers) {
    // The check holds the name in CP437, the verdict in UTF-8, so it is converted before
    // comparing. The first match wins; without one the list is empty and ClubsText gives an empty
    // text.
    if (Utf8Of(newcomer.name) == name) return newcomer.clubs;
  }
  return {};
}

// Keeps a subject that already starts with "Re:" in either case, so prefixes don't pile up: "RE:
// Zug" stays, "Zug" becomes "Re: Zug", and an empty subject becomes "Re: Zug" as well.
std::string ReplySubject(const IncomingMail& mail) {
  const std::string subject = mail.subject.empty() ? "Zug" : mail.subject;
  const std::string start = subject.substr(0, 3);
  // The size is tested first because a subject shorter than three characters gives a shorter
  // start, which must not be indexed up to 2.
  if (start.size() == 3 && (start[0] == 'R' || start[0] == 'r') &&
      (start[1] == 'E' || start[1] == 'e') && start[2] == ':') {
    return subject;
  }
  return "Re: " + subject;
}

void Sign(const Game& game, MailText& text) {
  text.Blank();
  // Relies on WrapForMail passing this exact text through; ordinary wrapping would drop the blank
  // at its end.
  text.Paragraph("-- ");
  text.Paragraph(
      Utf8Of(game.state.masterName + ", Spielleiter der Partie \"" + game.state.gameName + "\""));
}

}  // namespace

// Fills lines greedily, measuring in characters and not bytes, so that umlauts count once. Only
// the blank separates words, and a run of blanks shrinks to a single one.
std::vector<std::string> WrapForMail(std::string_view paragraph, std::string_view firstIndent,
                                     std::string_view indent) {
  // "-- ", a signature's separator, keeps its blank.
  if (paragraph == "-- ") return {"-- "};
  std::vector<std::string> lines;
  std::string line(firstIndent);
  std::size_t width = Characters(line);
  bool lineHasWord = false;
  // Clearing lineHasWord keeps the next word from getting a blank in front of it, directly after
  // the indent.
  const auto breakLine = [&] {
    lines.push_back(line);
    line = std::string(indent);
    width = Characters(line);
    lineHasWord = false;
  };
  std::size_t i = 0;
  while (i < paragraph.size()) {
    while (i < paragraph.size() && paragraph[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < paragraph.size() && paragraph[i] != ' ') ++i;
    // Reached when only blanks were left at the end of the paragraph; there is no further word.
    if (i == start) break;
    std::string_view word = paragraph.substr(start, i - start);
    // The 1 is the blank before the word: at width 70 a word of 7 still fits (78), one of 8 starts
    // a new line. A line holding only its indent is not broken here, as that would leave a line
    // without words.
    if (lineHasWord && width + 1 + Characters(word) > kMailColumns) breakLine();
    if (lineHasWord) {
      line += ' ';
      ++width;
    }
    // A word longer than a line (a mail's text may hold one) is broken where the line ends.
    std::size_t position = 0;
    while (position < word.size()) {
      // Tested before each character: with no indent, a word of 100 characters gives a line of 78
      // and one of 22. A character is appended after every break, so the loop ends whatever the
      // indent's width.
      if (width >= kMailColumns) breakLine();
      const std::size_t before = position;
      const char32_t c = DecodeUtf8(word, position);
      if (c == kIncompleteUtf8) position = before + 1;
      line.append(word.substr(before, position - before));
      ++width;
    }
    // Set only after the whole word, because a break inside it clears the flag.
    lineHasWord = true;
  }
  // The last line is still open here; for an empty paragraph it is the only one.
  lines.push_back(line);
  return lines;
}

// The same `index` is used for the entry and its verdict, so `moves` must have been made from
// these very `entries`, in the same order.
OutgoingMail ReplyToMail(const Game& game, const std::vector<MailboxEntry>& entries,
                         const MailMoves& moves, std::size_t index) {
  const IncomingMail& mail = entries[index].mail;
  const MailVerdict& verdict = moves.verdicts[index];
  OutgoingMail reply;
  reply.from = game.addresses.masterAddress;
  reply.to = mail.senderAddress;
  reply.subject = ReplySubject(mail);
  reply.inReplyTo = mail.messageId;
  reply.references = mail.references;
  // The answered mail's id goes last, after the ids it referred to itself, which lets mail
  // programs sort the reply into its thread. A mail without an id adds nothing.
  if (!mail.messageId.empty()) reply.references.push_back(mail.messageId);
  // One reply per mail, however often the mailbox is read: a mail without an id is known by its
  // sender, date and subject.
  reply.deliveryKey =
      "Antwort " + Utf8Of(game.state.fileBaseName) + " " + FormatInt(game.state.tournamentNo) +
      " " +
      (mail.messageId.empty() ? mail.senderAddress + " " + mail.dateText + " " + mail.subject
                              : mail.messageId);

  MailText text;
  text.Paragraph(Greeting(mail));
  text.Blank();
  const std::string received = "deine Mail " + MailShown(mail) + " ist angekommen.";
  switch (verdict.kind) {
    case MailVerdict::Kind::kMove:
      text.Paragraph(received);
      text.Blank();
      if (verdict.faults.empty()) {
        DescribeMove(game, moves, verdict.player, verdict.move, text);
        text.Blank();
        text.Paragraph(
            Utf8Of("Schickst du bis zum ZAT noch eine Mail mit einem Zug, zählt die "
                   "spätere."_cp437));
      } else {
        // The move comes from the mail and is UTF-8 already; only the literals and the
        // tournament's text need converting.
        text.Paragraph(Utf8Of("Dein Zug \"") + verdict.move + Utf8Of("\" für "_cp437) +
                       TournamentText(game.state) + " kann so nicht ausgewertet werden:");
        DescribeFaults(verdict.faults, text);
      }
      break;
    case MailVerdict::Kind::kNewcomer:
      text.Paragraph(received);
      text.Blank();
      if (verdict.faults.empty()) {
        text.Paragraph(Utf8Of("Willkommen! \"") + verdict.newcomerName +
                       Utf8Of("\" steigt mit "_cp437) + TournamentText(game.state) +
                       Utf8Of(" ein, mit den Schlägern "_cp437) +
                       ClubsText(NewcomerClubs(moves, verdict.newcomerName)) + ".");
      } else {
        text.Paragraph(Utf8Of("Der neue Spieler \"") + verdict.newcomerName +
                       "\" kann so nicht aufgenommen werden:");
        DescribeFaults(verdict.faults, text);
      }
      break;
    case MailVerdict::Kind::kReplaced: {
      // For a replaced mail, countingMail is an index into the same `entries`.
      const IncomingMail& counting = entries[verdict.countingMail].mail;
      text.Paragraph(Utf8Of("deine Mail " + MailShown(mail) +
                            " zählt nicht: es zählt deine "
                            "spätere Mail "_cp437) +
                     MailShown(counting) +
                     (counting.subject.empty() ? "" : " (\"" + counting.subject + "\")") + ".");
      break;
    }
    // A duplicate has the Message-ID of the earlier entry and so the same deliveryKey as the reply
    // to that one.
    case MailVerdict::Kind::kDuplicate:
      text.Paragraph("deine Mail " + MailShown(mail) +
                     " steht zweimal im Postfach; sie ist schon beantwortet.");
      break;
    case MailVerdict::Kind::kNotPlaced:
    case MailVerdict::Kind::kNotUnderstood:
      // Both kinds carry a reason in CP437 without its full stop, which is added here; the help on
      // writing a move follows.
      text.Paragraph("deine Mail " + MailShown(mail) +
                     " ist angekommen, aber sie wird nicht ausgewertet: " + Utf8Of(verdict.reason) +
                     ".");
      text.Blank();
      text.Paragraph(MoveForms(game.state.settings));
      break;
  }
  Sign(game, text);
  reply.text = text.Text();
  return reply;
}

// `number` indexes the table directly, counting from 1. The clubs and the swap allowance shown are
// those before this tournament's move.
OutgoingMail ReminderTo(const Game& game, int number, const std::string& address) {
  OutgoingMail reminder;
  reminder.from = game.addresses.masterAddress;
  reminder.to = address;
  reminder.subject =
      Utf8Of(game.state.gameName) + ": " + TournamentText(game.state) + " - dein Zug fehlt noch";
  // One reminder per tournament, however often the mailbox is read.
  reminder.deliveryKey = "Erinnerung " + Utf8Of(game.state.fileBaseName) + " " +
                         FormatInt(game.state.tournamentNo) + " " + address;
  MailText text;
  text.Paragraph("Hallo " + PlayerName(game, number) + ",");
  text.Blank();
  text.Paragraph(Utf8Of("für "_cp437) + TournamentText(game.state) +
                 Utf8Of(" ist noch kein Zug von dir gekommen. Bitte schicke ihn vor dem ZAT; "
                        "ohne Zug gilt ein NMR."));
  text.Blank();
  const PlayerRecord& player = game.table.players[number];
  std::vector<int> clubs;
  for (int k = 1; k <= kClubCount; ++k) clubs.push_back(player.clubs[k]);
  std::string holding = Utf8Of("Deine Schläger: "_cp437) + ClubsText(clubs);
  // Only swap mode has an allowance; otherwise the line ends after the clubs.
  if (IsSwapMode(game.state.settings)) {
    holding +=
        ", diesmal 0 bis " + FormatInt(SwapAllowance(game.state.settings, player)) + " Wechsel";
  }
  text.Paragraph(holding + ".", "  ", "  ");
  // Shows the player's line as the moves file has it, with "?" standing for the move that has not
  // come; a mail may hold this line with the move filled in.
  text.Paragraph(Utf8Of("Deine Zeile: " + MovesFileKey(game, number) + ": ?"), "  ", "  ");
  text.Blank();
  text.Paragraph(MoveForms(game.state.settings));
  Sign(game, text);
  reminder.text = text.Text();
  return reminder;
}

}  // namespace wibo
