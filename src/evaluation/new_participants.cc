#include "evaluation/new_participants.h"

#include <string>

#include "base/checked_int.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/number_format.h"
#include "engine/club_order.h"
#include "evaluation/evaluation_driver.h"

namespace wibo {
namespace {

/// Tells the game master that nobody more can join; the table has room for kMaxPlayers.
void ShowTableFull(Console& console) {
  MoveCursor(console, 0, kPromptRow);
  console.Write(" Die Partie ist voll: " + FormatInt(kMaxPlayers) +
                " Spieler, niemand kann mehr einsteigen.");
  console.ReadLine();
}

/// Reads a name until it is not empty.
std::string EnterName(Console& console) {
  const std::string emptyNotice = " Ein leerer Name ist nicht erlaubt!";
  for (;;) {
    MoveCursor(console, 0, 2);
    WriteLine(console, " Eingabe eines neuen Teilnehmers");
    WriteLine(console, "");
    console.Write(" Name des neuen Spielers: ");
    std::string name = ReadText(console, kMaxPlayerNameLength);
    if (!name.empty()) return name;
    MoveCursor(console, 0, kPromptRow);
    console.Write(emptyNotice);
    console.ReadLine();
    ClearPromptRow(console);
  }
}

}  // namespace

void EnterNewParticipants(Game& game, Console& console) {
  PlayerTable& table = game.table;
  ClearScreen(console);
  if (table.playerCount >= kMaxPlayers) {
    ShowTableFull(console);
    return;
  }
  if (!AskYesNo(console, " Steigen in dieser Runde neue Spieler in die Partie ein")) return;
  for (;;) {
    CheckedAdd(table.playerCount, 1, "playerCount");
    PlayerRecord& player = table.players[table.playerCount];
    EnterParticipant(console, player);
    EvaluatePlayer(game, console, player, table.playerCount, true);
    if (table.playerCount >= kMaxPlayers) {
      ShowTableFull(console);
      return;
    }
    if (!AskYesNo(console, " Wollen weitere Spieler in die Partie einsteigen")) return;
  }
}

void EnterParticipant(Console& console, PlayerRecord& player) {
  for (;;) {
    // Nothing of a rejected entry, nor of an earlier record in this slot, remains.
    player = PlayerRecord{};
    ClearScreen(console);
    player.name = EnterName(console);
    WriteLine(console, "");
    WriteLine(console, Cp437(" Werte seiner Schläger: "));
    for (int k = 1; k <= kClubCount; ++k) {
      console.Write(Cp437(" Schläger Nr. ") + FormatInt(k) + ": ");
      ReadNumber(console, player.clubs[k], kMinClubValue, kMaxClubValue);
      console.Write("\n");
    }
    if (AskYesNo(console, " Sind die Daten des Einsteigers so in Ordnung")) break;
  }
  SortClubs(player);
  player.savedSwaps = -1;
  player.nmrCount = 0;
  player.placeFrom.Fill(0);
  player.placeTo.Fill(0);
  player.rankingPoints = 0;
  player.previousRankingPoints = 0;
  player.rankingPlace = 0;
  player.previousRankingPlace = 0;
}

}  // namespace wibo
