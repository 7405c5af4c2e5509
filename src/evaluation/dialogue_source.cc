// The evaluation's dialogue: every answer of a run read from the game master's keys.
#include "evaluation/dialogue_source.h"

#include <cstdint>
#include <string>

#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "evaluation/club_swaps.h"
#include "evaluation/move_rules.h"
#include "evaluation/new_participants.h"
#include "state/player_names.h"

namespace wibo {
namespace {

bool ReadYes(Console& console) { return ReadKeyFrom(console, "JN") == 'J'; }

int ReadValue(Console& console, int minimum, int maximum) {
  int16_t value = 0;
  ReadNumber(console, value, minimum, maximum);
  return value;
}

void ShowMissingClubNotice(Console& console) {
  const std::string notice = " Dieser Schläger existiert nicht!"_cp437;
  Beep(console);
  MoveCursor(console, 0, kPromptRow);
  console.Write(notice);
  console.ReadLine();
  ClearPromptRow(console);
}

}  // namespace

bool DialogueSource::MovePresent(int /*playerNo*/) { return ReadYes(console_); }

int DialogueSource::SwapCount(int /*playerNo*/, int allowed) {
  return ReadValue(console_, 0, allowed);
}

int DialogueSource::SwapOldValue(int /*playerNo*/, int /*k*/, const Clubs& clubs, int promptRow) {
  for (;;) {
    const int oldValue = ReadValue(console_, kMinClubValue, kMaxClubValue);
    if (ClubPosition(clubs, oldValue) != 0) return oldValue;
    ShowMissingClubNotice(console_);
    ClearOldValue(console_, promptRow);
    ShowOldValuePrompt(console_, promptRow);
  }
}

int DialogueSource::SwapNewValue(int /*playerNo*/, int /*k*/) {
  return ReadValue(console_, kMinClubValue, kMaxClubValue);
}

int DialogueSource::SetValue(int /*playerNo*/, int /*position*/, int /*held*/) {
  return ReadValue(console_, kMinClubValue, kMaxClubValue);
}

bool DialogueSource::Accepted(int /*playerNo*/) { return ReadYes(console_); }

bool DialogueSource::NewcomerJoins(int /*k*/) { return ReadYes(console_); }

std::string DialogueSource::NewcomerName(int /*k*/, const PlayerTable& table,
                                         const PlayerRecord& entered) {
  for (;;) {
    std::string name = ReadText(console_, kMaxPlayerNameLength);
    if (IsBlankName(name)) {
      ShowNotice(console_, " Ein leerer Name ist nicht erlaubt!");
    } else if (!NameIsTaken(table, name, &entered)) {
      return name;
    } else if (AskYesNo(console_,
                        " Einen Spieler dieses Namens gibt es schon. Trotzdem aufnehmen")) {
      ShowTakenNameAccepted(console_);
      return name;
    }
    // Asked again at the same place: the refused name goes.
    ClearNewcomerName(console_);
    ShowNewcomerNameQuestion(console_);
  }
}

int DialogueSource::NewcomerClub(int /*k*/, int /*position*/) {
  return ReadValue(console_, kMinClubValue, kMaxClubValue);
}

bool DialogueSource::NewcomerAccepted(int /*k*/) { return ReadYes(console_); }

void DialogueSource::NewcomerShown(int /*k*/) { console_.ReadLine(); }

void DialogueSource::TableFullShown() { console_.ReadLine(); }

std::string DialogueSource::Deadline() {
  // The field holds what fits behind the prefix: a character beyond it is refused as it is typed.
  return ReadText(console_, kMaxDeadlineLength);
}

std::string DialogueSource::NextTournamentName() { return ReadText(console_, kMaxTextLength); }

}  // namespace wibo
