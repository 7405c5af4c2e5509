// The swap suggestion on the screen: the search's progress display and the best change named.
#include "evaluation/swap_suggestion.h"

#include <string>

#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "engine/club_order.h"
#include "engine/expected_value_text.h"
#include "engine/swap_search.h"

namespace wibo {
namespace {

constexpr int kHeadingRow = 3;
constexpr int kBestValueColumn = 70;

/// The progress display: the heading and the running best value on row 3, one row of 70 marks
/// per club position below it. On a screen written as a log the marks would take a line each:
/// there the heading is one line, ended by the best value once the search is over (Finish).
class ProgressDisplay : public SwapSearchObserver {
 public:
  explicit ProgressDisplay(Console& console)
      : console_(console), drawsMarks_(console.ShowsProgress()) {}

  void SearchStarted() override {
    MoveCursor(console_, 0, kHeadingRow);
    console_.Write(" Suche nach einem guten Schlägerwechsel:"_cp437);
  }
  void CurrentEvaluated(int32_t value) override {
    console_.Write("   bisher: " + FormatExpected(value, 7, 3) + ", nun: ");
  }
  void PositionStarted(int position) override {
    if (!drawsMarks_) return;
    MoveCursor(console_, 0, position + kHeadingRow);
    console_.Write(" Nr. " + FormatInt(position) + ": ");
  }
  void Mark(int position, int value, bool improved, int32_t best) override {
    if (!drawsMarks_) return;
    MoveCursor(console_, value / 5 + 7, position + kHeadingRow);
    if (improved) {
      console_.Write("*");
      MoveCursor(console_, kBestValueColumn, kHeadingRow);
      console_.Write(FormatExpected(best, 7, 3));
    } else {
      console_.Write(".");
    }
  }
  void PositionEnded(int /*position*/) override {
    if (drawsMarks_) console_.Write("\n");
  }
  /// Ends the heading line of a log with the best value, when one was found.
  void Finish(const SwapSearchResult& result) {
    if (drawsMarks_) return;
    if (result.changedPosition != 0) console_.Write(FormatExpected(result.bestValue, 7, 3));
    console_.Write("\n");
  }

 private:
  Console& console_;
  bool drawsMarks_;
};

}  // namespace

void SuggestSwap(const GameState& state, Console& console, PlayerRecord& player, bool apply) {
  ProgressDisplay display(console);
  const SwapSearchResult result = SearchBestSwap(state, player.clubs, &display);
  display.Finish(result);
  const int changed = result.changedPosition;
  if (changed == 0) {
    WriteLine(console, " Der Schlägersatz kann mit einem Wechsel nicht verbessert werden!"_cp437);
  } else {
    WriteLine(console, " Wechsel-Vorschlag: " + FormatInt(player.clubs[changed]) + " --> " +
                           FormatInt(result.bestSet[changed]) +
                           "   (neuer EW: " + FormatExpected(result.bestValue, 9, 3) + ")");
  }
  if (apply) {
    player.clubs = result.bestSet;
    SortClubs(player);
  }
}

}  // namespace wibo
