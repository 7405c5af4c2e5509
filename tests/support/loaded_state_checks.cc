// The checks that a state file's parser gives only values the program can use.
#include "support/loaded_state_checks.h"

#include <algorithm>
#include <memory>

#include "base/run_end.h"
#include "state/hole_dice.h"
#include "state/player_file.h"
#include "state/tournament_file.h"

namespace wibo::testing {
namespace {

constexpr const char* kTournamentFileName = "PRUEFUNG.TUR";
constexpr const char* kPlayerFileName = "PRUEFUNG.SPI";

std::string Slot(int player, int slot) {
  return "player " + std::to_string(player) + " slot " + std::to_string(slot);
}

// Runs one parser and sorts its end into the three outcomes.
template <typename Parse>
ParseOutcome RunParser(Parse parse, const std::string& fileName, std::string& problem) {
  problem.clear();
  try {
    parse();
  } catch (const FatalError& error) {
    // A fatal read error must tell the game master which file to mend.
    if (std::string_view(error.what()).find(fileName) == std::string_view::npos) {
      problem = "fatal error without the file name: " + std::string(error.what());
    }
    return ParseOutcome::kFatalError;
  } catch (const OrderlyEnd& end) {
    // A bad switch line (SwitchLineError): the loader tells the game master and ends the run.
    if (end.exitCode() != 0)
      problem = "orderly end with exit code " + std::to_string(end.exitCode());
    return ParseOutcome::kOrderlyEnd;
  }
  return ParseOutcome::kLoaded;
}

// The reports and the screen would pass it on to the terminal or the browser.
bool HasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace

std::string CheckLoadedTournament(const GameState& state) {
  // Every length a roll of the hole's dice can give must lie in the stroke table.
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const HoleDice dice = HoleDiceOf(hole);
    const int base = state.holeBases[hole];
    if (base + dice.SmallestRoll() < 1 || base + dice.LargestRoll() > kMaxDistance) {
      return "hole " + std::to_string(hole) + " base " + std::to_string(base) +
             " gives lengths outside 1..359";
    }
    if (state.holeLengths[hole] != base) {
      return "hole " + std::to_string(hole) + " length does not start at its base";
    }
  }
  if (state.settings.maxSavedSwaps < 0) return "negative maxSavedSwaps";
  if (state.tournamentNo == 32767) return "tournamentNo cannot be raised";
  if (HasControl(state.masterName)) return "control character in masterName";
  if (HasControl(state.tournamentName)) return "control character in tournamentName";
  if (state.masterName.size() > kMaxTextLength) return "masterName longer than 255";
  if (state.tournamentName.size() > kMaxTextLength) return "tournamentName longer than 255";
  return "";
}

std::string CheckLoadedPlayers(const PlayerTable& table) {
  if (table.playerCount < 0 || table.playerCount > kMaxPlayers) {
    return "playerCount " + std::to_string(table.playerCount) + " outside 0..100";
  }
  for (int i = 1; i <= table.playerCount; ++i) {
    const PlayerRecord& player = table.players[i];
    const std::string who = "player " + std::to_string(i);
    if (player.name.size() > kMaxPlayerNameLength) return who + ": name longer than 25";
    if (HasControl(player.name)) return who + ": control character in the name";
    for (int club = 1; club <= kClubCount; ++club) {
      if (player.clubs[club] < kMinClubValue || player.clubs[club] > kMaxClubValue) {
        return who + ": club " + std::to_string(player.clubs[club]) + " outside 1..350";
      }
    }
    if (player.savedSwaps < -1) return who + ": savedSwaps below -1";
    if (player.nmrCount < 0 || player.nmrCount > 9) return who + ": nmrCount outside 0..9";
    for (int slot = 1; slot <= kHistorySlots; ++slot) {
      const int from = player.placeFrom[slot];
      const int to = player.placeTo[slot];
      if (from < 0 || to > kMaxPlayers) return Slot(i, slot) + ": place outside 0..100";
      if ((from == 0) != (to == 0) || from > to) return Slot(i, slot) + ": places inconsistent";
    }
    if (player.previousRankingPlace != i) return who + ": previousRankingPlace is not its position";
  }
  return "";
}

ParseOutcome ParseTournamentForCheck(std::string_view contents, std::string& problem) {
  GameState state;
  const ParseOutcome outcome = RunParser(
      [&] { ApplyTournamentValues(ParseTournamentFile(contents, kTournamentFileName), state); },
      kTournamentFileName, problem);
  if (outcome == ParseOutcome::kLoaded) problem = CheckLoadedTournament(state);
  return outcome;
}

ParseOutcome ParsePlayersForCheck(std::string_view contents, std::string& problem) {
  // The table is large; it lives on the heap so that deep fuzzing stacks stay small.
  auto table = std::make_unique<PlayerTable>();
  const ParseOutcome outcome = RunParser(
      [&] { *table = ParsePlayerFile(contents, kPlayerFileName); }, kPlayerFileName, problem);
  if (outcome == ParseOutcome::kLoaded) problem = CheckLoadedPlayers(*table);
  return outcome;
}

}  // namespace wibo::testing
