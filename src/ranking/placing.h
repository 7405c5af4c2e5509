// The order of a tournament's participants and their places, shared places included.
#pragma once

#include "state/game.h"

namespace wibo {

/// Exchanges two whole records (1-based positions).
void ExchangeRecords(PlayerTable& table, int a, int b);

/// The table's one selection sort, lowest expectedValue first; numbers expectedRank.
void SortByExpectedValue(PlayerTable& table);
/// The same selection sort, lowest totalStrokes first.
void SortByTotalStrokes(PlayerTable& table);
/// Slot 10 of placeFrom / placeTo of records 1..participantCount; equal totals share a place.
void AssignPlaces(PlayerTable& table);

}  // namespace wibo
