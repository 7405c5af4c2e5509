// The swap suggestion: the best change, its progress display on a screen and in a log.
#include "evaluation/swap_suggestion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/cp437.h"
#include "support/cp437_of.h"
#include "support/screen_console.h"

namespace wibo {
namespace {

using ::wibo::testing::ScreenConsole;
using Six = std::array<int16_t, 6>;

// Counted from 0, while the game's holes count from 1, hence the h - 1 where they are copied.
constexpr std::array<int16_t, 10> kSampleBases = {150, 175, 200, 225, 250, 275, 300, 325, 350, 200};

// Gives each test a fresh game with the sample bases, and converts between plain arrays counted
// from 0 and the records' clubs counted from 1.
class SwapSuggestionTest : public ::testing::Test {
 protected:
  // The bases are written after InitGameState, so that nothing it sets can replace them.
  SwapSuggestionTest() {
    InitGameState(game_);
    for (int h = 1; h <= 10; ++h) state().holeBases[h] = kSampleBases[h - 1];
  }
  GameState& state() { return game_.state; }
  // Sets the clubs alone; the order is taken as given, so callers list them from longest to
  // shortest.
  static PlayerRecord PlayerWith(const Six& clubs) {
    PlayerRecord player;
    for (int i = 1; i <= 6; ++i) player.clubs[i] = clubs[i - 1];
    return player;
  }
  static Six ClubsOf(const PlayerRecord& player) {
    Six clubs;
    for (int i = 1; i <= 6; ++i) clubs[i - 1] = player.clubs[i];
    return clubs;
  }
  // The 70 marks of club position i's progress row.
  static std::string Marks(const ScreenConsole& screen, int position) {
    // Position 1 has its marks on row 4 and position 6 on row 9. The label " Nr. 1: " fills
    // columns 0 to 7, so the marks start at column 8. Each mark stands for five candidate values:
    // 70 of them reach 350.
    return screen.At(8, position + 3, 70);
  }

  Game game_;
};

// Each set is searched twice, with and without applying the change. The result line must be the
// same both times; only the player's clubs may differ.
TEST_F(SwapSuggestionTest, SuggestsTheBestSingleChange) {
  struct Case {
    const char* name;
    Six clubs;
    std::string current;  // After "   bisher: "; empty: not checked.
    std::string finalLine;
    Six applied;
  };
  // The second set starts at the ceiling of 66.000, so a change that brings it below counts as an
  // improvement. In the third, 203 replaces the 20 in fifth place but becomes the longest club, so
  // the applied set must be sorted anew and not just overwritten in place.
  const Case cases[] = {
      {"sample set",
       {350, 175, 90, 45, 20, 1},
       " 43.927",
       " Wechsel-Vorschlag: 90 --> 103   (neuer EW:    35.755)",
       {350, 175, 103, 45, 20, 1}},
      {"current set fails",
       {300, 120, 80, 40, 20, 1},
       " 66.000",
       " Wechsel-Vorschlag: 40 --> 76   (neuer EW:    39.574)",
       {300, 120, 80, 76, 20, 1}},
      {"applied set is sorted",
       {175, 152, 103, 76, 20, 1},
       "",
       " Wechsel-Vorschlag: 20 --> 203   (neuer EW:    25.409)",
       {203, 175, 152, 103, 76, 1}},
  };
  for (const Case& c : cases) {
    for (const bool apply : {false, true}) {
      ScreenConsole screen;
      PlayerRecord player = PlayerWith(c.clubs);
      SuggestSwap(state(), screen, player, apply);
      if (!c.current.empty()) {
        // Column 51 follows the 50 columns up to "bisher:" and one blank. The count holds because
        // the umlaut is a single byte in CP437.
        EXPECT_EQ(screen.At(51, 3, 7), c.current) << c.name;
      }
      EXPECT_EQ(screen.Row(10), c.finalLine) << c.name;
      EXPECT_EQ(ClubsOf(player), apply ? c.applied : c.clubs) << c.name << " apply " << apply;
    }
  }
}

TEST_F(SwapSuggestionTest, ProgressDisplayOfTheSampleSet) {
  ScreenConsole screen;
  PlayerRecord player = PlayerWith({350, 175, 90, 45, 20, 1});
  SuggestSwap(state(), screen, player, false);
  EXPECT_EQ(screen.At(0, 3, 70),
            Cp437(" Suche nach einem guten Schlägerwechsel:   bisher:  43.927, nun:      "));
  // The last "*" refreshed the running best once the final improvement was made.
  EXPECT_EQ(screen.At(70, 3, 7), " 35.755");
  // The running best takes seven columns from column 70, so the row ends after 77.
  EXPECT_EQ(screen.Row(3).size(), 77u);
  for (int position = 1; position <= 6; ++position) {
    const std::string marks = Marks(screen, position);
    EXPECT_EQ(screen.At(0, position + 3, 8), " Nr. " + std::to_string(position) + ": ")
        << "position " << position;
    EXPECT_EQ(marks.find_first_not_of(".*"), std::string::npos) << "position " << position;
    EXPECT_EQ(screen.Row(position + 3).size(), 78u) << "position " << position;
  }
  // Position 3 improves up to candidate 103: the mark for 105 (column 28) is the row's last "*".
  const std::string row3 = Marks(screen, 3);
  EXPECT_EQ(row3.find_last_of('*'), 105u / 5 - 1);
  // The marks from 110 to 350 are (350 - 110) / 5 + 1 = 49 dots: no longer club in this place
  // beats 103.
  EXPECT_EQ(row3.substr(21), std::string(49, '.'));
  // The best value is carried from one position to the next. These rows must beat the 35.755 found
  // at position 3, not the 43.927 of the current set, and none does.
  for (int position : {4, 5, 6}) {
    EXPECT_EQ(Marks(screen, position), std::string(70, '.')) << "position " << position;
  }
  // The result stands on row 10, and the cursor waits on the empty row below it, where the swap
  // dialogue goes on.
  EXPECT_EQ(screen.CursorRow(), 11);
  EXPECT_EQ(screen.Row(11), "");
}

// For a set that no single change improves, applying must do nothing: no value follows "nun:",
// every mark is a dot and the clubs stay.
TEST_F(SwapSuggestionTest, NoImprovementLeavesEverySetAsItWas) {
  const Six clubs = {278, 203, 177, 152, 53, 1};
  for (const bool apply : {false, true}) {
    ScreenConsole screen;
    PlayerRecord player = PlayerWith(clubs);
    SuggestSwap(state(), screen, player, apply);
    EXPECT_EQ(screen.Row(3),
              Cp437(" Suche nach einem guten Schlägerwechsel:   bisher:  23.163, nun:"));
    for (int position = 1; position <= 6; ++position) {
      EXPECT_EQ(Marks(screen, position), std::string(70, '.')) << "position " << position;
    }
    EXPECT_EQ(screen.Row(10),
              Cp437(" Der Schlägersatz kann mit einem Wechsel nicht verbessert werden!"));
    EXPECT_EQ(ClubsOf(player), clubs) << "apply " << apply;
  }
}

// Written as a log, the search is one line: the heading ended by the best value, or by nothing
// when no change is better. The result line follows it.
TEST_F(SwapSuggestionTest, ALogGetsOneLineOfProgress) {
  struct Case {
    Six clubs;
    std::string heading;
    std::string finalLine;
  };
  const Case cases[] = {
      {{350, 175, 90, 45, 20, 1},
       " Suche nach einem guten Schlägerwechsel:   bisher:  43.927, nun:  35.755",
       " Wechsel-Vorschlag: 90 --> 103   (neuer EW:    35.755)"},
      {{278, 203, 177, 152, 53, 1},
       " Suche nach einem guten Schlägerwechsel:   bisher:  23.163, nun:",
       " Der Schlägersatz kann mit einem Wechsel nicht verbessert werden!"},
  };
  for (const Case& c : cases) {
    ScreenConsole screen;
    // Has to come before the search, which then leaves out the rows of marks.
    screen.WriteAsLog();
    PlayerRecord player = PlayerWith(c.clubs);
    SuggestSwap(state(), screen, player, true);
    // Nothing else is on the screen: no row of marks, no " Nr. " rows.
    EXPECT_EQ(screen.Text(), "\n\n\n" + Cp437(c.heading) + "\n" + Cp437(c.finalLine));
    // Heading on row 3, result on row 4, cursor on row 5. On a screen the six rows of marks push
    // the result down to row 10.
    EXPECT_EQ(screen.CursorRow(), 5);
  }
}

}  // namespace
}  // namespace wibo
