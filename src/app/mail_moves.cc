// Mails placed with the game's players and turned into a moves file: the sender's address or a
// name line tells whose move it is, the check of the moves file tells whether it can be taken.
#include "app/mail_moves.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/simple_text.h"
#include "evaluation/moves_template.h"
#include "mail/address_check.h"
#include "state/moves_file.h"

namespace wibo {
namespace {

/// A comment of the moves file holds no more of a mail's headers than this (characters).
constexpr std::size_t kMaxCommentLength = 200;

/// What one line of a mail's text can be.
struct Candidate {
  enum class Kind { kBare, kKeyed, kNewcomer };
  Kind kind = Kind::kBare;
  /// kKeyed: the player the key names, 0 for none of the game.
  int player = 0;
  std::string move;  ///< UTF-8: the move, or a newcomer's values.
  std::string name;  ///< UTF-8: a newcomer's name.
};

/// The player a moves file key names, by position ("3.") or by his name (case aside); 0 when it
/// names none or more than one.
int PlayerOfKey(const Game& game, const MoveLine& line) {
  const PlayerTable& table = game.table;
  if (line.name.empty()) {
    return line.position >= 1 && line.position <= table.playerCount ? line.position : 0;
  }
  int found = 0;
  for (int i = 1; i <= table.playerCount; ++i) {
    if (AsciiLower(TrimBlanks(table.players[i].name)) != AsciiLower(line.name)) continue;
    if (found != 0) return 0;
    found = i;
  }
  return found;
}

/// A newcomer's name without an address the sender wrote behind it: the sender's own goes there.
std::string_view WithoutAddress(std::string_view name) {
  name = TrimBlanks(name);
  if (!name.empty() && name.back() == '>') {
    const std::size_t open = name.rfind('<');
    if (open != std::string_view::npos && name.find('@', open) != std::string_view::npos) {
      return TrimBlanks(name.substr(0, open));
    }
  }
  return name;
}

/// The lines of a mail's text that may be a move, a player's line or a newcomer's, in order.
std::vector<Candidate> Candidates(const Game& game, std::string_view text) {
  std::vector<Candidate> candidates;
  for (std::string_view raw : SplitLines(text)) {
    const std::string_view line = TrimBlanks(raw);
    if (line.empty()) continue;
    const MovesFile parsed = ParseMovesFile(line);
    const std::size_t colon = line.rfind(':');
    if (line.substr(0, kNewcomerKey.size()) == kNewcomerKey && colon > kNewcomerKey.size()) {
      const std::string_view name = line.substr(kNewcomerKey.size(), colon - kNewcomerKey.size());
      candidates.push_back({Candidate::Kind::kNewcomer, 0,
                            std::string(TrimBlanks(line.substr(colon + 1))),
                            std::string(WithoutAddress(name))});
      continue;
    }
    if (parsed.moves.size() == 1) {
      const MoveLine& move = parsed.moves.front();
      // "Name: ?" is a line of the template not filled in.
      if (move.keyFault || (!move.error && move.kind == MoveLine::Kind::kOpen)) continue;
      candidates.push_back({Candidate::Kind::kKeyed, PlayerOfKey(game, move),
                            std::string(TrimBlanks(line.substr(colon + 1))), ""});
      continue;
    }
    if (colon != std::string_view::npos) continue;
    // A line of the move alone: read as the move of a line with a name. Numbers that are no
    // set of six are no move: a date, a greeting's number.
    const MovesFile bare = ParseMovesFile("X: " + std::string(line));
    if (bare.moves.size() != 1 || bare.moves.front().error) continue;
    const MoveLine& move = bare.moves.front();
    if (move.kind == MoveLine::Kind::kOpen) continue;
    if (move.kind == MoveLine::Kind::kSet && move.values.size() != kClubCount) continue;
    candidates.push_back({Candidate::Kind::kBare, 0, std::string(line), ""});
  }
  return candidates;
}

std::string Quoted(std::string_view cp437) { return "\"" + std::string(cp437) + "\""; }

std::string PlayerName(const Game& game, int number) {
  return std::string(TrimBlanks(game.table.players[number].name));
}

/// The player whose address on file is the sender's; 0 for none.
int PlayerOfAddress(const Game& game, std::string_view address) {
  const std::string key = AddressKey(address);
  if (key.empty()) return 0;
  for (const PlayerAddress& entry : game.addresses.players) {
    if (AddressKey(entry.address) != key) continue;
    for (int i = 1; i <= game.table.playerCount; ++i) {
      if (TrimBlanks(game.table.players[i].name) == TrimBlanks(entry.playerName)) return i;
    }
  }
  return 0;
}

bool HasAddress(const Game& game, int number) {
  const std::string* address = AddressOf(game.addresses, game.table.players[number].name);
  return address != nullptr && !address->empty();
}

/// An address that a newcomer's line can carry: "<...>" of it must read back as it is.
bool FitsNewcomerLine(std::string_view address) {
  return std::all_of(address.begin(), address.end(), [](char c) {
    return c > ' ' && c <= '~' && c != ':' && c != '<' && c != '>' && c != '"';
  });
}

std::string ProblemReason(const MailboxEntry& entry) {
  switch (entry.problem) {
    case MailFileProblem::kLink:
      return "die Datei ist eine Verknüpfung und wird nicht verfolgt"_cp437;
    case MailFileProblem::kForeign:
      return "die Datei gehört einem anderen Benutzer, in einem Ordner, in den auch andere "
             "schreiben dürfen"_cp437;
    case MailFileProblem::kUnreadable:
      return "die Datei kann nicht gelesen werden: " + Utf8ToCp437(entry.reason);
    case MailFileProblem::kTooLarge:
      return "die Datei ist größer als "_cp437 +
             FormatInt(static_cast<long long>(kMaxMailFileSize / (1024 * 1024))) + " MB";
    case MailFileProblem::kNone:
      break;
  }
  switch (entry.mail.fault) {
    case MailFault::kBroken:
      return "sie ist keine lesbare Mail";
    case MailFault::kNoSender:
      return "sie hat keine Absenderadresse";
    case MailFault::kNoText:
      return "sie hat keinen Text, auch keinen angehängten"_cp437;
    case MailFault::kCharset:
      return "ihr Text passt nicht zu seinem Zeichensatz";
    case MailFault::kNulBytes:
      return "ihr Text enthält Nullbytes"_cp437;
    case MailFault::kTooDeep:
      return "ihre Teile sind zu tief ineinander verschachtelt";
    case MailFault::kTooLarge:
      return "sie ist zu groß"_cp437;
    case MailFault::kNone:
      break;
  }
  return "";
}

MailVerdict NotPlaced(MailVerdict::Kind kind, std::string reason) {
  MailVerdict verdict;
  verdict.kind = kind;
  verdict.reason = std::move(reason);
  return verdict;
}

MailVerdict Move(int player, std::string move) {
  MailVerdict verdict;
  verdict.kind = MailVerdict::Kind::kMove;
  verdict.player = player;
  verdict.move = std::move(move);
  return verdict;
}

/// What the mail of a sender the game knows as player `player` gives.
MailVerdict FromKnownSender(const Game& game, int player,
                            const std::vector<Candidate>& candidates) {
  int otherPlayer = 0;
  for (const Candidate& candidate : candidates) {
    if (candidate.kind == Candidate::Kind::kBare) return Move(player, candidate.move);
    if (candidate.kind != Candidate::Kind::kKeyed) continue;
    if (candidate.player == player) return Move(player, candidate.move);
    if (candidate.player != 0 && otherPlayer == 0) otherPlayer = candidate.player;
  }
  if (otherPlayer != 0) {
    return NotPlaced(MailVerdict::Kind::kNotPlaced,
                     "sie kommt von der Adresse des Spielers " + Quoted(PlayerName(game, player)) +
                         ", nennt aber nur den Spieler " + Quoted(PlayerName(game, otherPlayer)));
  }
  return NotPlaced(MailVerdict::Kind::kNotUnderstood, "in ihr steht kein Zug");
}

/// What the mail of a sender the game does not know gives.
MailVerdict FromUnknownSender(const Game& game, const IncomingMail& mail,
                              const std::vector<Candidate>& candidates) {
  for (const Candidate& candidate : candidates) {
    if (candidate.kind != Candidate::Kind::kKeyed || candidate.player == 0) continue;
    if (HasAddress(game, candidate.player)) {
      return NotPlaced(MailVerdict::Kind::kNotPlaced,
                       "sie nennt den Spieler " + Quoted(PlayerName(game, candidate.player)) +
                           ", kommt aber nicht von seiner Adresse");
    }
    return Move(candidate.player, candidate.move);
  }
  for (const Candidate& candidate : candidates) {
    if (candidate.kind != Candidate::Kind::kNewcomer) continue;
    if (!FitsNewcomerLine(mail.senderAddress)) {
      return NotPlaced(MailVerdict::Kind::kNotPlaced,
                       "ihre Absenderadresse passt in keine Zeile eines neuen Spielers");
    }
    MailVerdict verdict;
    verdict.kind = MailVerdict::Kind::kNewcomer;
    verdict.newcomerName = candidate.name;
    verdict.move = candidate.move;
    return verdict;
  }
  const bool hasMove = std::any_of(candidates.begin(), candidates.end(), [](const Candidate& c) {
    return c.kind == Candidate::Kind::kBare;
  });
  return NotPlaced(MailVerdict::Kind::kNotPlaced,
                   hasMove ? "ihr Absender ist keinem Spieler zugeordnet, und keine Zeile "
                             "\"Name: Zug\" nennt einen Spieler ohne Adresse"
                           : "ihr Absender ist keinem Spieler zugeordnet, und in ihr steht "
                             "weder ein Zug noch ein neuer Spieler");
}

/// When the mail was sent, for the choice of the one that counts: a mail without a Date counts
/// as sent before every mail with one.
std::pair<std::int64_t, std::size_t> SentAt(const std::vector<MailboxEntry>& entries,
                                            std::size_t i) {
  return {entries[i].mail.date.value_or(std::numeric_limits<std::int64_t>::min()), i};
}

/// A text of a mail as a comment of the moves file may hold it: CP437 characters only (others
/// as "?"), no control character, no more than kMaxCommentLength characters.
std::string CommentText(std::string_view utf8) {
  std::string text = Utf8ToCp437(utf8);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  if (text.size() > kMaxCommentLength) text = text.substr(0, kMaxCommentLength) + "...";
  return text;
}

std::string MailComment(const IncomingMail& mail) {
  const std::string date = mail.dateText.empty() ? "ohne Datum" : mail.dateText;
  const std::string id = mail.messageId.empty() ? "ohne Message-ID" : mail.messageId;
  return "# Mail von " + CommentText(mail.senderAddress) + ", " + CommentText(date) + ", " +
         CommentText(id);
}

}  // namespace

std::string AddressKey(std::string_view address) {
  // The whole bare address: a "<...>" inside a sender's quoted local part names nobody's address.
  return AsciiLower(TrimBlanks(address));
}

MailMoves PlaceMails(const Game& game, const std::vector<MailboxEntry>& entries) {
  MailMoves result;
  std::vector<MailVerdict>& verdicts = result.verdicts;
  std::map<std::string, std::size_t> firstOfId;
  for (const MailboxEntry& entry : entries) {
    const IncomingMail& mail = entry.mail;
    if (!mail.messageId.empty() && entry.problem == MailFileProblem::kNone) {
      const auto [first, isNew] = firstOfId.emplace(mail.messageId, verdicts.size());
      if (!isNew) {
        MailVerdict duplicate;
        duplicate.kind = MailVerdict::Kind::kDuplicate;
        duplicate.countingMail = first->second;
        verdicts.push_back(std::move(duplicate));
        continue;
      }
    }
    if (entry.problem != MailFileProblem::kNone || mail.fault != MailFault::kNone) {
      verdicts.push_back(NotPlaced(MailVerdict::Kind::kNotUnderstood, ProblemReason(entry)));
      continue;
    }
    if (!game.addresses.masterAddress.empty() &&
        AddressKey(mail.senderAddress) == AddressKey(game.addresses.masterAddress)) {
      verdicts.push_back(NotPlaced(MailVerdict::Kind::kNotPlaced,
                                   "sie kommt vom Spielleiter selbst, sie wird nicht beantwortet"));
      continue;
    }
    const std::vector<Candidate> candidates = Candidates(game, mail.text);
    const int player = PlayerOfAddress(game, mail.senderAddress);
    verdicts.push_back(player != 0 ? FromKnownSender(game, player, candidates)
                                   : FromUnknownSender(game, mail, candidates));
  }

  // The latest mail of each player, and of each newcomer's address, counts.
  std::map<int, std::size_t> latestOfPlayer;
  std::map<std::string, std::size_t> latestOfNewcomer;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    const MailVerdict& verdict = verdicts[i];
    auto keep = [&](auto& latest, const auto& key) {
      const auto found = latest.find(key);
      if (found == latest.end() || SentAt(entries, i) > SentAt(entries, found->second)) {
        latest[key] = i;
      }
    };
    if (verdict.kind == MailVerdict::Kind::kMove) keep(latestOfPlayer, verdict.player);
    if (verdict.kind == MailVerdict::Kind::kNewcomer) {
      keep(latestOfNewcomer, AddressKey(entries[i].mail.senderAddress));
    }
  }
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    MailVerdict& verdict = verdicts[i];
    std::size_t counting = i;
    if (verdict.kind == MailVerdict::Kind::kMove) counting = latestOfPlayer.at(verdict.player);
    if (verdict.kind == MailVerdict::Kind::kNewcomer) {
      counting = latestOfNewcomer.at(AddressKey(entries[i].mail.senderAddress));
    }
    if (counting == i) continue;
    verdict.kind = MailVerdict::Kind::kReplaced;
    verdict.countingMail = counting;
  }

  // The moves file: every player's line in the order of the evaluation, then the newcomers.
  const GameState& state = game.state;
  std::string text;
  int lineNo = 0;
  const auto add = [&](std::string_view line) {
    text.append(line).append("\n");
    return ++lineNo;
  };
  const auto utf8 = [](std::string_view cp437) { return Cp437ToUtf8(cp437).bytes(); };
  add(utf8(std::string(kMailMovesFileMark) + " der Partie \"" + state.gameName + "\""));
  add(utf8("# Turnier " + FormatInt(state.tournamentNo) + ": \"" + state.tournamentName + "\""));
  add(
      utf8("# Jede Zeile eines Spielers stammt aus der Mail über ihr; \"?\" steht, wo keine "
           "kam."_cp437));
  add("");
  add(std::string(kTournamentKey) + " " + FormatInt(state.tournamentNo));
  add("");
  for (int i = 1; i <= game.table.playerCount; ++i) {
    const std::string key = utf8(MovesFileKey(game, i));
    const auto found = latestOfPlayer.find(i);
    if (found == latestOfPlayer.end()) {
      result.silentPlayers.push_back(i);
      add(utf8("# Keine Mail gekommen"));
      add(key + ": ?");
      continue;
    }
    MailVerdict& verdict = verdicts[found->second];
    add(utf8(MailComment(entries[found->second].mail)));
    verdict.fileLine = add(key + ": " + verdict.move);
  }
  bool newcomerHeading = false;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    MailVerdict& verdict = verdicts[i];
    if (verdict.kind != MailVerdict::Kind::kNewcomer) continue;
    if (!newcomerHeading) {
      add("");
      add(utf8("# Neue Spieler"));
      newcomerHeading = true;
    }
    add(utf8(MailComment(entries[i].mail)));
    verdict.fileLine = add(std::string(kNewcomerKey) + " " + verdict.newcomerName + " <" +
                           entries[i].mail.senderAddress + ">: " + verdict.move);
  }
  result.movesFile = Utf8Text(std::move(text));

  // As --check checks it, a newcomer's address by the mail library.
  result.check = CheckMoves(game, ParseMovesFile(result.movesFile.bytes()),
                            [](std::string_view typed) { return CheckedMailAddress(typed); });
  for (const MovesFault& fault : result.check.faults) {
    for (MailVerdict& verdict : verdicts) {
      if (verdict.fileLine != 0 && verdict.fileLine == fault.line) {
        verdict.faults.push_back(fault.message);
      }
    }
  }
  return result;
}

}  // namespace wibo
