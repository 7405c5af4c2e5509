// The round trips of the state files: parse, format, parse again.
#include "support/round_trip_checks.h"

#include <memory>
#include <optional>

#include "base/run_end.h"
#include "state/player_file.h"
#include "state/tournament_file.h"

namespace wibo::testing {
namespace {

// Checks that a state file survives being read and written: the bytes are parsed, the values
// formatted, that text parsed again, and the two sets of values and then the two texts compared.
// Both checks return an empty string for success and a short description of the first difference
// otherwise. Parser exceptions that mean a refusal become an empty optional in TryParse, which
// leaves the reason in a string shared by both parses of a check.
constexpr const char* kTournamentFileName = "RUNDE.TUR";
constexpr const char* kPlayerFileName = "RUNDE.SPI";

// The parse's result; empty when the parser refused the bytes, the end it took in `refusal`.
template <typename Parse>
auto TryParse(Parse parse, std::string& refusal) -> std::optional<decltype(parse())> {
  // Cleared first because a check passes the same string to both of its parses; after a success it
  // is empty.
  refusal.clear();
  try {
    return parse();
  } catch (const FatalError& error) {
    refusal = error.what();
  } catch (const OrderlyEnd& end) {
    refusal = "orderly end with exit code " + std::to_string(end.exitCode());
  }
  return std::nullopt;
}

// Gives the name of the first field that differs, or an empty string when all compared fields
// agree. A field the formatter loses can only be noticed here: both written texts would lack it
// alike, so the byte comparison would still pass. A new field of the file therefore needs a line
// of its own.
std::string CompareTournament(const TournamentValues& a, const TournamentValues& b) {
  if (a.masterName != b.masterName) return "masterName";
  if (a.tournamentNo != b.tournamentNo) return "tournamentNo";
  if (a.tournamentName != b.tournamentName) return "tournamentName";
  if (!(a.holeBases == b.holeBases)) return "holeBases";
  if (a.settings.nmrSavingMoves != b.settings.nmrSavingMoves) return "nmrSavingMoves";
  if (a.settings.maxSavedSwaps != b.settings.maxSavedSwaps) return "maxSavedSwaps";
  if (a.settings.swapsPerMove != b.settings.swapsPerMove) return "swapsPerMove";
  if (a.settings.showExpected != b.settings.showExpected) return "showExpected";
  if (a.settings.showClubValues != b.settings.showClubValues) return "showClubValues";
  if (a.settings.offerSwapSuggestion != b.settings.offerSwapSuggestion)
    return "offerSwapSuggestion";
  if (a.settings.autoSingleSwap != b.settings.autoSingleSwap) return "autoSingleSwap";
  return "";
}

std::string ComparePlayers(const PlayerTable& a, const PlayerTable& b) {
  // Compared before the records, so that the loop's bound, taken from `a`, holds for `b` too.
  if (a.playerCount != b.playerCount) return "playerCount";
  // Records count from 1; the entry at index 0 is not compared.
  for (int i = 1; i <= a.playerCount; ++i) {
    const PlayerRecord& x = a.players[i];
    const PlayerRecord& y = b.players[i];
    const std::string who = "player " + std::to_string(i) + ": ";
    if (x.name != y.name) return who + "name";
    if (!(x.clubs == y.clubs)) return who + "clubs";
    if (x.savedSwaps != y.savedSwaps) return who + "savedSwaps";
    if (x.nmrCount != y.nmrCount) return who + "nmrCount";
    if (!(x.placeFrom == y.placeFrom)) return who + "placeFrom";
    if (!(x.placeTo == y.placeTo)) return who + "placeTo";
    if (x.previousRankingPlace != y.previousRankingPlace) return who + "previousRankingPlace";
  }
  return "";
}

}  // namespace

std::string CheckTournamentRoundTrip(std::string_view contents) {
  std::string refusal;
  const auto first =
      TryParse([&] { return ParseTournamentFile(contents, kTournamentFileName); }, refusal);
  // Refused input passes, since there are no values to write; this lets a fuzzer hand in arbitrary
  // bytes.
  if (!first) return "";
  const std::string written = FormatTournamentFile(*first);
  const auto second =
      TryParse([&] { return ParseTournamentFile(written, kTournamentFileName); }, refusal);
  if (!second) return "the written file is refused: " + refusal;
  if (const std::string field = CompareTournament(*first, *second); !field.empty()) {
    return "read back with another " + field;
  }
  // Equal values must also give equal bytes, which catches a difference in something the field
  // comparison does not look at.
  if (FormatTournamentFile(*second) != written) return "written again with other bytes";
  return "";
}

std::string CheckPlayerRoundTrip(std::string_view contents) {
  std::string refusal;
  // The tables are large; they live on the heap so that deep fuzzing stacks stay small.
  const auto parse = [&](std::string_view bytes) {
    // The result is an optional holding a pointer, hence the double dereference below: one for the
    // optional, one for the table.
    return TryParse(
        [&] { return std::make_unique<PlayerTable>(ParsePlayerFile(bytes, kPlayerFileName)); },
        refusal);
  };
  const auto first = parse(contents);
  if (!first) return "";
  const std::string written = FormatPlayerFile(**first);
  const auto second = parse(written);
  if (!second) return "the written file is refused: " + refusal;
  if (const std::string field = ComparePlayers(**first, **second); !field.empty()) {
    // For example, a second record whose clubs changed gives "read back with another player 2:
    // clubs".
    return "read back with another " + field;
  }
  if (FormatPlayerFile(**second) != written) return "written again with other bytes";
  return "";
}

}  // namespace wibo::testing
