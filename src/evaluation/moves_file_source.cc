// The evaluation's answers from a checked moves file: data, shown on the screen as if typed.
#include "evaluation/moves_file_source.h"

#include <algorithm>

#include "base/number_format.h"

namespace wibo {

MovesFileSource::MovesFileSource(const CheckedMoves& moves, AnswerEcho echo, MoveSource& open)
    : moves_(moves), echo_(echo), open_(open) {
  // Each player's screen and each newcomer's.
  const int screens =
      static_cast<int>(std::max<std::size_t>(1, moves.players.size() + moves.newcomers.size()));
  screenPause_ = std::min(kShortPause, kAnsweredScreensPause / screens);
}

const PlayerMove& MovesFileSource::Move(int playerNo) const {
  // The check gives every player of the table a move, and only they are asked for one.
  return moves_.players.at(static_cast<std::size_t>(playerNo - 1));
}

const Newcomer& MovesFileSource::NewcomerAt(int k) const {
  return moves_.newcomers.at(static_cast<std::size_t>(k));
}

int MovesFileSource::Typed(int value) {
  echo_.Typed(FormatInt(value));
  return value;
}

std::string MovesFileSource::TypedLine(std::string line) {
  echo_.Typed(line);
  echo_.Typed("\n");
  return line;
}

bool MovesFileSource::MovePresent(int playerNo) { return Move(playerNo).present; }

int MovesFileSource::SwapCount(int playerNo, int /*allowed*/) {
  return Typed(static_cast<int>(Move(playerNo).swaps.size()));
}

int MovesFileSource::SwapOldValue(int playerNo, int k, const Clubs& /*clubs*/, int /*promptRow*/) {
  return Typed(Move(playerNo).swaps.at(static_cast<std::size_t>(k - 1)).first);
}

int MovesFileSource::SwapNewValue(int playerNo, int k) {
  return Typed(Move(playerNo).swaps.at(static_cast<std::size_t>(k - 1)).second);
}

int MovesFileSource::SetValue(int playerNo, int position, int held) {
  const PlayerMove& move = Move(playerNo);
  // An NMR's saving move keeps the set the player holds.
  return Typed(move.present ? move.set.at(static_cast<std::size_t>(position - 1)) : held);
}

bool MovesFileSource::Accepted(int /*playerNo*/) {
  echo_.PauseWhereWatched(screenPause_);
  return true;
}

bool MovesFileSource::NewcomerJoins(int k) {
  return static_cast<std::size_t>(k) < moves_.newcomers.size();
}

std::string MovesFileSource::NewcomerName(int k, const PlayerTable& /*table*/,
                                          const PlayerRecord& /*entered*/) {
  return TypedLine(NewcomerAt(k).name);
}

int MovesFileSource::NewcomerClub(int k, int position) {
  return Typed(NewcomerAt(k).clubs.at(static_cast<std::size_t>(position - 1)));
}

bool MovesFileSource::NewcomerAccepted(int /*k*/) { return true; }

void MovesFileSource::NewcomerShown(int /*k*/) {
  echo_.PauseWhereWatched(screenPause_);
  echo_.Typed("\n");
}

void MovesFileSource::TableFullShown() { echo_.Typed("\n"); }

std::string MovesFileSource::Deadline() {
  if (!moves_.deadline) return open_.Deadline();
  return TypedLine(*moves_.deadline);
}

std::string MovesFileSource::NextTournamentName() {
  if (!moves_.nextTournamentName) return open_.NextTournamentName();
  return TypedLine(*moves_.nextTournamentName);
}

}  // namespace wibo
