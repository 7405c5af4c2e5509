// The moves as the game master types them at the console: the evaluation's dialogue.
#pragma once

#include "base/console.h"
#include "evaluation/move_source.h"

namespace wibo {

/// Reads every answer from the console where the evaluation has put its question: keys for
/// J/N, digits refused with a beep beyond their bounds, lines in their fields. Typed answers are
/// echoed by the console as they are typed.
class DialogueSource : public MoveSource {
 public:
  explicit DialogueSource(Console& console) : console_(console) {}

  bool MovePresent(int playerNo) override;
  int SwapCount(int playerNo, int allowed) override;
  int SwapOldValue(int playerNo, int k, const Clubs& clubs, int promptRow) override;
  int SwapNewValue(int playerNo, int k) override;
  int SetValue(int playerNo, int position, int held) override;
  bool Accepted(int playerNo) override;
  bool NewcomerJoins(int k) override;
  std::string NewcomerName(int k, const PlayerTable& table, const PlayerRecord& entered) override;
  int NewcomerClub(int k, int position) override;
  bool NewcomerAccepted(int k) override;
  void NewcomerShown(int k) override;
  void TableFullShown() override;
  std::string Deadline() override;
  std::string NextTournamentName() override;

 protected:
  Console& console() { return console_; }

 private:
  Console& console_;
};

}  // namespace wibo
