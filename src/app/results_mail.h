// The mail that tells a player his results after a run, with the run's reports attached.
#pragma once

#include <string>

#include "mail/outgoing_mail.h"
#include "state/game.h"
#include "state/season_data.h"

namespace wibo {

/// The widest line of a mail's text, as mail programs show it without wrapping.
constexpr std::size_t kMailColumns = 78;

/// The reports of the run, as they go with every mail.
struct RunReports {
  std::string text;      ///< NAME.txt, UTF-8.
  std::string html;      ///< NAME.HTM.
  std::string fileBase;  ///< The game's file base name (CP437), for the attachments' names.
};

/// The mail's subject: "<Partie>: Turnier N – Ergebnisse" (UTF-8).
std::string ResultsSubject(const GameState& state, int tournamentNo);

/// The personal text (UTF-8, lines of at most kMailColumns columns) of `row` in the tournament
/// `results`, told from the game `game` as the run left it (the next tournament loaded): his
/// place and points, his strokes, his clubs and saved swaps, his NMRs in a row and what the next
/// NMR will do, the next tournament's name, bases and ZAT, and his lines of the next moves file.
std::string ResultsText(const Game& game, const TournamentResults& results,
                        const TournamentResultRow& row);

/// The whole mail to `address` from `masterAddress` (both bare addresses, UTF-8): the subject, the
/// text and the two reports attached; its delivery key names the game, the tournament and the
/// address, so that a second --mail-out of the run sends it no more.
OutgoingMail ResultsMail(const Game& game, const TournamentResults& results,
                         const TournamentResultRow& row, const std::string& masterAddress,
                         const std::string& address, const RunReports& reports);

}  // namespace wibo
