// The check of a moves file against the loaded game: each move, newcomer and text, with the
// messages that name the line.
#include "evaluation/moves_check.h"

#include <algorithm>
#include <functional>
#include <map>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/simple_text.h"
#include "evaluation/move_rules.h"

namespace wibo {
namespace {

constexpr std::size_t kClosestNamesShown = 3;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string ClubsText(const Clubs& clubs) {
  std::string text;
  for (int club : clubs) text += (text.empty() ? "" : "/") + FormatInt(club);
  return text;
}

// Folds only A to Z; other characters, umlauts among them, must match exactly.
char Lower(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

/// Edits that turn one name into the other, case aside.
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row of the edit table is enough: row[j] is the cost of turning the first i characters of a
  // into the first j of b. It starts with i = 0, where j insertions are needed. For "ab" and "b"
  // it goes from 0 1 over 1 1 to 2 1, so the distance is 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous row's value at j - 1, which row[j - 1] has already lost to the new row.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t replace = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
      row[j] = std::min({replace, above + 1, row[j - 1] + 1});
      diagonal = above;
    }
  }
  return row[b.size()];
}

class Checker {
 public:
  Checker(const Game& game, const MovesFile& file, const AddressCheck& checkAddress)
      : game_(game), file_(file), settings_(game.state.settings), checkAddress_(checkAddress) {}

  MovesCheck Run() {
    for (const MovesFileError& error : file_.errors) Fail(error.line, error.message);
    // A file read in no encoding has no lines to miss anything in.
    if (file_.undecodable) return Result();
    CheckTournament();
    if (settings_.autoSingleSwap) {
      Fail(0,
           "Diese Partie läuft im automatischen Modus: jeder Spieler bekommt ohne "
           "Fragen den besten Wechsel, eine Zugdatei hat sie nicht."_cp437);
      return Result();
    }
    const PlayerTable& table = game_.table;
    check_.moves.players.resize(static_cast<std::size_t>(table.playerCount));
    givenOn_.assign(static_cast<std::size_t>(table.playerCount), 0);
    for (const MoveLine& move : file_.moves) TakeMove(move);
    for (int i = 1; i <= table.playerCount; ++i) {
      if (givenOn_[static_cast<std::size_t>(i - 1)] != 0) continue;
      Fail(kMissingPlayerLine, "Der Spieler " + Quoted(table.players[i].name) + " (Nr. " +
                                   FormatInt(i) + ") fehlt in der Zugdatei.");
    }
    for (const NewcomerLine& newcomer : file_.newcomers) TakeNewcomer(newcomer);
    check_.moves.deadline = file_.deadline;
    check_.moves.nextTournamentName = file_.nextTournamentName;
    return Result();
  }

 private:
  /// Missing players are named after every line of the file.
  static constexpr int kMissingPlayerLine = 1 << 30;

  /// A fault of the file, of a line, or of a player's line (`player` names him).
  struct Failure {
    int line = 0;
    std::string message;
    std::string player;
  };

  void Fail(int line, std::string message) { failures_.push_back({line, std::move(message), ""}); }

  /// A fault of the line that gives player `number`'s move: the message names him.
  void FailPlayer(const MoveLine& move, int number, std::string message) {
    const std::string name(TrimBlanks(game_.table.players[number].name));
    const std::string player = move.name.empty() ? "Nr. " + FormatInt(number) + ", " + name : name;
    failures_.push_back({move.line, std::move(message), player});
  }

  MovesCheck Result() {
    std::stable_sort(failures_.begin(), failures_.end(),
                     [](const Failure& a, const Failure& b) { return a.line < b.line; });
    for (const Failure& failure : failures_) {
      std::string where = " ";
      if (failure.line > 0 && failure.line != kMissingPlayerLine) {
        where = " Zeile " + FormatInt(failure.line) +
                (failure.player.empty() ? "" : " (" + failure.player + ")") + ": ";
      }
      check_.errors.push_back(where + failure.message);
      check_.faults.push_back(
          {failure.line == kMissingPlayerLine ? 0 : failure.line, failure.message});
    }
    return std::move(check_);
  }

  /// The file names the tournament it was filled in for, and it is the one to evaluate.
  void CheckTournament() {
    const int evaluated = game_.state.tournamentNo;
    if (!file_.tournamentNo) {
      Fail(0, "Die Zugdatei nennt ihr Turnier nicht (eine Zeile \"Turnier: "_cp437 +
                  FormatInt(evaluated) + "\" fehlt).");
    } else if (*file_.tournamentNo != evaluated) {
      Fail(0, "Die Zugdatei ist für Turnier "_cp437 + FormatInt(*file_.tournamentNo) +
                  ", die Partie wertet Turnier " + FormatInt(evaluated) + " aus.");
    }
  }

  /// The players whose name, blanks around it aside, is `name`.
  std::vector<int> Matches(std::string_view name) const {
    std::vector<int> matches;
    for (int i = 1; i <= game_.table.playerCount; ++i) {
      if (TrimBlanks(game_.table.players[i].name) == name) matches.push_back(i);
    }
    return matches;
  }

  /// The player's number in the table, 0 when the line names none (the fault is noted).
  int FindPlayer(const MoveLine& move) {
    const PlayerTable& table = game_.table;
    if (move.name.empty()) {
      if (move.position >= 1 && move.position <= table.playerCount) return move.position;
      Fail(move.line, "Einen Spieler Nr. " + FormatInt(move.position) + " gibt es nicht (1 bis " +
                          FormatInt(table.playerCount) + ").");
      return 0;
    }
    const std::vector<int> matches = Matches(move.name);
    if (matches.size() == 1) return matches.front();
    if (matches.size() > 1) {
      std::string numbers;
      for (int i : matches) numbers += (numbers.empty() ? "" : ", ") + FormatInt(i);
      Fail(move.line, "Den Namen " + Quoted(move.name) + " tragen mehrere Spieler (Nr. " + numbers +
                          "); hier die Nummer angeben, etwa \"" + FormatInt(matches.front()) +
                          ".: ...\".");
      return 0;
    }
    Fail(move.line, "Einen Spieler " + Quoted(move.name) + " gibt es in dieser Partie nicht." +
                        ClosestNames(move.name));
    return 0;
  }

  std::string ClosestNames(std::string_view name) const {
    const PlayerTable& table = game_.table;
    std::vector<std::pair<std::size_t, int>> byDistance;
    for (int i = 1; i <= table.playerCount; ++i) {
      byDistance.emplace_back(Distance(name, TrimBlanks(table.players[i].name)), i);
    }
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (byDistance.empty()) return "";
    std::string names;
    for (std::size_t k = 0; k < byDistance.size() && k < kClosestNamesShown; ++k) {
      names += (names.empty() ? "" : ", ") + Quoted(table.players[byDistance[k].second].name);
    }
    return " Am ähnlichsten: "_cp437 + names + ".";
  }

  void TakeMove(const MoveLine& move) {
    int number = 0;
    if (!move.keyFault) {
      number = FindPlayer(move);
    } else if (const std::vector<int> matches = Matches(move.name); matches.size() == 1) {
      // Only to name him in the key's fault: the line is refused all the same.
      number = matches.front();
    }
    if (number == 0) {
      if (move.error) Fail(move.line, *move.error);
      return;
    }
    int& givenOn = givenOn_[static_cast<std::size_t>(number - 1)];
    if (givenOn != 0) {
      FailPlayer(move, number, "Der Spieler steht schon in Zeile " + FormatInt(givenOn) + ".");
      return;
    }
    givenOn = move.line;
    if (move.error) return FailPlayer(move, number, *move.error);
    PlayerMove& checked = check_.moves.players[static_cast<std::size_t>(number - 1)];
    const bool swapMode = IsSwapMode(settings_);
    switch (move.kind) {
      case MoveLine::Kind::kOpen:
        FailPlayer(move, number, "Hier steht noch \"?\": NMR, oder den Zug eintragen.");
        return;
      case MoveLine::Kind::kNmr:
        checked.present = false;
        return;
      case MoveLine::Kind::kSwaps:
        if (!swapMode) {
          FailPlayer(move, number,
                     "In dieser Partie ist jeder Zug ein neuer Satz aus sechs "
                     "Schlägerwerten, keine Wechsel."_cp437);
          return;
        }
        checked.present = true;
        checked.swaps = move.swaps;
        CheckSwaps(move, number);
        return;
      case MoveLine::Kind::kSet:
        if (swapMode && move.values.size() != static_cast<std::size_t>(kClubCount)) {
          // Numbers that are no set are no move of either mode.
          FailPlayer(move, number, UnreadableMove(move.text));
          return;
        }
        if (swapMode) {
          FailPlayer(move, number,
                     "In dieser Partie werden Schläger gewechselt: ein Zug ist \"-\" "
                     "oder Wechsel wie \"63>70\", kein ganzer Satz."_cp437);
          return;
        }
        checked.present = true;
        checked.set = move.values;
        CheckSet(move.values,
                 [&](std::string message) { FailPlayer(move, number, std::move(message)); });
        return;
    }
  }

  /// Where the faults of a move or a newcomer's set go.
  using Report = std::function<void(std::string)>;

  static bool CheckValue(int value, const Report& fail) {
    if (IsClubValue(value)) return true;
    fail("Der Wert " + FormatInt(value) + " liegt nicht in " + FormatInt(kMinClubValue) + " bis " +
         FormatInt(kMaxClubValue) + ".");
    return false;
  }

  void CheckSwaps(const MoveLine& move, int number) {
    const PlayerRecord& player = game_.table.players[number];
    const Report fail = [&](std::string message) { FailPlayer(move, number, std::move(message)); };
    // As the dialogue counts them: the saved swaps and those of this move.
    const int allowed = SwapAllowance(settings_, player);
    const int count = static_cast<int>(move.swaps.size());
    if (count > allowed) {
      fail(FormatInt(count) + " Wechsel; diesmal erlaubt sind 0 bis "_cp437 + FormatInt(allowed) +
           ".");
      return;
    }
    // The swaps are made as the dialogue makes them, each on the clubs the ones before leave.
    Clubs clubs = player.clubs;
    for (int k = 0; k < count; ++k) {
      const auto [oldValue, newValue] = move.swaps[static_cast<std::size_t>(k)];
      if (!CheckValue(oldValue, fail) || !CheckValue(newValue, fail)) return;
      const int position = ClubPosition(clubs, oldValue);
      if (position == 0) {
        fail("Wechsel " + FormatInt(k + 1) + " (" + FormatInt(oldValue) + ">" +
             FormatInt(newValue) + "): einen Schläger "_cp437 + FormatInt(oldValue) +
             " hat der Spieler dann nicht (Schläger: "_cp437 + ClubsText(clubs) + ").");
        return;
      }
      SwapClub(clubs, position, newValue);
    }
  }

  static bool CheckSet(const std::vector<int>& values, const Report& fail) {
    if (values.size() != static_cast<std::size_t>(kClubCount)) {
      fail("Ein Schlägersatz hat sechs Werte, hier sind es "_cp437 +
           FormatInt(static_cast<long long>(values.size())) + ".");
      return false;
    }
    bool inRange = true;
    for (int value : values) inRange = CheckValue(value, fail) && inRange;
    return inRange;
  }

  void TakeNewcomer(const NewcomerLine& newcomer) {
    ++newcomers_;
    if (game_.table.playerCount + newcomers_ == kMaxPlayers + 1) {
      Fail(newcomer.line, "Mit diesem neuen Spieler hätte die Partie mehr als "_cp437 +
                              FormatInt(kMaxPlayers) + " Spieler.");
    }
    const std::string& name = newcomer.name;
    if (newcomer.blanksOnly) {
      Fail(newcomer.line, "Der Name des neuen Spielers besteht nur aus Leerzeichen.");
    } else if (name.empty()) {
      Fail(newcomer.line, "Der Name des neuen Spielers ist leer.");
    } else if (name.size() > kMaxPlayerNameLength) {
      Fail(newcomer.line, "Der Name " + Quoted(name) + " ist länger als "_cp437 +
                              FormatInt(static_cast<long long>(kMaxPlayerNameLength)) +
                              " Zeichen.");
    } else if (TakenName(name)) {
      Fail(newcomer.line, "Einen Spieler " + Quoted(name) + " gibt es schon.");
    }
    CheckSet(newcomer.values,
             [&](std::string message) { Fail(newcomer.line, std::move(message)); });
    check_.moves.newcomers.push_back({name, newcomer.values, CheckedAddress(newcomer)});
  }

  /// The newcomer's address as the mail library reads it; empty without one, and for one it
  /// cannot read, which is a fault of his line.
  std::string CheckedAddress(const NewcomerLine& newcomer) {
    if (newcomer.address.empty()) return "";
    if (!checkAddress_) {
      Fail(newcomer.line, "Dieses wibo ist ohne Mail gebaut und nimmt keine Adresse an.");
      return "";
    }
    if (std::optional<std::string> address = checkAddress_(newcomer.address)) return *address;
    Fail(newcomer.line,
         "Die Adresse " + Quoted(Utf8ToCp437(newcomer.address)) + " ist keine Mail-Adresse.");
    return "";
  }

  /// The name of a player of the game or of an earlier newcomer; blanks around a stored name
  /// are not counted, so the dialogue never meets a name it would ask about.
  bool TakenName(const std::string& name) const {
    const PlayerTable& table = game_.table;
    for (int i = 1; i <= table.playerCount; ++i) {
      // The stored name is compared both as it stands and trimmed, so blanks around it do not hide
      // a match.
      if (table.players[i].name == name || TrimBlanks(table.players[i].name) == name) return true;
    }
    return std::any_of(check_.moves.newcomers.begin(), check_.moves.newcomers.end(),
                       [&](const Newcomer& earlier) { return earlier.name == name; });
  }

  const Game& game_;
  const MovesFile& file_;
  const GameSettings& settings_;
  const AddressCheck& checkAddress_;
  MovesCheck check_;
  std::vector<Failure> failures_;
  /// The line that gave each player's move, 0 while none did.
  std::vector<int> givenOn_;
  // Newcomer lines seen so far, faulty ones included.
  int newcomers_ = 0;
};

}  // namespace

MovesCheck CheckMoves(const Game& game, const MovesFile& file, const AddressCheck& checkAddress) {
  return Checker(game, file, checkAddress).Run();
}

}  // namespace wibo
