// What makes a move valid, for the dialogue and the moves file's check alike.
#include "evaluation/move_rules.h"

#include "base/run_end.h"
#include "engine/club_order.h"

namespace wibo {

bool IsClubValue(int value) { return value >= kMinClubValue && value <= kMaxClubValue; }

int ClubPosition(const Clubs& clubs, int value) {
  int found = 0;
  for (int i = 1; i <= kClubCount; ++i) {
    if (clubs[i] == value) found = i;
  }
  return found;
}

void RequireMoveRule(bool kept) {
  if (kept) return;
  throw FatalError(
      "Fataler Fehler: Ein Zug verletzt die Regeln, die bei seiner Eingabe gelten. Es wurde "
      "nichts gespeichert.");
}

void SwapClub(Clubs& clubs, int position, int newValue) {
  PlayerRecord holder;
  holder.clubs = clubs;
  holder.clubs[position] = static_cast<int16_t>(newValue);
  SortClubs(holder);
  clubs = holder.clubs;
}

}  // namespace wibo
