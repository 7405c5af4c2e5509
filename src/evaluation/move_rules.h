// What makes a move valid: checked alike by the dialogue as it is typed and by the moves file's
// check.
#pragma once

#include "state/game.h"

namespace wibo {

/// Whether `value` can be a club's: kMinClubValue to kMaxClubValue.
bool IsClubValue(int value);

/// The position of the last club of `clubs` with `value`, 0 when there is none: a swap may only
/// give up a club the player holds.
int ClubPosition(const Clubs& clubs, int value);

/// An answer of a move source that breaks one of these rules (the dialogue refuses it as it is
/// typed, the moves file's check before the run) is a fault of the program: the run ends with a
/// fatal error before anything is saved.
void RequireMoveRule(bool kept);

/// The swap of the club at `position` for one of `newValue`; the set is sorted again.
void SwapClub(Clubs& clubs, int position, int newValue);

}  // namespace wibo
