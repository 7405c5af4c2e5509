// The game in memory: its players, its settings, the tournament and its constants.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/one_based_array.h"
#include "base/real.h"
#include "state/address_book.h"

namespace wibo {

constexpr int kMaxPlayers = 100;
constexpr int kClubCount = 6;
constexpr int kHoleCount = 10;
constexpr int kHistorySlots = 10;
/// The range of a hole's base length, of which the next tournament's bases are drawn.
constexpr int kLowestBase = 150;
constexpr int kHighestBase = 350;
/// The largest hole length: the highest base plus the largest roll 9 of hole 10.
constexpr int kMaxDistance = kHighestBase + 9;
/// The range of a club's value.
constexpr int kMinClubValue = 1;
constexpr int kMaxClubValue = 350;
/// A player with this many NMRs in a row leaves the game.
constexpr int kDropoutNmrCount = 10;
/// The most NMRs in a row of a player still in the game.
constexpr int kMaxNmrCount = kDropoutNmrCount - 1;
/// The strokes of a distance the clubs do not reach: the stroke table's mark and the score of a
/// hole of such a length.
constexpr int16_t kNotReached = 99;
/// Longest free text of a state field (names, deadline).
constexpr std::size_t kMaxTextLength = 255;
constexpr std::size_t kMaxPlayerNameLength = 25;
/// The deadline is kept as this and the answer to the deadline question.
inline constexpr std::string_view kDeadlinePrefix = "ZAT: ";
/// The longest answer to the deadline question: with its prefix it fills a text field.
constexpr std::size_t kMaxDeadlineLength = kMaxTextLength - kDeadlinePrefix.size();
/// totalStrokes of a player without a result: sorts him behind every participant.
constexpr int16_t kNoResultStrokes = 32767;

using Clubs = OneBasedArray<int16_t, kClubCount>;
using PlaceHistory = OneBasedArray<int16_t, kHistorySlots>;
using HoleBases = OneBasedArray<int16_t, kHoleCount>;
using HoleValues = OneBasedArray<int16_t, kHoleCount>;
using StrokeTable = OneBasedArray<int16_t, kMaxDistance>;
using RankingWeights = OneBasedArray<Real, kHistorySlots>;

/// One player. Text fields hold CP437 bytes.
struct PlayerRecord {
  std::string name;          ///< At most 25 characters.
  Clubs clubs;               ///< Descending order once changed by the program.
  int16_t savedSwaps = 0;    ///< -1 for a player entered in this run.
  int16_t nmrCount = 0;      ///< NMRs in a row.
  bool movePresent = false;  ///< A move was entered for this tournament.
  PlaceHistory placeFrom;    ///< Slot 10 is the newest; 0 = took no part.
  PlaceHistory placeTo;
  Real rankingPoints = 0;          ///< After this tournament, x 10000.
  Real previousRankingPoints = 0;  ///< Before this tournament, x 10000.
  int16_t rankingPlace = 0;
  int16_t previousRankingPlace = 0;  ///< Position in the loaded player file; 0 for a newcomer.
  HoleValues holeStrokes;
  int16_t totalStrokes = 0;
  int16_t tournamentPoints = 0;  ///< This tournament's points x 10000, rounded.
  int32_t expectedValue = 0;     ///< Expected total strokes x 2160.
  int16_t expectedRank = 0;
};

struct PlayerTable {
  OneBasedArray<PlayerRecord, kMaxPlayers> players;
  int16_t playerCount = 0;
  int16_t participantCount = 0;
};

/// The game's settings: lines 14 to 20 of the tournament file, which the game master changes.
struct GameSettings {
  int16_t nmrSavingMoves = 0;
  int16_t maxSavedSwaps = 0;
  int16_t swapsPerMove = 0;
  bool showExpected = false;
  bool showClubValues = false;
  bool offerSwapSuggestion = false;
  /// Every player gets the best single swap without questions; no newcomers, no names.
  bool autoSingleSwap = false;

  bool operator==(const GameSettings&) const = default;
};

/// Swap mode: a move changes single clubs, and every move adds swapsPerMove to a player's saved
/// swaps; otherwise every move is a whole new set.
constexpr bool IsSwapMode(int swapsPerMove) { return swapsPerMove > 0; }
constexpr bool IsSwapMode(const GameSettings& settings) {
  return IsSwapMode(settings.swapsPerMove);
}

/// The number of swaps a player may make with this move in swap mode: his saved ones and those
/// of the move; never fewer than none, so that a hand-edited negative allowance leaves a bound
/// a count can meet.
constexpr int SwapAllowance(const GameSettings& settings, const PlayerRecord& player) {
  return std::max(0, player.savedSwaps + settings.swapsPerMove);
}

/// The values a number setting may take: any 16-bit number, but no negative count of the swaps
/// that may be saved.
struct SettingBounds {
  int minimum;
  int maximum;
};
constexpr SettingBounds BoundsOf(int16_t GameSettings::*field) {
  constexpr int kMax = std::numeric_limits<int16_t>::max();
  if (field == &GameSettings::maxSavedSwaps) return {0, kMax};
  return {std::numeric_limits<int16_t>::min(), kMax};
}

/// Settings and names of the game and of the tournament. Text fields hold CP437 bytes.
struct GameState {
  std::string gameName;
  std::string fileBaseName;  ///< First 8 characters of gameName.
  std::string masterName;
  std::string tournamentName;
  std::string deadline;  ///< "ZAT: " + the answer typed.
  int16_t tournamentNo = 0;
  HoleBases holeBases;
  HoleValues holeLengths;
  HoleBases nextHoleBases;
  GameSettings settings;
  RankingWeights rankingWeights;
  StrokeTable strokeTable;
  StrokeTable strokeTableTemplate;
};

/// Everything one run knows. Owned by the run and passed by reference.
struct Game {
  GameState state;
  PlayerTable table;
  /// The state files as this run loaded them (name, contents): its save goes ahead only while
  /// they are unchanged. Empty for a new game, whose files must still be absent at its save.
  std::vector<std::pair<std::string, std::string>> loadedFiles;
  /// The game's mail addresses, kept in their own file of the generation.
  AddressBook addresses;
};

/// Zeroes the game, then fills the ranking weights and the stroke table template.
void InitGameState(Game& game);

}  // namespace wibo
