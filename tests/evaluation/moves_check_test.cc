// The check of a moves file against the game: every fault is listed at once, each naming its
// line, with the rules of the dialogue.
#include "evaluation/moves_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "evaluation/evaluation_test_support.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// Swap mode, 1 swap per move; Anna holds 1 saved swap, Bert none, and two players share a name.
Game SwapGame() {
  Game game = MakeGame();
  // This must match the number in kTournamentLine, or every file in these tests would be refused
  // for its tournament.
  game.state.tournamentNo = 6;
  game.state.settings.swapsPerMove = 1;
  game.state.settings.maxSavedSwaps = 4;
  game.state.settings.nmrSavingMoves = 2;
  // The order of these calls gives the players their numbers 1 to 4. Saved swaps plus the one of
  // this move allow Anna 2 and each of the others 1.
  AddPlayer(game, "Anna Falk", MakeClubs({300, 250, 120, 80, 40, 10}), 1);
  // The table holds names in CP437 while the test files are written in UTF-8, so the check has to
  // match this name across the two encodings.
  AddPlayer(game, Cp437("Bert Kühn"), MakeClubs({320, 240, 161, 120, 45, 3}), 0);
  AddPlayer(game, "Otto", MakeClubs({350, 175, 90, 45, 20, 1}));
  AddPlayer(game, "Otto", MakeClubs({350, 175, 90, 45, 20, 1}));
  return game;
}

/// The file's tournament line, at its end so that the other lines keep their numbers.
constexpr const char* kTournamentLine = "Turnier: 6\n";

std::vector<std::string> Errors(const Game& game, const std::string& file,
                                const std::string& tournamentLine = kTournamentLine) {
  // The file text must end with a line break or be empty, because the tournament line is simply
  // put behind it. The errors are turned into UTF-8 so that they compare with plain literals.
  std::vector<std::string> errors;
  for (const std::string& error : CheckMoves(game, ParseMovesFile(file + tournamentLine)).errors) {
    errors.push_back(Cp437ToUtf8(error).bytes());
  }
  return errors;
}

constexpr const char* kGoodMoves = "Anna Falk: 80>90 90>95\nBert Kühn: NMR\n3.: -\n4.: 350>349\n";

TEST(MovesCheckTest, AFileThatFitsTheGameGivesEveryPlayersMove) {
  const Game game = SwapGame();
  const MovesCheck check = CheckMoves(
      game,
      ParseMovesFile(std::string(kGoodMoves) + "Neu: Clara: 1 2 3 4 5 350\n" + kTournamentLine));
  // The first error is read only when the assertion fails, and then the list has at least one
  // entry.
  ASSERT_TRUE(check.errors.empty()) << check.errors.front();
  ASSERT_EQ(check.moves.players.size(), 4u);
  // The second swap finds the club the first one made.
  EXPECT_EQ(check.moves.players[0].swaps, (std::vector<std::pair<int, int>>{{80, 90}, {90, 95}}));
  // NMR means that no move came, while "-" is a move that swaps nothing, so only the first counts
  // as not present.
  EXPECT_FALSE(check.moves.players[1].present);
  EXPECT_TRUE(check.moves.players[2].present);
  ASSERT_EQ(check.moves.newcomers.size(), 1u);
  // A newcomer's values stay in the order of the file; this check does not sort them.
  EXPECT_EQ(check.moves.newcomers[0].clubs, (std::vector<int>{1, 2, 3, 4, 5, 350}));
}

TEST(MovesCheckTest, EachFaultNamesItsLineInTheOrderOfTheFile) {
  const Game game = SwapGame();
  // An empty error marks a line that must be accepted.
  struct Case {
    std::string line;
    std::string error;
  };
  // Several cases sit just past a limit: the alphabet has 26 letters against 25 allowed, and 351
  // is one above the largest club. The list of similar names gives "Otto" once although two
  // players bear it.
  const Case cases[] = {
      {"Ana Falk: -",
       " Zeile 5: Einen Spieler \"Ana Falk\" gibt es in dieser Partie nicht. Am "
       "ähnlichsten: \"Anna Falk\", \"Bert Kühn\", \"Otto\"."},
      {"Anna Falk: -", " Zeile 5 (Anna Falk): Der Spieler steht schon in Zeile 1."},
      {"9.: -", " Zeile 5: Einen Spieler Nr. 9 gibt es nicht (1 bis 4)."},
      {"Otto: -",
       " Zeile 5: Den Namen \"Otto\" tragen mehrere Spieler (Nr. 3, 4); hier die "
       "Nummer angeben, etwa \"3.: ...\"."},
      {"Neu: Anna Falk: 1 2 3 4 5 6", " Zeile 5: Einen Spieler \"Anna Falk\" gibt es schon."},
      {"Neu: : 1 2 3 4 5 6", " Zeile 5: Der Name des neuen Spielers ist leer."},
      {"Neu:    : 1 2 3 4 5 6",
       " Zeile 5: Der Name des neuen Spielers besteht nur aus Leerzeichen."},
      {"Neu: Abcdefghijklmnopqrstuvwxyz: 1 2 3 4 5 6",
       " Zeile 5: Der Name \"Abcdefghijklmnopqrstuvwxyz\" ist länger als 25 Zeichen."},
      {"Neu: Clara: 1 2 3 4 5", " Zeile 5: Ein Schlägersatz hat sechs Werte, hier sind es 5."},
      {"Neu: Clara: 1 2 3 4 5 351", " Zeile 5: Der Wert 351 liegt nicht in 1 bis 350."},
      {"Neu: Clara: NMR",
       " Zeile 5: Ein neuer Spieler bringt sechs Schlägerwerte mit, keinen Zug \"NMR\"."},
      {"Anna Falk -",
       " Zeile 5: Diese Zeile ist weder Kommentar noch \"Name: Zug\" (der \":\" "
       "fehlt)."},
      {"ZAT: 2.2.", ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> errors = Errors(game, std::string(kGoodMoves) + c.line + "\n");
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << c.line;
    } else {
      // The whole list is compared, so a faulty line must cause exactly one error and no
      // follow-ups.
      EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.line;
    }
  }
}

TEST(MovesCheckTest, ANewcomersAddressIsTheCheckersOrAFaultOfHisLine) {
  const Game game = SwapGame();
  // Takes only addresses at example.org, in small letters.
  const AddressCheck check = [](std::string_view typed) -> std::optional<std::string> {
    // No value means that the text is not an address, which the check reports as a fault of the
    // line.
    if (!typed.ends_with("@example.org")) return std::nullopt;
    std::string address(typed);
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char& c : address) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return address;
  };
  const auto checked = [&](const std::string& line, const AddressCheck& with) {
    // Calls CheckMoves directly, since Errors has no way to pass an address checker.
    return CheckMoves(game, ParseMovesFile(std::string(kGoodMoves) + line + "\n" + kTournamentLine),
                      with);
  };
  const MovesCheck good = checked("Neu: Clara <Clara@example.org>: 1 2 3 4 5 6", check);
  ASSERT_TRUE(good.errors.empty()) << good.errors.front();
  EXPECT_EQ(good.moves.newcomers.at(0).name, "Clara");
  EXPECT_EQ(good.moves.newcomers.at(0).address, "clara@example.org") << "as the checker gives it";
  // Without a checker a newcomer is still welcome as long as the line gives no address.
  EXPECT_EQ(checked("Neu: Clara: 1 2 3 4 5 6", nullptr).moves.newcomers.at(0).address, "");

  // In the last two cases the address itself would pass, so the fault of the name must be the only
  // one reported. The second case has a good address too, but no checker to take it.
  static const struct {
    const char* line;
    bool withChecker;
    const char* error;
  } kFaults[] = {
      {"Neu: Clara <clara@example.net>: 1 2 3 4 5 6", true,
       " Zeile 5: Die Adresse \"clara@example.net\" ist keine Mail-Adresse."},
      {"Neu: Clara <clara@example.org>: 1 2 3 4 5 6", false,
       " Zeile 5: Dieses wibo ist ohne Mail gebaut und nimmt keine Adresse an."},
      {"Neu: Anna Falk <anna@example.org>: 1 2 3 4 5 6", true,
       " Zeile 5: Einen Spieler \"Anna Falk\" gibt es schon."},
      {"Neu:  <anna@example.org>: 1 2 3 4 5 6", true,
       " Zeile 5: Der Name des neuen Spielers ist leer."},
  };
  for (const auto& c : kFaults) {
    std::vector<std::string> errors;
    // The list is a member of the returned result, so the loop's reference keeps the whole result
    // alive.
    for (const std::string& error : checked(c.line, c.withChecker ? check : nullptr).errors) {
      errors.push_back(Cp437ToUtf8(error).bytes());
    }
    EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.line;
  }
}

TEST(MovesCheckTest, MovesAgainstTheRulesOfTheDialogueAreAllListed) {
  const Game game = SwapGame();
  const std::vector<std::string> errors =
      Errors(game,
             "# Kommentar\n"
             "Anna Falk: 80>90 90>95 95>96\n"  // 3 swaps, 2 allowed
             "Bert Kühn: 120>130 120>140\n"    // 2 swaps, 1 allowed
             "3.: 91>92\n"                     // no club 91
             "4.: 300 250 120 80 40 10\n"      // a set in swap mode
             "Neu: Clara: 1 2 3 4 5 6\n"
             "Neu: Clara: 1 2 3 4 5 6\n");
  EXPECT_EQ(
      errors,
      (std::vector<std::string>{
          " Zeile 2 (Anna Falk): 3 Wechsel; diesmal erlaubt sind 0 bis 2.",
          " Zeile 3 (Bert Kühn): 2 Wechsel; diesmal erlaubt sind 0 bis 1.",
          " Zeile 4 (Nr. 3, Otto): Wechsel 1 (91>92): einen Schläger 91 hat der Spieler dann "
          "nicht (Schläger: 350/175/90/45/20/1).",
          " Zeile 5 (Nr. 4, Otto): In dieser Partie werden Schläger gewechselt: ein Zug ist \"-\" "
          "oder Wechsel wie \"63>70\", kein ganzer Satz.",
          " Zeile 7: Einen Spieler \"Clara\" gibt es schon.",
      }));
  // An old value is looked up after the swaps before it.
  EXPECT_EQ(Errors(game, "Anna Falk: 80>90 80>95\nBert Kühn: -\n3.: -\n4.: -\n"),
            std::vector<std::string>{" Zeile 1 (Anna Falk): Wechsel 2 (80>95): einen Schläger 80 "
                                     "hat der Spieler dann nicht (Schläger: "
                                     "300/250/120/90/40/10)."});
}

TEST(MovesCheckTest, MissingPlayersAndOpenMovesAreNamed) {
  const Game game = SwapGame();
  // The open "?" is a fault of Anna's line, but she is not missing as well. Faults with a line
  // come first, then the missing players in the order of their numbers, without a line because
  // they have none.
  EXPECT_EQ(Errors(game, "Anna Falk: ?\n4.: -\n"),
            (std::vector<std::string>{
                " Zeile 1 (Anna Falk): Hier steht noch \"?\": NMR, oder den Zug eintragen.",
                " Der Spieler \"Bert Kühn\" (Nr. 2) fehlt in der Zugdatei.",
                " Der Spieler \"Otto\" (Nr. 3) fehlt in der Zugdatei.",
            }));
}

// A word that is no swap is never read as one: the move is refused naming the word and its
// player, who is then not missing as well. A player the line does not identify is not guessed.
TEST(MovesCheckTest, AnUnreadableMoveNamesItsWordAndPlayerWhoIsNotAlsoMissing) {
  const Game game = SwapGame();
  const std::string forms =
      " nicht lesbar (erwartet: ?, NMR, -, Wechsel wie 63>70 oder sechs Werte).";
  // When part of the move can be read, the error names the word that does not fit: the "2" behind
  // a swap, or the "-" that may only stand alone. When nothing can be read, as with "150" or
  // "80>", it quotes the whole move. The last line has two independent faults, the unknown name
  // and the unreadable move, and both are listed.
  EXPECT_EQ(Errors(game,
                   "Anna Falk: 80>90 2\nBert Kühn: 120>130 150\n3.: - 45>46\n4.: 150\n"
                   "Anne Falk: 80>\n"),
            (std::vector<std::string>{
                " Zeile 1 (Anna Falk): Im Zug \"80>90 2\" ist \"2\"" + forms,
                " Zeile 2 (Bert Kühn): Im Zug \"120>130 150\" ist \"150\"" + forms,
                " Zeile 3 (Nr. 3, Otto): Im Zug \"- 45>46\" ist \"-\"" + forms,
                " Zeile 4 (Nr. 4, Otto): Der Zug \"150\" ist" + forms,
                " Zeile 5: Einen Spieler \"Anne Falk\" gibt es in dieser Partie nicht. Am "
                "ähnlichsten: \"Anna Falk\", \"Bert Kühn\", \"Otto\".",
                " Zeile 5: Der Zug \"80>\" ist" + forms,
            }));
  // A tab in the name refuses the line, and it is still his.
  EXPECT_EQ(Errors(game, "Anna\tFalk: -\nBert Kühn: -\n3.: -\n4.: -\nOtt\x1bo: -\n"),
            (std::vector<std::string>{
                " Zeile 1 (Anna Falk): Der Name vor dem \":\" enthält ein Steuerzeichen (Code 9, "
                "ein Tabulator) an Stelle 5 der Zeile.",
                " Zeile 5: Der Name vor dem \":\" enthält ein Steuerzeichen (Code 27) an Stelle "
                "4 der Zeile.",
            }));
}

// A file of no known encoding is that one fault: it has no lines to miss a player in.
TEST(MovesCheckTest, AFileOfNoEncodingIsRefusedForThatAlone) {
  EXPECT_EQ(Errors(SwapGame(), "Anna Falk: -\nBert K\x81hn: NMR\nOtto \xF6: -\n"),
            std::vector<std::string>{
                " Zeile 3: Das Byte F6h passt zu keiner Kodierung einer Zugdatei (UTF-8, CP437, "
                "Windows-1252/ISO-8859-1): die Datei als UTF-8 speichern und Sonderzeichen "
                "prüfen."});
}

// The file is tied to its tournament: without the line, or with another tournament's number
// (last week's file), it is refused before anything is evaluated.
TEST(MovesCheckTest, TheFileMustNameTheTournamentThatIsEvaluated) {
  const Game game = SwapGame();
  // Extra spaces and a carriage return before the line break do not matter.
  EXPECT_TRUE(Errors(game, kGoodMoves, "  Turnier:  6 \r\n").empty());
  EXPECT_EQ(Errors(game, kGoodMoves, ""),
            std::vector<std::string>{
                " Die Zugdatei nennt ihr Turnier nicht (eine Zeile \"Turnier: 6\" fehlt)."});
  EXPECT_EQ(Errors(game, kGoodMoves, "Turnier: 5\n"),
            std::vector<std::string>{" Die Zugdatei ist für Turnier 5, die Partie wertet "
                                     "Turnier 6 aus."});
  // A second tournament line is a fault even when it gives the same number.
  EXPECT_EQ(Errors(game, kGoodMoves, "Turnier: 6\nTurnier: 6\n"),
            std::vector<std::string>{" Zeile 6: Das Turnier steht schon weiter oben."});
  // A word in place of the number leaves the file without a tournament, so two errors come: the
  // general one first, then the one that points to the line.
  EXPECT_EQ(Errors(game, kGoodMoves, "Turnier: sechs\n"),
            (std::vector<std::string>{
                " Die Zugdatei nennt ihr Turnier nicht (eine Zeile \"Turnier: 6\" fehlt).",
                " Zeile 5: Hinter \"Turnier:\" steht die Nummer des Turniers, etwa \"Turnier: "
                "7\"."}));
}

TEST(MovesCheckTest, SetModeTakesSixValuesAndRefusesSwaps) {
  Game game = SwapGame();
  // The same four players now play with whole sets, which turns the rules around: six values are a
  // move and "-" is refused, while NMR stays valid. Anna's values rise instead of falling, and
  // that is no fault.
  game.state.settings.swapsPerMove = 0;
  EXPECT_EQ(Errors(game,
                   "Anna Falk: 10 40 80 120 250 300\nBert Kühn: NMR\n3.: 1 2 3 4 5 6 7\n"
                   "4.: -\n"),
            (std::vector<std::string>{
                " Zeile 3 (Nr. 3, Otto): Ein Schlägersatz hat sechs Werte, hier sind es 7.",
                " Zeile 4 (Nr. 4, Otto): In dieser Partie ist jeder Zug ein neuer Satz aus sechs "
                "Schlägerwerten, keine Wechsel.",
            }));
}

TEST(MovesCheckTest, TheTableHasRoomForAHundredPlayersAndAutomaticModeForNoFile) {
  Game game = SwapGame();
  std::string file = kGoodMoves;
  for (int i = 5; i <= 100; ++i) file += "Neu: Spieler " + std::to_string(i) + ": 1 2 3 4 5 6\n";
  EXPECT_TRUE(Errors(game, file).empty());
  EXPECT_EQ(Errors(game, file + "Neu: Einer zu viel: 1 2 3 4 5 6\n"),
            std::vector<std::string>{
                " Zeile 101: Mit diesem neuen Spieler hätte die Partie mehr als 100 Spieler."});
  // The file would pass in swap mode, and the mode alone refuses it with a single error.
  game.state.settings.autoSingleSwap = true;
  EXPECT_EQ(Errors(game, kGoodMoves),
            std::vector<std::string>{" Diese Partie läuft im automatischen Modus: jeder Spieler "
                                     "bekommt ohne Fragen den besten Wechsel, eine Zugdatei hat "
                                     "sie nicht."});
}

}  // namespace
}  // namespace wibo::testing
