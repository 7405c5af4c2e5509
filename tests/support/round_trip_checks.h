// The round-trip checks of the state files, shared by the tests and the fuzzers.
#pragma once

#include <string>
#include <string_view>

namespace wibo::testing {

/// Parses `contents` as a tournament file, formats the values it gives and parses that again.
/// Empty when the first parse already refused the bytes (a fatal error or an orderly end), or when
/// the second parse gives the same values and they format to the same bytes again; otherwise the
/// first difference in a few words. Any other exception escapes.
std::string CheckTournamentRoundTrip(std::string_view contents);

/// The same for the player file: the count and every record's name, clubs, saved swaps, NMRs and
/// places.
std::string CheckPlayerRoundTrip(std::string_view contents);

}  // namespace wibo::testing
