// The moves file as a source of moves: it answers by what is asked, reads no key, shows its
// answers as typed and pauses briefly per screen where a game master watches.
#include "evaluation/moves_file_source.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/console_dialogs.h"
#include "base/run_end.h"
#include "evaluation/dialogue_source.h"
#include "evaluation/evaluation_driver.h"
#include "evaluation/evaluation_test_support.h"

namespace wibo::testing {
namespace {

/// Three players (one moves, one makes an NMR saving move, one is excluded after his NMR) and a
/// newcomer, in the game mode with swaps or the one without.
struct Round {
  Game game;
  CheckedMoves moves;
  /// What the game master types for the same moves at the dialogue: each player's keys, then
  /// the newcomers'.
  std::vector<std::string> playerKeys;
  std::string newcomerKeys;
  /// The keys in order, with `beforeEachMove` typed before each player's.
  std::string Keys(const std::string& beforeEachMove = "") const {
    std::string keys;
    for (const std::string& player : playerKeys) keys += beforeEachMove + player;
    return keys + newcomerKeys;
  }
};

Round MakeRound(bool setMode) {
  Round round{MakeGame(), {}, {}, ""};
  GameSettings& settings = round.game.state.settings;
  settings.swapsPerMove = static_cast<int16_t>(setMode ? 0 : 1);
  settings.maxSavedSwaps = 3;
  settings.nmrSavingMoves = 1;
  AddPlayer(round.game, "Anna", SampleClubs(), 1, 0);
  AddPlayer(round.game, "Bernd", MakeClubs({300, 200, 120, 60, 30, 5}), 0, 0);
  AddPlayer(round.game, "Carla", SampleClubs(), 0, 1);

  PlayerMove anna;
  anna.present = true;
  if (setMode) {
    anna.set = {340, 170, 95, 50, 25, 2};
    // The saving move of this mode is typed as the set he holds.
    round.playerKeys = {"J340\r170\r95\r50\r25\r2\rJ", "N300\r200\r120\r60\r30\r5\rJ"};
  } else {
    // The second swap gives up the club the first has just made.
    anna.swaps = {{90, 100}, {100, 120}};
    round.playerKeys = {"J2\r90\r100\r100\r120\rJ", "NJ"};
  }
  round.playerKeys.push_back("NJ");
  round.moves.players = {anna, PlayerMove{}, PlayerMove{}};
  round.moves.newcomers = {{"Neuling", {300, 200, 150, 100, 50, 10}}};
  round.newcomerKeys = "JNeuling\r300\r200\r150\r100\r50\r10\rJ\rN";
  return round;
}

/// The dialogue with one more question before each player's move, as a later version of the
/// program might ask it.
class DialogueWithExtraQuestion : public DialogueSource {
 public:
  using DialogueSource::DialogueSource;
  bool MovePresent(int playerNo) override {
    AskYesNo(console(), " Kam der Zug per Post");
    return DialogueSource::MovePresent(playerNo);
  }
};

/// A screen that keeps everything done to it, the bytes written and where, in order.
class RecordingScreen : public ScreenConsole {
 public:
  void Write(Cp437View text) override {
    record += text.bytes();
    ScreenConsole::Write(text);
  }
  void SetCursor(int column, int row) override {
    record += "<" + std::to_string(column) + "," + std::to_string(row) + ">";
    ScreenConsole::SetCursor(column, row);
  }
  void Clear() override {
    record += "<clear>";
    ScreenConsole::Clear();
  }
  using ScreenConsole::ReadLine;
  std::string ReadLine(std::size_t maxLength) override {
    std::string line = ScreenConsole::ReadLine(maxLength);
    record += "\n";  // the line end, echoed by the console itself
    return line;
  }
  std::string record;
};

void ExpectSameResults(const Game& typed, const Game& filed) {
  ASSERT_EQ(filed.table.playerCount, typed.table.playerCount);
  EXPECT_EQ(filed.table.participantCount, typed.table.participantCount);
  for (int i = 1; i <= typed.table.playerCount; ++i) {
    const PlayerRecord& a = typed.table.players[i];
    const PlayerRecord& b = filed.table.players[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.clubs, a.clubs);
    EXPECT_EQ(b.savedSwaps, a.savedSwaps);
    EXPECT_EQ(b.nmrCount, a.nmrCount);
    EXPECT_EQ(b.holeStrokes, a.holeStrokes);
    EXPECT_EQ(b.expectedValue, a.expectedValue);
  }
}

// The file's moves give the evaluation of the same moves typed, with every screen the same byte
// for byte, and no key is read: the console of the file's run has none to give.
TEST(MovesFileSourceTest, EvaluatesAsTheDialogueTypedWithoutReadingAKey) {
  for (const bool setMode : {false, true}) {
    SCOPED_TRACE(setMode ? "set mode" : "swap mode");
    ZeroRandom random;
    Round typed = MakeRound(setMode);
    RecordingScreen typedScreen;
    typedScreen.Type(typed.Keys());
    DialogueSource dialogue(typedScreen);
    EvaluateTournament(typed.game, typedScreen, dialogue, random, typed.game.state.holeLengths);
    ASSERT_TRUE(typedScreen.AllKeysUsed());

    Round filed = MakeRound(setMode);
    RecordingScreen fileScreen;
    DialogueSource open(fileScreen);
    MovesFileSource source(filed.moves, AnswerEcho(fileScreen), open);
    EvaluateTournament(filed.game, fileScreen, source, random, filed.game.state.holeLengths);

    ExpectSameResults(typed.game, filed.game);
    EXPECT_EQ(filed.game.table.players[1].clubs[1], setMode ? 340 : 350);
    EXPECT_EQ(fileScreen.record, typedScreen.record);
    EXPECT_EQ(fileScreen.beeps(), 0);
  }
}

// Once the moves were keys replayed into the dialogue: a new question took an answer meant for
// the next one. The file's source is asked by meaning, so a question more in the dialogue
// changes nothing of its run, and the keys a game master would type stay unread.
TEST(MovesFileSourceTest, AQuestionAddedToTheDialogueShiftsNoAnswerOfTheFile) {
  for (const bool setMode : {false, true}) {
    SCOPED_TRACE(setMode ? "set mode" : "swap mode");
    ZeroRandom random;
    Round typed = MakeRound(setMode);
    ScreenConsole typedScreen;
    const std::string keys = typed.Keys("J");  // the extra question's answer
    typedScreen.Type(keys);
    DialogueWithExtraQuestion extended(typedScreen);
    EvaluateTournament(typed.game, typedScreen, extended, random, typed.game.state.holeLengths);
    ASSERT_TRUE(typedScreen.AllKeysUsed());

    Round filed = MakeRound(setMode);
    ScreenConsole fileScreen;
    fileScreen.Type(keys);
    DialogueWithExtraQuestion open(fileScreen);
    MovesFileSource source(filed.moves, AnswerEcho(fileScreen), open);
    EvaluateTournament(filed.game, fileScreen, source, random, filed.game.state.holeLengths);

    ExpectSameResults(typed.game, filed.game);
    EXPECT_EQ(fileScreen.KeysLeft(), keys.size());
  }
}

// Moves that the check would refuse, handed over all the same: the evaluation holds every answer
// to the rules the dialogue enforces as it is typed, and ends the run instead of applying it.
TEST(MovesFileSourceTest, AMoveThatBreaksARuleEndsTheRunUnapplied) {
  const struct {
    const char* name;
    bool setMode;
    std::vector<std::pair<int, int>> swaps;
    std::vector<int> set;
  } cases[] = {
      {"a club he does not hold", false, {{91, 100}}, {}},
      {"more swaps than allowed", false, {{90, 100}, {100, 110}, {110, 120}}, {}},
      {"a new value beyond the clubs'", false, {{90, 351}}, {}},
      {"a set value beyond the clubs'", true, {}, {350, 175, 90, 45, 20, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Round round = MakeRound(c.setMode);
    round.moves.players[0].swaps = c.swaps;
    round.moves.players[0].set = c.set;
    ScreenConsole screen;
    DialogueSource open(screen);
    MovesFileSource source(round.moves, AnswerEcho(screen), open);
    EXPECT_THROW(EvaluatePlayer(round.game, screen, source, round.game.table.players[1], 1, false),
                 FatalError);
  }
}

// The file's texts are shown as if typed; what it leaves open is asked at the dialogue.
TEST(MovesFileSourceTest, TextsComeAsTypedAndWhatTheFileLeavesOpenIsAsked) {
  ScreenConsole screen;
  screen.TypeLine("Herbstpokal");
  DialogueSource open(screen);
  CheckedMoves moves;
  moves.deadline = "1.7.2027";
  MovesFileSource source(moves, AnswerEcho(screen), open);
  screen.Write(" ZAT: ");
  EXPECT_EQ(source.Deadline(), "1.7.2027");
  EXPECT_EQ(screen.Row(0), " ZAT: 1.7.2027");
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(source.NextTournamentName(), "Herbstpokal");
  EXPECT_TRUE(screen.AllKeysUsed());
  EXPECT_EQ(screen.pauses(), 0);
}

TEST(MovesFileSourceTest, EachScreenPausesBrieflyAndAllOfThemTwoSecondsAtMost) {
  using std::chrono::milliseconds;
  const struct {
    int players, newcomers;
    milliseconds each;
  } cases[] = {{1, 0, milliseconds(150)},
               {12, 1, milliseconds(150)},
               {14, 2, milliseconds(125)},
               {100, 0, milliseconds(20)}};
  for (const bool atTerminal : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.players) +
                   " players, at a terminal: " + std::to_string(atTerminal));
      ScreenConsole screen;
      screen.typedAtTerminal = atTerminal;
      DialogueSource open(screen);
      CheckedMoves moves;
      moves.players.resize(static_cast<std::size_t>(c.players));
      moves.newcomers.resize(static_cast<std::size_t>(c.newcomers));
      MovesFileSource source(moves, AnswerEcho(screen), open);
      for (int i = 1; i <= c.players; ++i) EXPECT_TRUE(source.Accepted(i));
      for (int k = 0; k < c.newcomers; ++k) source.NewcomerShown(k);
      const int screens = c.players + c.newcomers;
      EXPECT_EQ(screen.pauses(), atTerminal ? screens : 0);
      EXPECT_EQ(screen.paused(), atTerminal ? c.each * screens : milliseconds(0));
      EXPECT_LE(screen.paused(), kAnsweredScreensPause);
    }
  }
}

}  // namespace
}  // namespace wibo::testing
