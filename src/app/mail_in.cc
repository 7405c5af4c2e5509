// The command --mail-in: the game read, the mailbox read, the moves file written, every mail
// listed and answered.
#include "app/mail_in.h"

#include "app/command_line.h"
#include "app/mail_moves.h"
#include "app/mail_replies.h"
#include "app/moves_run.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/simple_text.h"
#include "base/wrapped_text.h"
#include "mail/mail_library.h"
#include "mail/mailbox.h"
#include "state/change_checks.h"
#include "state/file_helpers.h"

namespace wibo {
namespace {

/// The suffix of the moves file while it is written, before it replaces the one there.
constexpr std::string_view kStagedSuffix = ".neu";

// System paths are UTF-8 while the console takes CP437, so a path is converted before it is
// quoted.
std::string Shown(const SystemText& path) { return "\"" + Utf8ToCp437(path.bytes()) + "\""; }

/// A mail's text as the listing shows it: CP437, no control character.
std::string Listed(std::string_view utf8) {
  // Converted first, so that the loop below judges CP437 bytes and not the parts of a UTF-8
  // sequence.
  std::string text = Utf8ToCp437(utf8);
  for (char& c : text) {
    // Without the cast, a signed char would make every byte from 0x80 up negative, hence below
    // 0x20, and umlauts would turn into blanks.
    const auto byte = static_cast<unsigned char>(c);
    // One blank for one character: a line break or an escape character in a mail header cannot
    // break up the listing.
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return text;
}

// Ends the command by an exception that RunMailIn turns into the exit code. Its second line is
// true only as long as it is called before WriteMovesFile.
[[noreturn]] void RefuseMailbox(Console& console, const SystemText& path, const std::string& why) {
  WriteLine(console, "");
  WriteMessage(console, " Das Postfach " + Shown(path) + " " + why);
  WriteLine(console, " Es wurde nichts geschrieben.");
  throw OrderlyEnd(kFatalExitCode);
}

void RefuseUnreadMailbox(Console& console, const SystemText& path, const MailboxReading& reading) {
  using Outcome = MailboxReading::Outcome;
  // The refusing cases need no break, because RefuseMailbox does not return; kRead is the one
  // outcome that lets the caller go on.
  switch (reading.outcome) {
    case Outcome::kMissing:
      RefuseMailbox(console, path, "gibt es nicht.");
    case Outcome::kLink:
      RefuseMailbox(console, path,
                    "ist eine Verknüpfung und wird nicht verfolgt; bitte den Pfad des "
                    "Postfachs selbst angeben."_cp437);
    case Outcome::kForeign:
      RefuseMailbox(console, path,
                    "gehört dem Benutzer \""_cp437 + Listed(reading.owner) +
                        "\", in einem Ordner, in den auch andere schreiben dürfen, und wird "
                        "nicht gelesen."_cp437);
    case Outcome::kNoMailbox:
      RefuseMailbox(console, path, "ist weder ein Ordner noch eine Datei.");
    case Outcome::kUnreadable:
      RefuseMailbox(console, path, "kann nicht gelesen werden: " + Listed(reading.reason));
    case Outcome::kRead:
      return;
  }
}

/// Writes the moves file `path` through `plainFiles`: staged beside it and renamed over it, with
/// the access of the file it replaces. A file there that --mail-in did not write (the game
/// master's own) is not replaced.
void WriteMovesFile(Console& console, FileSystem& plainFiles, const SystemText& path,
                    const Utf8Text& text) {
  const std::string& name = path.bytes();
  RefuseForeignLink(plainFiles, name);
  const bool there = EntryExists(plainFiles, name);
  if (there) {
    // A file that cannot be read counts as the game master's own, and so does one shorter than the
    // mark, an empty one included. The mark is the start of the first line PlaceMails writes,
    // compared in UTF-8 as the file holds it.
    const std::optional<std::string> old = plainFiles.ReadAll(name);
    const std::string mark = Cp437ToUtf8(kMailMovesFileMark).bytes();
    if (!old || old->compare(0, mark.size(), mark) != 0) {
      WriteLine(console, "");
      WriteMessage(console, " Die Datei " + Shown(path) +
                                " gibt es schon, und sie stammt nicht von --mail-in; sie wird "
                                "nicht ersetzt. Bitte eine andere Zugdatei angeben."_cp437);
      WriteLine(console, " Es wurde nichts geschrieben.");
      throw OrderlyEnd(kFatalExitCode);
    }
  }
  // "zuege.txt" is staged as "zuege.txt.neu" in the same folder, so the rename replaces the file
  // in one step and a broken-off write leaves the old one whole.
  const std::string staged = name + std::string(kStagedSuffix);
  if (EntryExists(plainFiles, staged)) {
    // Left by a write broken off: removed only when it is the user's own.
    RefuseForeignBookkeeping(plainFiles, staged);
    plainFiles.Remove(staged);
  }
  std::unique_ptr<WritableFile> file =
      plainFiles.Create(staged, there ? NewFileAccess::Like(name) : NewFileAccess::AsUmask());
  try {
    file->Write(text.bytes());
    // Closed before the rename, so that an error that shows only on closing still finds the old
    // file in place.
    file->Close();
    plainFiles.Rename(staged, name);
  } catch (const FatalError&) {
    // The inner catch keeps a failed removal from hiding the first error; the bare throw after it
    // passes on the outer one.
    try {
      plainFiles.Remove(staged);
    } catch (const FatalError&) {
      // The staged file stays; the next --mail-in removes it.
    }
    throw;
  }
  // Outside the try block: after the rename there is no staged file left to remove.
  plainFiles.SyncFolderOf(name);
}

std::string SenderText(const IncomingMail& mail) {
  std::string text = mail.senderAddress.empty() ? "ohne Absender" : Listed(mail.senderAddress);
  if (!mail.dateText.empty()) text += ", " + mail.dateText;
  return text;
}

std::string PlayerName(const Game& game, int number) {
  return "\"" + std::string(TrimBlanks(game.table.players[number].name)) + "\"";
}

// Relies on PlaceMails giving exactly one verdict for each entry, in the same order: verdicts[i]
// belongs to entries[i], and countingMail is an index into entries too.
void ListMails(const Game& game, Console& console, const std::vector<MailboxEntry>& entries,
               const MailMoves& moves) {
  WriteLine(console, "");
  if (entries.empty()) {
    WriteLine(console, " Im Postfach ist keine Mail.");
    return;
  }
  WriteLine(console,
            " " + FormatInt(static_cast<long long>(entries.size())) + " Mails im Postfach:");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IncomingMail& mail = entries[i].mail;
    const MailVerdict& verdict = moves.verdicts[i];
    std::string line = " " + Listed(mail.where) + " (" + SenderText(mail) + "): ";
    switch (verdict.kind) {
      // A move with faults still counts as the player's move and stands in the moves file; the
      // faults follow below the line.
      case MailVerdict::Kind::kMove:
        line += "Zug von " + PlayerName(game, verdict.player) +
                (verdict.faults.empty() ? "" : " mit Fehlern") + ": " + Listed(verdict.move);
        break;
      case MailVerdict::Kind::kNewcomer:
        line += "neuer Spieler \"" + Listed(verdict.newcomerName) + "\"" +
                (verdict.faults.empty() ? "" : " mit Fehlern") + ": " + Listed(verdict.move);
        break;
      // Points to the first mail with the same Message-ID, which may itself be listed as replaced.
      // With one ID at indexes 0 and 2, verdict 2 names mail 0.
      case MailVerdict::Kind::kDuplicate:
        line += "dieselbe Mail wie " + Listed(entries[verdict.countingMail].mail.where);
        break;
      case MailVerdict::Kind::kReplaced:
        line += "ersetzt durch " + Listed(entries[verdict.countingMail].mail.where);
        break;
      // Reasons and faults are CP437 already and go out as they are; move and newcomerName are
      // UTF-8 and need Listed.
      case MailVerdict::Kind::kNotPlaced:
        line += "nicht zugeordnet: " + verdict.reason;
        break;
      case MailVerdict::Kind::kNotUnderstood:
        line += "nicht verstanden: " + verdict.reason;
        break;
    }
    WriteMessage(console, line, "   ");
    for (const std::string& fault : verdict.faults) WriteMessage(console, "   " + fault, "     ");
  }
}

// Silent means without a move in the moves file: a player whose mail was not understood is listed
// here as well.
void ListSilentPlayers(const Game& game, Console& console, const MailMoves& moves) {
  if (moves.silentPlayers.empty()) {
    WriteLine(console, " Von jedem Spieler ist ein Zug gekommen.");
    return;
  }
  std::vector<std::string> words = {"Nichts", "gekommen", "von:"};
  for (std::size_t i = 0; i < moves.silentPlayers.size(); ++i) {
    // A name goes in as one word, blanks included, with its comma or full stop attached: two
    // silent players A and B give "A," and "B.".
    words.push_back(std::string(TrimBlanks(game.table.players[moves.silentPlayers[i]].name)) +
                    (i + 1 < moves.silentPlayers.size() ? "," : "."));
  }
  WriteLines(console, WrapWords(words));
}

/// Hands every reply (and with `remind` every reminder) to the game's delivery; lists what did
/// not go and how many did. False when one could not be delivered.
bool SendReplies(const Game& game, Console& console, FileSystem& files,
                 const std::vector<MailboxEntry>& entries, const MailMoves& moves,
                 const MailInRequest& request) {
  WriteLine(console, "");
  if (game.addresses.masterAddress.empty()) {
    WriteMessage(console,
                 " Ohne Adresse des Spielleiters gehen keine Antworten hinaus (einzutragen mit "
                 "wibo --players " +
                     CommandLineName(game.state.gameName) + ", Eintrag 0).");
    // No reply was due, so this is no failure and the exit code stays 0. Reminders are left out as
    // well.
    return true;
  }
  std::vector<OutgoingMail> mails;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].mail.senderAddress.empty()) continue;
    // A mail twice in the mailbox is answered once, the game master's own never.
    if (moves.verdicts[i].kind == MailVerdict::Kind::kDuplicate) continue;
    // Compared by AddressKey, as PlaceMails does, so that case and outer blanks make no
    // difference.
    if (AddressKey(entries[i].mail.senderAddress) == AddressKey(game.addresses.masterAddress)) {
      continue;
    }
    // Mails that were replaced, not placed or not understood get a reply too; the index leads
    // ReplyToMail to the verdict.
    mails.push_back(ReplyToMail(game, entries, moves, i));
  }
  if (request.remind) {
    for (int number : moves.silentPlayers) {
      const std::string* address = AddressOf(game.addresses, game.table.players[number].name);
      // A silent player without an address is passed over and does not count as a failed delivery.
      // One whose mail was not understood can get both a reply and a reminder.
      if (address != nullptr && !address->empty()) {
        mails.push_back(ReminderTo(game, number, *address));
      }
    }
  }
  // Returns before the delivery is opened when there is nothing to hand over.
  if (mails.empty()) return true;
  std::unique_ptr<MailDelivery> delivery = request.openDelivery(
      files, game.state.fileBaseName, request.send, game.addresses.submissionCommand);
  if (!delivery) {
    WriteLine(console, " Die Antworten können nicht zugestellt werden."_cp437);
    return false;
  }
  int delivered = 0;
  int before = 0;
  for (const OutgoingMail& mail : mails) {
    // A mail that fails does not stop the ones after it; the counts below settle the result.
    const DeliveryOutcome outcome = delivery->Deliver(mail);
    if (outcome.delivered) {
      ++delivered;
    } else if (outcome.alreadyDelivered) {
      // Counted apart from the new ones, but as a success: running the command again over the same
      // mailbox is no error.
      ++before;
    } else {
      WriteMessage(console, " An " + Listed(mail.to) + ": " + outcome.message, "   ");
    }
  }
  std::string summary = " " + FormatInt(delivered) + " von " +
                        FormatInt(static_cast<long long>(mails.size())) +
                        (request.send ? " Mails verschickt" : " Mails in den Postausgang gelegt");
  if (before > 0) summary += ", " + FormatInt(before) + " schon zuvor";
  WriteMessage(console, summary + ".");
  // Of 5 mails, 3 delivered now, 1 earlier and 1 failed give "3 von 5" and "1 schon zuvor"; 3 + 1
  // is not 5, so the result is false.
  return delivered + before == static_cast<int>(mails.size());
}

// The order matters: whatever can refuse the command comes before the moves file is written, and
// the replies go last, when the file they speak of stands.
void ReadMailIn(Game& game, Console& console, FileSystem& files, FileSystem& plainFiles,
                const MailInRequest& request) {
  // Held in a named variable so that the lock lasts until the replies are handed over; a temporary
  // would release it at once.
  const std::unique_ptr<FileLock> lock = LoadGameToRead(game, console, files, request.gameName);
  if (game.state.settings.autoSingleSwap) {
    WriteLine(console, "");
    WriteMessage(console,
                 " Diese Partie läuft im automatischen Modus: sie nimmt keine Züge an, auch "
                 "nicht per Mail."_cp437);
    throw OrderlyEnd(kFatalExitCode);
  }
  // Not used by name: it is there for its lifetime, which spans the reading of the mailbox, the
  // address check in PlaceMails and the replies.
  const MailLibrary library;
  const MailboxReading reading = ReadMailbox(request.mailbox.bytes());
  RefuseUnreadMailbox(console, request.mailbox, reading);
  // Works in memory only; a moves file refused in the next step leaves nothing changed and no mail
  // sent.
  const MailMoves moves = PlaceMails(game, reading.entries);
  const SystemText path =
      request.movesFile ? *request.movesFile : SystemText(std::string(kDefaultMailMovesFile));
  WriteMovesFile(console, plainFiles, path, moves.movesFile);

  ListMails(game, console, reading.entries, moves);
  WriteLine(console, "");
  ListSilentPlayers(game, console, moves);
  WriteLine(console, "");
  WriteMessage(console, " Die Zugdatei " + Shown(path) +
                            " ist geschrieben; prüfen mit: wibo "_cp437 +
                            CommandLineName(game.state.gameName) + " --moves " +
                            Utf8ToCp437(path.bytes()) + " --check");
  // The moves file stands; the exit code tells that a reply did not go.
  if (!SendReplies(game, console, files, reading.entries, moves, request)) {
    throw OrderlyEnd(kFatalExitCode);
  }
}

}  // namespace

int RunMailIn(Console& console, FileSystem& files, FileSystem& plainFiles, Clock& clock,
              RandomSource& random, const MailInRequest& request) {
  // Copied because the request is const and a missing opener is filled in here; an opener the
  // caller set is kept.
  MailInRequest withDelivery = request;
  if (!withDelivery.openDelivery) {
    // The references to clock and random stay valid, since the lambda lives in a local of this
    // function.
    withDelivery.openDelivery = [&clock, &random](FileSystem& outbox, const std::string& baseName,
                                                  bool send, const std::string& command) {
      return OpenMailDelivery(outbox, baseName, send, command, clock, random);
    };
  }
  // The game is large; it lives on the heap for the whole command.
  auto game = std::make_unique<Game>();
  InitGameState(*game);
  try {
    ReadMailIn(*game, console, files, plainFiles, withDelivery);
    return 0;
  } catch (const OrderlyEnd& end) {
    // Whoever threw this has already written the message, so only the exit code is passed on.
    return end.exitCode();
  } catch (const FatalError& error) {
    // A FatalError brings its text along unprinted; the line break first sets it off from a line
    // begun before.
    console.Write("\n");
    WriteMessage(console, error.text());
    return kFatalExitCode;
  }
}

}  // namespace wibo
