// The moves file a game master fills in: the game's players with their clubs, each move open.
#include "evaluation/moves_template.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/number_format.h"
#include "base/simple_text.h"
#include "state/moves_file.h"

namespace wibo {
namespace {

// The template is built as UTF-8 bytes; each CP437 text in it is converted.
std::string Utf8Of(std::string_view cp437) { return Cp437ToUtf8(cp437).bytes(); }

// The umlauts here are already UTF-8 literals, so the result goes into the text as it is; passing
// it through Utf8Of would convert them twice.
std::string ModeLine(const GameSettings& settings) {
  if (!IsSwapMode(settings)) {
    return "# Modus: mit jedem Zug ein neuer Satz aus sechs Schlägerwerten (1 bis 350).";
  }
  // With swapsPerMove 2 and maxSavedSwaps 4 this reads "2 je Zug, höchstens 4 angespart".
  return "# Modus: Schlägerwechsel, " + FormatInt(settings.swapsPerMove) + " je Zug, höchstens " +
         FormatInt(settings.maxSavedSwaps) + " angespart.";
}

std::string PlayerComment(const GameSettings& settings, const PlayerRecord& player, int number) {
  std::string clubs;
  // Club positions count from 1, and the slash goes before every club but the first: 300, 150, 75
  // become "300/150/75".
  for (int k = 1; k <= kClubCount; ++k) clubs += (k > 1 ? "/" : "") + FormatInt(player.clubs[k]);
  // Only the name is CP437 and needs converting; the literals around it are UTF-8.
  std::string line = "# " + FormatInt(number) + ". " + Utf8Of(player.name) + ": Schläger " + clubs;
  if (IsSwapMode(settings)) {
    line += ", diesmal 0 bis " + FormatInt(SwapAllowance(settings, player)) + " Wechsel";
  }
  return line + ", " + FormatInt(player.nmrCount) + " NMR in Folge";
}

}  // namespace

Utf8Text MovesTemplate(const Game& game) {
  const GameState& state = game.state;
  const GameSettings& settings = state.settings;
  const bool swapMode = IsSwapMode(settings);
  std::string text;
  // Ends each line with LF, so callers pass lines without one. It writes into `text` by reference,
  // so no line may be added once `text` is moved out at the return.
  const auto add = [&text](std::string_view line) { text.append(line).append("\n"); };
  add("# Zugdatei der Partie \"" + Utf8Of(state.gameName) + "\"");
  add("# Turnier " + FormatInt(state.tournamentNo) + ": \"" + Utf8Of(state.tournamentName) + "\"");
  add(ModeLine(settings));
  add("#");
  add("# Je Spieler eine Zeile \"Name: Zug\"; statt \"?\" steht der Zug:");
  add("#   NMR                      kein Zug eingegangen");
  if (swapMode) {
    add("#   -                        ein Zug ohne Wechsel");
    add("#   63>70 150>155            Wechsel, alter>neuer Wert, in dieser Reihenfolge");
  } else {
    add("#   300 250 120 80 40 10     der neue Schlägersatz, in beliebiger Reihenfolge");
  }
  add("# Ohne die folgenden Zeilen fragt das Programm nach ZAT und Turniername:");
  add("# " + std::string(kDeadlineKey) + " ");
  add("# " + Utf8Of(kNextTournamentKey.bytes()) + " ");
  add("");
  add("# Diese Zeile muss bleiben: sie bindet die Datei an ihr Turnier.");
  // Unlike the optional keys above, this line is written without "#", so it is in force in an
  // unedited file.
  add(std::string(kTournamentKey) + " " + FormatInt(state.tournamentNo));
  add("");
  for (int i = 1; i <= game.table.playerCount; ++i) {
    const PlayerRecord& player = game.table.players[i];
    add(PlayerComment(settings, player, i));
    // The key comes back as CP437 and is converted only here.
    add(Utf8Of(MovesFileKey(game, i)) + ": ?");
  }
  add("");
  add("# Neue Spieler, nach allen anderen in dieser Reihenfolge, mit ihren sechs Schlägern:");
  add("# " + std::string(kNewcomerKey) + " Name: 300 150 75 30 10 1");
  return Utf8Text(std::move(text));
}

// `number` is the player's 1-based place in the table and must be within 1..playerCount.
std::string MovesFileKey(const Game& game, int number) {
  std::optional<std::string> key = MoveLineKeyFor(game.table.players[number].name);
  // A name shared with another player names neither of them.
  for (int j = 1; key && j <= game.table.playerCount; ++j) {
    // Skipping `number` itself matters, as his own trimmed name could equal the key. Names
    // differing only in outer blanks count as shared: if players 2 and 5 are both "Anna", their
    // keys are "2." and "5.". The reset also ends the loop.
    if (j != number && TrimBlanks(game.table.players[j].name) == *key) key.reset();
  }
  return key ? *key : FormatInt(number) + ".";
}

}  // namespace wibo
