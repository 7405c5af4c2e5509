// The swap dialogue of a move (the allowance, each swap, the expiry notice) and the entry of a
// whole club set in the mode without swaps.
#include "evaluation/club_swaps.h"

#include <algorithm>
#include <string>

#include "base/checked_int.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "engine/club_order.h"
#include "evaluation/dialogue_source.h"
#include "evaluation/evaluation_lines.h"
#include "evaluation/move_rules.h"

namespace wibo {
namespace {

// The old and new value are typed on the row below the club line, which stays whole; the next
// swap's club line (or the empty row above the final line) takes that row.
constexpr Cp437Literal kOldValuePrompt = " Alter Wert: "_cp437;
constexpr int kOldValueDigitsColumn = static_cast<int>(kOldValuePrompt.bytes().size());

/// The notice of swaps lost at the cap `maxSaved`: the first sentence, then the lost swaps by
/// number ("Der 5. Wechsel verfällt!", "Der 5. und 6. ...", "Der 5. bis 7. ..."), or by their
/// count where the numbers would not fit on the row.
std::string FormatExpiryLine(long long maxSaved, long long lost) {
  const std::string head =
      " Es können maximal "_cp437 + FormatInt(maxSaved) + " Wechsel angespart werden. ";
  const std::string first = FormatInt(maxSaved + 1) + ".";
  if (lost <= 1) return head + " Der " + first + " Wechsel verfällt!"_cp437;
  const std::string last = FormatInt(maxSaved + lost) + ".";
  const std::string numbered =
      head + " Der " + first + (lost == 2 ? " und " : " bis ") + last + " Wechsel verfallen!";
  if (numbered.size() <= static_cast<std::size_t>(kScreenColumns)) return numbered;
  return head + " " + FormatInt(lost) + " Wechsel verfallen!";
}

/// Swap `k` on `row`: the club line before it, then on the row below the old value (one the
/// player holds) and the new one.
void EnterSwap(GameState& state, Console& console, MoveSource& source, int playerNo,
               PlayerRecord& player, int k, int row) {
  MoveCursor(console, 0, row);
  console.Write(FormatClubLine(state, " Schlägerwerte:"_cp437, player.clubs));
  const int promptRow = row + 1;
  ShowOldValuePrompt(console, promptRow);
  const int position =
      ClubPosition(player.clubs, source.SwapOldValue(playerNo, k, player.clubs, promptRow));
  RequireMoveRule(position != 0);
  console.Write(", neuer Wert: ");
  const int newValue = source.SwapNewValue(playerNo, k);
  RequireMoveRule(IsClubValue(newValue));
  SwapClub(player.clubs, position, newValue);
}

}  // namespace

void ShowOldValuePrompt(Console& console, int row) {
  MoveCursor(console, 0, row);
  console.Write(kOldValuePrompt);
}

void ClearOldValue(Console& console, int row) {
  MoveCursor(console, kOldValueDigitsColumn, row);
  console.Write("    ");
}

bool AddsSwapsOfMove(const GameSettings& settings) {
  return !settings.autoSingleSwap && IsSwapMode(settings);
}

void SwapClubsFrom(GameState& state, Console& console, MoveSource& source, int playerNo,
                   PlayerRecord& player, bool isNmr, bool isNew, int firstRow) {
  const int allowed = SwapAllowance(state.settings, player);
  CheckedAdd(player.savedSwaps, state.settings.swapsPerMove, "savedSwaps");
  int16_t swaps = 0;
  MoveCursor(console, 0, firstRow);
  if (isNmr) {
    WriteLine(console, " Automatischer NMR-Sparzug!");
    WriteLine(console, " Die bisherigen Schlägerwerte bleiben erhalten."_cp437);
    CheckedAdd(player.nmrCount, 1, "nmrCount");
  } else if (isNew) {
    WriteLine(console, " Dieser Spieler ist neu in die Partie eingestiegen");
    WriteLine(console, " und spielt daher mit seinem angegebenen Schlägersatz."_cp437);
  } else {
    WriteLine(console,
              " Diesmal erlaubte Schlägerwechsel: 0 bis "_cp437 + FormatInt(player.savedSwaps));
    console.Write(" Wieviele Schläger sollen gewechselt werden ? "_cp437);
    const int count = source.SwapCount(playerNo, allowed);
    RequireMoveRule(count >= 0 && count <= allowed);
    swaps = static_cast<int16_t>(count);
    console.Write("\n");
  }
  CheckedAdd(player.savedSwaps, -swaps, "savedSwaps");

  if (player.savedSwaps > state.settings.maxSavedSwaps) {
    const long long lost = player.savedSwaps - state.settings.maxSavedSwaps;
    player.savedSwaps = state.settings.maxSavedSwaps;
    MoveCursor(console, 0, firstRow + 2);
    WriteLine(console, FormatExpiryLine(state.settings.maxSavedSwaps, lost));
  }

  // Swap k stands on row firstRow + 2 + k, its values on the row below, and the final line two
  // rows below the last swap. When more swaps are made than fit above the result line, the swap
  // rows are cleared and used again.
  const int firstSwapRow = firstRow + 3;
  const int swapRows = std::max(1, kSwapBlockLastRow - 2 - firstSwapRow + 1);
  for (int k = 1; k <= swaps; ++k) {
    const int slot = (k - 1) % swapRows;
    if (slot == 0 && k > 1) {
      for (int row = firstSwapRow; row <= firstSwapRow + swapRows; ++row) {
        MoveCursor(console, 0, row);
        console.Write(std::string(kScreenColumns, ' '));
      }
    }
    EnterSwap(state, console, source, playerNo, player, k, firstSwapRow + slot);
  }
  MoveCursor(console, 0, firstSwapRow + std::min<int>(swaps, swapRows) + 1);
  WriteLine(console, FormatClubLine(state, " Neue Schläger:"_cp437, player.clubs));
}

void EnterNewClubSet(GameState& state, Console& console, MoveSource& source, int playerNo,
                     PlayerRecord& player, bool isNmr) {
  // The saving move of this mode is a set typed like any other; the notice above its question
  // tells the game master so.
  if (isNmr) {
    MoveCursor(console, 0, 11);
    console.Write(" Automatischer NMR-Sparzug!");
  }
  MoveCursor(console, 0, 12);
  console.Write(" Neuer Schlägersatz: "_cp437);
  for (int i = 1; i <= kClubCount; ++i) {
    if (i > 1) console.Write(" - ");
    const int value = source.SetValue(playerNo, i, player.clubs[i]);
    RequireMoveRule(IsClubValue(value));
    player.clubs[i] = static_cast<int16_t>(value);
  }
  SortClubs(player);
  MoveCursor(console, 0, 14);
  WriteLine(console, FormatClubLine(state, " Neue Schläger:"_cp437, player.clubs));
}

}  // namespace wibo
