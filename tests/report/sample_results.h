// The sample tournaments that the tests of the reports write.
#pragma once

#include "state/game.h"

namespace wibo::testing {

/// Three participants in placing order: Falke and Komet share the first place, Orkan's move was
/// missing; a fourth player took no part. All optional columns are on.
Game SmallResultsGame();

/// Twenty-five participants, every one on a place of his own.
Game TwentyFiveParticipants();

}  // namespace wibo::testing
