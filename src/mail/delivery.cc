// The delivery of composed mails: into the outbox folder as .eml files, or to the submission
// command, each recorded so that it is not delivered twice.
#include "mail/delivery.h"

#include <chrono>
#include <ctime>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "mail/delivery_record.h"
#include "mail/mail_composer.h"
#include "mail/mail_library.h"
#include "mail/outbox.h"
#include "mail/submission_command.h"
#include "state/game_files.h"

namespace wibo {
namespace {

// More mails of one day than any game sends.
constexpr int kMostMailsOfADay = 999999;

// "2027-01-03", the local date of `clock`.
std::string DateOf(Clock& clock) {
  // The ticks are read as counted from the epoch of system_clock in its own unit. UnixSeconds in
  // the composer reads them the same way, so the file name and the Date header rest on one clock.
  const std::chrono::system_clock::duration ticks(
      static_cast<std::chrono::system_clock::rep>(clock.Ticks()));
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::time_point(ticks));
  std::tm local{};
  localtime_r(&seconds, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

// Messages are CP437 for the screen, while the command is kept as UTF-8, so it is converted before
// it joins one.
std::string Quoted(const std::string& utf8) { return "\"" + Utf8ToCp437(utf8) + "\""; }

// Takes a mail through fixed steps: look up its key, compose it, place or submit it, and record it
// once it has left. `send_` does not change after construction, so one object looks up and records
// under a single way.
class ComposingDelivery : public MailDelivery {
 public:
  // `files`, `clock` and `random` are held by reference and must outlive the delivery; the names
  // and the command are copied.
  ComposingDelivery(FileSystem& files, const std::string& fileBaseName, bool send,
                    const std::string& submissionCommand, Clock& clock, RandomSource& random)
      : files_(files),
        fileBaseName_(fileBaseName),
        playerFile_(GameFileName(fileBaseName, kPlayerFileExtension)),
        send_(send),
        command_(submissionCommand.empty() ? kDefaultSubmissionCommand : submissionCommand),
        clock_(clock),
        random_(random),
        record_(files, fileBaseName) {}

  DeliveryOutcome Deliver(const OutgoingMail& mail) override {
    DeliveryOutcome outcome;
    outcome.recipient = mail.to;
    const DeliveryWay way = send_ ? DeliveryWay::kSent : DeliveryWay::kOutbox;
    // A mail with an empty key is neither looked up here nor recorded below, so each call delivers
    // it anew.
    if (!mail.deliveryKey.empty() && record_.Has(way, mail.deliveryKey)) {
      outcome.alreadyDelivered = true;
      outcome.message = send_ ? "schon einmal gesendet, nicht noch einmal"
                              : "schon einmal im Postausgang abgelegt, nicht noch einmal";
      return outcome;
    }
    ComposedMail composed;
    try {
      composed = ComposeMail(mail, clock_, random_);
    } catch (const MailCompositionError& error) {
      // A refused address costs this mail alone: the outcome stays undelivered, nothing is
      // recorded, and the caller can go on to the next mail.
      outcome.message = "nicht versandt: "_cp437 + error.what();
      return outcome;
    }
    const std::string where = send_ ? Submit(composed, outcome) : Place(composed, outcome);
    if (!outcome.delivered) return outcome;
    outcome.messageId = composed.messageId;
    if (!mail.deliveryKey.empty()) {
      // The record comes after the delivery. Should the program end between the two, a later run
      // delivers the mail a second time instead of taking an undelivered one for done.
      record_.Add(way, mail.deliveryKey, composed.messageId, where, composed.bytes.size());
    }
    return outcome;
  }

 private:
  std::string Place(const ComposedMail& composed, DeliveryOutcome& outcome) {
    const std::string name = FreeOutboxName();
    // There is no wait for the disk: DeliveryRecord::Has compares the file's size with the
    // recorded one, and a mail found broken is delivered again.
    WriteOutboxFile(files_, name, composed.bytes, playerFile_, /*durable=*/false);
    outcome.delivered = true;
    outcome.message = "abgelegt als \"" + name + "\"";
    return name;
  }

  std::string Submit(const ComposedMail& composed, DeliveryOutcome& outcome) {
    const std::vector<std::string> words = CommandWords(command_);
    // A command not found is not found for the next mail either.
    if (notFound_.empty()) {
      const SubmissionResult result = RunSubmission(words, composed.bytes);
      switch (result.kind) {
        case SubmissionResult::Kind::kSubmitted:
          outcome.delivered = true;
          outcome.message = "gesendet mit " + Quoted(command_);
          return command_;
        // The message is kept for the rest of the run. This mail and the later ones share the exit
        // below, and the later ones start no program.
        case SubmissionResult::Kind::kNotFound:
          notFound_ = "nicht gesendet: Das Programm " + Quoted(result.detail) +
                      " wurde nicht gefunden (PATH); in der Adressdatei lässt sich ein anderer "
                      "Befehl eintragen, etwa \"msmtp -t\"."_cp437;
          break;
        // Unlike a missing program, a failure is not remembered: it may concern this mail only, so
        // the next one is tried again.
        case SubmissionResult::Kind::kFailed:
          outcome.message = "nicht gesendet: " + Quoted(command_) + " endete mit " +
                            Utf8ToCp437(result.detail) +
                            (result.output.empty() ? "" : ": " + Utf8ToCp437(result.output));
          return "";
      }
    }
    outcome.message = notFound_;
    return "";
  }

  // The next name of today's mails in the outbox that neither a mail nor a staged one has.
  std::string FreeOutboxName() {
    // The date is read for each mail. After midnight the names take the new date while the counter
    // runs on.
    const std::string stem = OutboxFolderName(fileBaseName_) + "/" + DateOf(clock_) + "-";
    // The counter lives as long as the object, so a run does not test its own earlier names again;
    // a new run starts at 1 and steps over the names already taken.
    while (++counter_ <= kMostMailsOfADay) {
      std::string number = std::to_string(counter_);
      // Padding to four digits keeps names in order when sorted: 7 gives "2027-01-03-0007.eml".
      // From 10000 on the number simply grows longer.
      if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
      const std::string name = stem + number + ".eml";
      if (!files_.HasEntry(name) && !files_.HasEntry(name + std::string(kStagedSuffix))) {
        return name;
      }
    }
    throw FatalError("Fataler Fehler: Im Ordner \""_cp437 + OutboxFolderName(fileBaseName_) +
                     "\" ist für heute kein Name einer Mail mehr frei."_cp437);
  }

  // Declared first, so that the mail library is set up before the other members and released after
  // them.
  MailLibrary library_;
  FileSystem& files_;
  std::string fileBaseName_;
  std::string playerFile_;
  bool send_;
  std::string command_;
  Clock& clock_;
  RandomSource& random_;
  DeliveryRecord record_;
  int counter_ = 0;
  std::string notFound_;
};

}  // namespace

std::unique_ptr<MailDelivery> OpenMailDelivery(FileSystem& files, const std::string& fileBaseName,
                                               bool send, const std::string& submissionCommand,
                                               Clock& clock, RandomSource& random) {
  // Needed when sending too, as the record lies inside the outbox folder and expects it to be
  // prepared.
  PrepareOutbox(files, fileBaseName);
  return std::make_unique<ComposingDelivery>(files, fileBaseName, send, submissionCommand, clock,
                                             random);
}

}  // namespace wibo
