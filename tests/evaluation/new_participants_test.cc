// The entry of newcomers: the checks of their names, the confirmation, a full table.
#include "evaluation/new_participants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "evaluation/dialogue_source.h"
#include "evaluation/evaluation_test_support.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

const char* const kTableFull = " Die Partie ist voll: 100 Spieler, niemand kann mehr einsteigen.";

TEST(EnterNewParticipantsTest, NewcomerIsEnteredCheckedAndScored) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 3;
  game.state.settings.maxSavedSwaps = 4;
  AddPlayer(game, "Alt", SampleClubs(), 2);
  NoticeRecordingConsole screen;
  screen.Type("J");                                  // new players join
  screen.TypeLine("");                               // empty name: refused
  screen.TypeLine("Unsinn");                         // typed behind the notice
  screen.TypeLine("Abgelehnter Spieler mit Namen");  // first entry, rejected below
  screen.Type("300\r300\r300\r300\r300\r300\rN");
  const std::string name30 = "Ein sehr langer Spielername!!X";
  ASSERT_EQ(name30.size(), 30u);
  screen.TypeLine(name30);
  screen.Type("10\r350\r120\r120\r80\r1\rJ");
  screen.TypeLine("");  // continue prompt after his result
  screen.Type("N");     // nobody else

  DialogueSource dialogue(screen);
  EnterNewParticipants(game, screen, dialogue);

  EXPECT_TRUE(screen.AllKeysUsed());
  ASSERT_EQ(game.table.playerCount, 2);
  const PlayerRecord& player = game.table.players[2];
  EXPECT_EQ(player.name, name30.substr(0, 25));
  EXPECT_EQ(player.clubs, MakeClubs({350, 120, 120, 80, 10, 1}));
  EXPECT_EQ(player.savedSwaps, 2);  // -1 + 3
  EXPECT_EQ(player.nmrCount, 0);
  EXPECT_TRUE(player.movePresent);
  for (int slot = 1; slot <= kHistorySlots; ++slot) EXPECT_EQ(player.placeFrom[slot], 0);
  EXPECT_EQ(player.previousRankingPlace, 0);
  EXPECT_EQ(game.table.participantCount, 1);
  EXPECT_EQ(std::count(screen.promptRows.begin(), screen.promptRows.end(),
                       " Ein leerer Name ist nicht erlaubt!"),
            1);
  // When the name is asked again, the notice and what was typed behind it are gone.
  const auto notice = std::find(screen.promptRows.begin(), screen.promptRows.end(),
                                " Ein leerer Name ist nicht erlaubt!");
  ASSERT_NE(notice + 1, screen.promptRows.end());
  EXPECT_EQ(*(notice + 1), "");
  // His evaluation screen: no move question, the newcomer notice, the continue prompt.
  EXPECT_EQ(screen.Row(1).substr(0, 9 + 25 + 3), " 2.) [0] " + name30.substr(0, 25) + "  (");
  EXPECT_EQ(screen.Row(10), " Dieser Spieler ist neu in die Partie eingestiegen");
}

TEST(EnterNewParticipantsTest, NoNewcomersLeavesTheTable) {
  Game game = MakeGame();
  AddPlayer(game, "Alt", SampleClubs());
  ScreenConsole screen;
  screen.Type("N");

  DialogueSource dialogue(screen);
  EnterNewParticipants(game, screen, dialogue);

  EXPECT_EQ(game.table.playerCount, 1);
  EXPECT_TRUE(screen.AllKeysUsed());
}

// A full table is told, not asked: before any newcomer and right after the hundredth.
TEST(EnterNewParticipantsTest, FullTableAsksNoMore) {
  struct Case {
    const char* name;
    int playersBefore;
    bool entersOne;
  };
  const Case cases[] = {{"table already full", 100, false}, {"hundredth just entered", 99, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = MakeGame();
    game.state.settings.swapsPerMove = 1;
    game.state.settings.maxSavedSwaps = 4;
    for (int i = 1; i <= c.playersBefore; ++i) AddPlayer(game, "Spieler", SampleClubs());
    NoticeRecordingConsole screen;
    if (c.entersOne) {
      screen.Type("J");
      screen.TypeLine("Letzter");
      screen.Type("350\r175\r90\r45\r20\r1\rJ");
      screen.TypeLine("");  // continue prompt after his result
    }
    screen.TypeLine("");  // Return after the notice

    DialogueSource dialogue(screen);
    EnterNewParticipants(game, screen, dialogue);

    EXPECT_TRUE(screen.AllKeysUsed());
    EXPECT_EQ(game.table.playerCount, kMaxPlayers);
    ASSERT_FALSE(screen.promptRows.empty());
    EXPECT_EQ(screen.promptRows.back(), kTableFull);
    if (c.entersOne) {
      EXPECT_EQ(game.table.players[100].name, "Letzter");
    }
  }
}

// The confirmation screen shows the name as it is stored: a longer one is cut at 25 characters
// while it is typed, each character beyond them beeps.
TEST(EnterParticipantTest, TheConfirmationShowsTheNameAsStored) {
  const std::string name35 = "Mueller-Luedenscheidt, Hans-Juergen";
  ASSERT_EQ(name35.size(), 35u);
  Game game = MakeGame();
  PlayerRecord& player = game.table.players[++game.table.playerCount];
  ScreenConsole screen;
  screen.TypeLine(name35);
  screen.Type("10\r350\r120\r120\r80\r1\rJ");

  DialogueSource dialogue(screen);
  EnterParticipant(game, screen, dialogue, player, 0);

  EXPECT_EQ(player.name, name35.substr(0, 25));
  EXPECT_EQ(screen.Row(4), " Name des neuen Spielers: " + name35.substr(0, 25));
  EXPECT_EQ(screen.beeps(), 10);
}

/// Remembers each question shown on the prompt row while a key is awaited.
class QuestionRecordingConsole : public NoticeRecordingConsole {
 public:
  int ReadKey() override {
    const std::string row = Row(kPromptRow);
    if (!row.empty() && (questions.empty() || questions.back() != row)) questions.push_back(row);
    return NoticeRecordingConsole::ReadKey();
  }
  std::vector<std::string> questions;
};

// Before the question, the set as it will be held with its expected value and, when the
// evaluation scores some hole 99, which holes those are: lengths the set cannot finish, or has
// not finished when the stroke search stops at 66.0. The set is taken all the same.
TEST(EnterParticipantTest, TheEntryShowsTheSetAndTheHolesItScores99On) {
  const std::string warning = Cp437(" Achtung: nicht jede Länge zu beenden auf Bahn ");
  // 150 and ones finish the lengths of a base 150 in at most 10 strokes, those of a base 220 in
  // more than 70: the search passes 66 strokes before it reaches them.
  const std::string slowSet = Cp437(" Neue Schläger: 150 /   1 /   1 /   1 /   1 /   1 =66.0");
  struct Case {
    const char* name;
    std::vector<int> basesAt220;  // holes whose base is 220 instead of 150; none: sample bases
    const char* clubKeys;
    std::string clubLine, warningLine;
  };
  const Case cases[] = {
      {"every length finished",
       {},
       "1\r20\r45\r90\r175\r350\r",
       Cp437(" Neue Schläger: 350 / 175 /  90 /  45 /  20 /   1 =43.9"),
       ""},
      {"one hole", {7}, "1\r1\r1\r1\r1\r150\r", slowSet, warning + "7."},
      {"two holes", {2, 7}, "1\r1\r1\r150\r1\r1\r", slowSet, warning + "2 und 7."},
      {"three holes", {2, 4, 7}, "1\r1\r150\r1\r1\r1\r", slowSet, warning + "2, 4 und 7."},
      // Only multiples of 50: no length of any hole.
      {"every hole",
       {},
       "50\r100\r150\r200\r250\r300\r",
       Cp437(" Neue Schläger: 300 / 250 / 200 / 150 / 100 /  50 =66.0"),
       warning + "1, 2, 3, 4, 5, 6, 7, 8, 9 und 10."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = MakeGame();
    if (!c.basesAt220.empty()) {
      game.state.holeBases.Fill(150);
      for (int hole : c.basesAt220) game.state.holeBases[hole] = 220;
    }
    PlayerRecord& player = game.table.players[++game.table.playerCount];
    QuestionRecordingConsole screen;
    screen.TypeLine("Neu");
    screen.Type(c.clubKeys);
    screen.Type("J");

    DialogueSource dialogue(screen);
    EnterParticipant(game, screen, dialogue, player, 0);

    EXPECT_TRUE(screen.AllKeysUsed());
    EXPECT_EQ(screen.Row(4), " Name des neuen Spielers: Neu");
    EXPECT_EQ(screen.Row(12).substr(0, 17), Cp437(" Schläger Nr. 6: "));
    EXPECT_EQ(screen.Row(13), "");
    EXPECT_EQ(screen.Row(14), c.clubLine);
    EXPECT_EQ(screen.Row(15), c.warningLine);
    EXPECT_LE(screen.Row(15).size(), 80u);
    EXPECT_EQ(screen.questions,
              std::vector<std::string>{" Sind die Daten des Einsteigers so in Ordnung (J/N) ?"});
  }
}

// A name of blanks only is refused like an empty one; a name that another player has already,
// byte for byte as it is stored, is taken only when the game master says so.
TEST(EnterParticipantTest, BlankAndTakenNames) {
  const std::string taken =
      " Einen Spieler dieses Namens gibt es schon. Trotzdem aufnehmen (J/N) ?";
  const std::string name25 = "Mueller-Luedenscheidt, Ha";
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // lines and single keys (one character) in order
    std::string stored;
    int questionsAsked, emptyNotices;
  };
  const Case cases[] = {
      {"blanks only", {"   ", "", "Neu"}, "Neu", 0, 1},
      {"taken, typed anew", {"Nordwind", "N", "Neu"}, "Neu", 1, 0},
      {"taken, taken all the same", {"Nordwind", "J"}, "Nordwind", 1, 0},
      {"a newcomer of this run", {"Zweiter", "J"}, "Zweiter", 1, 0},
      {"the same after the cut", {name25 + "XXXXX", "J"}, name25, 1, 0},
      {"one blank more", {" Nordwind"}, " Nordwind", 0, 0},
      {"other case", {"nordwind"}, "nordwind", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = MakeGame();
    AddPlayer(game, "Nordwind", SampleClubs());
    AddPlayer(game, name25, SampleClubs());
    AddPlayer(game, "Zweiter", SampleClubs());  // entered earlier in this run
    PlayerRecord& player = game.table.players[++game.table.playerCount];
    QuestionRecordingConsole screen;
    for (const std::string& input : c.typed) {
      if (input.size() == 1 && (input == "J" || input == "N")) {
        screen.Type(input);
      } else {
        screen.TypeLine(input);
      }
    }
    screen.Type("350\r175\r90\r45\r20\r1\rJ");

    DialogueSource dialogue(screen);
    EnterParticipant(game, screen, dialogue, player, 0);

    EXPECT_TRUE(screen.AllKeysUsed());
    EXPECT_EQ(player.name, c.stored);
    EXPECT_EQ(std::count(screen.questions.begin(), screen.questions.end(), taken),
              c.questionsAsked);
    EXPECT_EQ(std::count(screen.promptRows.begin(), screen.promptRows.end(),
                         " Ein leerer Name ist nicht erlaubt!"),
              c.emptyNotices);
    // Asked again at the same place, the row holds the new name alone.
    EXPECT_EQ(screen.Row(4), " Name des neuen Spielers: " + c.stored);
    EXPECT_EQ(screen.Row(12), Cp437(" Schläger Nr. 6: 1"));
    EXPECT_EQ(screen.Row(kPromptRow), "");
  }
}

}  // namespace
}  // namespace wibo::testing
