// The results mail of one player: its subject, its text of at most 78 columns, its attachments.
#include "app/results_mail.h"

#include <sstream>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/simple_text.h"
#include "evaluation/moves_template.h"
#include "state/hole_dice.h"
#include "state/journal.h"
#include "state/moves_file.h"

namespace wibo {
namespace {

// The text is built in CP437, one byte a column, and converted to UTF-8 at the end.
class MailText {
 public:
  // `text` broken between words into lines of kMailColumns, further lines led by `indent`.
  void Paragraph(std::string_view text, std::string_view indent = "") {
    std::istringstream words{std::string(text)};
    std::string line, word;
    while (words >> word) {
      if (!line.empty() && line.size() > indent.size() &&
          line.size() + 1 + word.size() > kMailColumns) {
        lines_ += line + "\n";
        line = std::string(indent);
      }
      line += (line.empty() || line == indent ? "" : " ") + word;
      // A word longer than a line (a link in the ZAT, say) is broken where the line ends.
      while (line.size() > kMailColumns) {
        lines_ += line.substr(0, kMailColumns) + "\n";
        line = std::string(indent) + line.substr(kMailColumns);
      }
    }
    lines_ += line + "\n";
  }
  void Blank() { lines_ += "\n"; }
  std::string Utf8() const { return Cp437ToUtf8(lines_).bytes(); }

 private:
  std::string lines_;
};

std::string ClubsText(const std::array<int, kClubCount>& clubs) {
  std::string text;
  for (const int club : clubs) text += (text.empty() ? "" : " ") + FormatInt(club);
  return text;
}

std::string Strokes(const TournamentResultRow& row) {
  std::string text;
  for (const int strokes : row.holeStrokes) text += (text.empty() ? "" : " ") + FormatInt(strokes);
  return text + " = " + FormatInt(row.totalStrokes);
}

// What the next NMR makes of the player, by the game's rules: a saving move while his NMRs in a
// row are fewer than the setting, else no result; either way, at kDropoutNmrCount in a row he
// leaves the game.
std::string NextNmr(const GameSettings& settings, int nmrCount) {
  const bool saved = nmrCount < settings.nmrSavingMoves;
  // A saving move counts as an NMR in a row only in swap mode.
  const int after = saved && !IsSwapMode(settings) ? nmrCount : nmrCount + 1;
  std::string text = saved ? "Ein NMR im nächsten Turnier wird als automatischer Sparzug mit "
                             "den jetzigen Schlägern gewertet"_cp437
                           : "Ein NMR im nächsten Turnier bringt dort kein Ergebnis"_cp437;
  if (after == nmrCount) return text + ".";
  text += "; danach " + FormatInt(after) + " NMR in Folge";
  if (after >= kDropoutNmrCount) {
    return text + " - damit scheidet der Spieler aus der Partie aus.";
  }
  return text + " (bei " + FormatInt(kDropoutNmrCount) + " in Folge scheidet er aus).";
}

// The player's lines of the next moves file as the template writes them: his comment and his
// line "Name: ?" (converted back to CP437, whence they came).
std::vector<std::string> TemplateLines(const Game& game, const std::string& name) {
  int position = 0;
  for (int i = 1; i <= game.table.playerCount && position == 0; ++i) {
    if (game.table.players[i].name == name) position = i;
  }
  std::vector<std::string> lines;
  if (position == 0) return lines;
  std::istringstream moves{Utf8ToCp437(MovesTemplate(game).bytes())};
  const std::string comment = "# " + FormatInt(position) + ". ";
  for (std::string line; std::getline(moves, line);) {
    if (lines.empty() && line.starts_with(comment)) {
      lines.push_back(line);
    } else if (!lines.empty()) {
      lines.push_back(line);
      break;
    }
  }
  return lines;
}

}  // namespace

std::string ResultsSubject(const GameState& state, int tournamentNo) {
  return Cp437ToUtf8(state.gameName + ": Turnier " + FormatInt(tournamentNo)).bytes() +
         " \u2013 Ergebnisse";
}

std::string ResultsText(const Game& game, const TournamentResults& results,
                        const TournamentResultRow& row) {
  const GameState& state = game.state;
  const GameSettings& settings = state.settings;
  MailText text;
  text.Paragraph("Hallo " + row.name + ",");
  text.Blank();
  text.Paragraph("hier die Ergebnisse von Turnier " + FormatInt(results.tournamentNo) + " (\"" +
                 results.tournamentName + "\") der Partie \"" + state.gameName + "\".");
  text.Blank();
  if (row.place > 0) {
    const std::string shared =
        row.placeTo > row.place ? " (geteilt bis Platz " + FormatInt(row.placeTo) + ")" : "";
    text.Paragraph("Im Turnier: Platz " + FormatInt(row.place) + shared + ".");
    text.Paragraph("Schläge je Bahn: "_cp437 + Strokes(row));
  } else {
    text.Paragraph("Im Turnier: kein Ergebnis (NMR, kein Zug eingegangen).");
  }
  text.Paragraph("In der Rangliste: Platz " + FormatInt(row.rankingPlace) + " mit " +
                 FormatInt(RoundHalfEven(row.rankingPoints)) + " Punkten.");
  text.Paragraph("Schläger nach dem Lauf: "_cp437 + ClubsText(row.clubs) +
                 (IsSwapMode(settings) ? ", angesparte Wechsel: " + FormatInt(row.savedSwaps)
                                       : std::string()) +
                 ".");
  if (!settings.autoSingleSwap) {
    text.Paragraph("NMR in Folge: " + FormatInt(row.nmrCount) + ". " +
                   NextNmr(settings, row.nmrCount));
  }
  text.Blank();
  // A deadline not given is kept as its prefix alone, or not at all.
  const bool hasDeadline = TrimBlanks(state.deadline).size() > TrimBlanks(kDeadlinePrefix).size();
  text.Paragraph("Das nächste Turnier: "_cp437 + FormatInt(state.tournamentNo) + " (\"" +
                 state.tournamentName + "\")" + (hasDeadline ? ", " + state.deadline : "") + ".");
  std::string bases;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    bases += (hole > 1 ? ", " : "") + FormatInt(state.holeBases[hole]) + "+" +
             std::string(HoleDiceOf(hole).name);
  }
  text.Paragraph("Die Bahnen: " + bases, "  ");
  const std::vector<std::string> lines = TemplateLines(game, row.name);
  if (!lines.empty()) {
    text.Blank();
    text.Paragraph("Die Zeile für die nächste Zugdatei, statt \"?\" der Zug:"_cp437);
    text.Paragraph(lines[0], "#   ");
    for (std::size_t i = 1; i < lines.size(); ++i) text.Paragraph(lines[i]);
  }
  text.Blank();
  text.Paragraph("Die Berichte des Turniers hängen an (Text und HTML)."_cp437);
  text.Blank();
  text.Paragraph(state.masterName);
  return text.Utf8();
}

OutgoingMail ResultsMail(const Game& game, const TournamentResults& results,
                         const TournamentResultRow& row, const std::string& masterAddress,
                         const std::string& address, const RunReports& reports) {
  OutgoingMail mail;
  std::string name = Cp437ToUtf8(game.state.masterName).bytes();
  // The name as a quoted phrase: a comma or a dot in it ends no address.
  std::string phrase;
  for (const char c : name) {
    if (c == '"' || c == '\\') phrase += '\\';
    phrase += c;
  }
  mail.from = name.empty() ? masterAddress : "\"" + phrase + "\" <" + masterAddress + ">";
  mail.to = address;
  mail.subject = ResultsSubject(game.state, results.tournamentNo);
  mail.text = ResultsText(game, results, row);
  const std::string stem =
      Cp437ToUtf8(reports.fileBase + "-" + FormatInt(results.tournamentNo)).bytes();
  mail.attachments = {{stem + ".txt", "text/plain; charset=utf-8", reports.text},
                      {stem + ".htm", "text/html; charset=utf-8", reports.html}};
  // The run's text report tells its results from those of a run taken back with --undo: the
  // mail of a new run of the same tournament goes, though the old one went.
  mail.deliveryKey = "Ergebnisse " + Cp437ToUtf8(game.state.fileBaseName).bytes() + " Turnier " +
                     FormatInt(results.tournamentNo) + " " + address + " " +
                     ChecksumText(ContentChecksum(reports.text));
  return mail;
}

}  // namespace wibo
