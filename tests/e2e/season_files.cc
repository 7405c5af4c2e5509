// The tests' own reading and writing of the state files and of the text report.
#include "e2e/season_files.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/cp437.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// The star and 52 dashes make a line of 53 characters. It stands below the player count and again
// after every player, so each player block ends with it.
const std::string kSeparator = "*" + std::string(52, '-');

// Indexed by hole number minus one, so hole 1 has "1W2" and hole 10 has "3W3". Every name is three
// characters long, and the fixed nine-character step of the announcement's hole line relies on
// that.
constexpr const char* kDiceNames[10] = {"1W2", "1W3", "1W4", "1W5", "1W6",
                                        "2W2", "2W3", "2W4", "3W2", "3W3"};

/// `value` right-aligned in `width` characters, in full when wider.
std::string Right(int value, int width) {
  // The 32 bytes hold any int with its sign at the small widths used here, which are 2 and 3.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return buffer;
}

/// The integer at the start of `text` (after blanks); nothing when there is none.
std::optional<int> LeadingInt(std::string_view text) {
  // What follows the number is ignored, which is how the labels of the state files are skipped: "4
  // Wechsel können ..." gives 4 and "150 + 1W2 ..." gives 150.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t end = i;
  if (end < text.size() && text[end] == '-') ++end;
  const std::size_t digits = end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // No digit was passed, so the text was empty, blank, a word or a lone "-". Comparing with
  // `digits` rather than `i` is what rejects the lone minus sign.
  if (end == digits) return std::nullopt;
  // atoi needs a terminated string, which a string_view does not promise, so the number is copied
  // out first.
  return std::atoi(std::string(text.substr(i, end - i)).c_str());
}

/// A field that holds one integer and blanks only.
std::optional<int> IntField(std::string_view field) {
  // Blanks may stand before the number but not after it: "  7" gives 7, while "7  " and "7a" give
  // nothing. The fixed-column parsers below use this to notice a value that has slipped out of its
  // column.
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::size_t end = i;
  if (end < field.size() && field[end] == '-') ++end;
  const std::size_t digits = end;
  while (end < field.size() && field[end] >= '0' && field[end] <= '9') ++end;
  // Besides requiring a digit, this demands that the number reaches the end of the field, which is
  // the difference from LeadingInt.
  if (end == digits || end != field.size()) return std::nullopt;
  return std::atoi(std::string(field.substr(i, end - i)).c_str());
}

/// Blank-separated integers of a line, up to `count`.
std::vector<int> Ints(std::string_view line, int count) {
  // The result may be shorter than `count`, since reading stops without an error at the first word
  // that is no integer. Callers that need an exact number compare the size themselves.
  std::vector<int> values;
  std::size_t i = 0;
  while (static_cast<int>(values.size()) < count) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ') ++end;
    // At the end of the line the piece is empty, IntField gives nothing and the loop ends, so a
    // short line cannot keep it running.
    const auto value = IntField(line.substr(i, end - i));
    if (!value) break;
    values.push_back(*value);
    i = end;
  }
  return values;
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

// Each place takes two characters and a blank, so ten places fill 30 characters before the label.
// A place of 0 is written as " 0".
std::string HistoryLine(const HoleValues& places, std::string_view label) {
  std::string line;
  for (int place : places) line += Right(place, 2) + " ";
  return line + Cp437(label);
}

// The question brings its own leading blank, giving for example "N (J/N) Sollen ...".
// ParseTournamentFile looks at the first letter alone.
std::string SwitchLine(bool value, std::string_view question) {
  return std::string(value ? "J" : "N") + " (J/N)" + Cp437(question);
}

}  // namespace

// Each step takes the text up to the next LF and checks that a CR stands right before it. For
// "a\r\nb\r\n" the first LF is at 2, the line is "a" and the next start is 3. Empty input gives no
// lines and no error. On an error the lines before the bad one are returned.
std::vector<std::string> SplitCrLfLines(const std::string& bytes, std::string& error) {
  std::vector<std::string> lines;
  error.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      // The lines already stored all precede the current one, so their number plus one is its
      // number counted from 1.
      error = "line " + std::to_string(lines.size() + 1) + " has no line end";
      return lines;
    }
    // The test for `lf == start` comes first because an LF at position 0 has no byte before it to
    // look at.
    if (lf == start || bytes[lf - 1] != '\r') {
      error = "line " + std::to_string(lines.size() + 1) + " ends with a lone LF";
      return lines;
    }
    std::string line = bytes.substr(start, lf - 1 - start);
    // The CR of the line end is already cut off here, so one that is found belongs to the text:
    // "a\r\r\n" leaves "a\r" and is refused.
    if (line.find('\r') != std::string::npos) {
      error = "line " + std::to_string(lines.size() + 1) + " holds a CR";
      return lines;
    }
    lines.push_back(std::move(line));
    start = lf + 1;
  }
  return lines;
}

std::string JoinCrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Two head lines are followed by seven lines per player: name, clubs, saved swaps, NMR count, two
// place histories and the separator. ParsePlayerFile counts on exactly this layout. Without
// players the two head lines remain, as in a new game.
std::vector<std::string> PlayerFileLines(const std::vector<PlayerModel>& players) {
  std::vector<std::string> lines = {std::to_string(players.size()) + " Spieler sind gespeichert.",
                                    kSeparator};
  for (const PlayerModel& player : players) {
    lines.push_back(player.name);
    std::string clubs;
    for (int club : player.clubs) clubs += std::to_string(club) + " ";
    lines.push_back(clubs + Cp437("(Schlägerwerte)"));
    lines.push_back(std::to_string(player.savedSwaps) + " Wechsel gespart");
    lines.push_back(std::to_string(player.nmrCount) + " NMRs in Folge");
    lines.push_back(HistoryLine(player.placeFrom, "(Plätze VON)"));
    lines.push_back(HistoryLine(player.placeTo, "(Plätze BIS)"));
    lines.push_back(kSeparator);
  }
  return lines;
}

std::optional<std::vector<PlayerModel>> ParsePlayerFile(const std::vector<std::string>& lines) {
  // Must come before the count is read, because an empty file has no first line.
  if (lines.size() < 2) return std::nullopt;
  const auto count = LeadingInt(lines[0]);
  // The negative count is ruled out before the cast, which would turn it into a huge unsigned
  // number. Four players need 2 + 7 * 4 = 30 lines. Once this holds, every block access below
  // stays inside `lines`.
  if (!count || *count < 0 || lines.size() != 2 + 7 * static_cast<std::size_t>(*count)) {
    return std::nullopt;
  }
  std::vector<PlayerModel> players;
  for (int i = 0; i < *count; ++i) {
    // The second player (i = 1) starts at index 9. Entry 6 of a block is the separator, which is
    // not looked at here.
    const std::string* block = &lines[2 + 7 * i];
    PlayerModel player;
    player.name = block[0];
    const auto clubs = Ints(block[1], 6);
    const auto saved = LeadingInt(block[2]);
    const auto nmr = LeadingInt(block[3]);
    const auto from = Ints(block[4], 10);
    const auto to = Ints(block[5], 10);
    // Ints returns fewer values when a line is short or damaged, so the sizes are checked before
    // the fixed loops below index into them.
    if (clubs.size() != 6 || !saved || !nmr || from.size() != 10 || to.size() != 10) {
      return std::nullopt;
    }
    for (int k = 0; k < 6; ++k) player.clubs[k] = clubs[k];
    for (int k = 0; k < 10; ++k) {
      player.placeFrom[k] = from[k];
      player.placeTo[k] = to[k];
    }
    player.savedSwaps = *saved;
    player.nmrCount = *nmr;
    players.push_back(player);
  }
  return players;
}

// The file has 20 lines: three for master, number and name, ten for the holes, three numbers and
// four switches. ParseTournamentFile reads by these positions, so a line added or moved here must
// be followed there.
std::vector<std::string> TournamentFileLines(const TournamentModel& tournament) {
  std::vector<std::string> lines = {
      tournament.masterName,
      std::to_string(tournament.tournamentNo) + " -tes Turnier:", tournament.tournamentName};
  for (int hole = 1; hole <= 10; ++hole) {
    char label[32];
    // Gives for example " + 1W2 (Bahn Nr. 1)". The hole number is padded to two characters, so all
    // ten labels are 19 characters long and fit the buffer.
    std::snprintf(label, sizeof label, " + %s (Bahn Nr.%2d)", kDiceNames[hole - 1], hole);
    lines.push_back(std::to_string(tournament.bases[hole - 1]) + label);
  }
  const Settings& s = tournament.settings;
  lines.push_back(std::to_string(s.nmrSavingMoves) + Cp437(" NMRs werden in Sparzüge umgewandelt"));
  lines.push_back(std::to_string(s.maxSavedSwaps) +
                  Cp437(" Wechsel können maximal angespart werden"));
  lines.push_back(std::to_string(s.swapsPerMove) +
                  " Wechsel werden jedem Spieler pro Zug automatisch zugeteilt");
  lines.push_back(
      SwitchLine(s.showExpected, " Sollen Erwartungswerte in der Auswertung angezeigt werden?"));
  lines.push_back(
      SwitchLine(s.showClubValues, " Sollen Schlägerwerte   in der Auswertung angezeigt werden?"));
  lines.push_back(SwitchLine(s.offerSwapSuggestion,
                             " Soll ein Vorschlag für Einfachwechsel angeboten werden?"));
  lines.push_back(
      SwitchLine(s.autoSingleSwap,
                 " Soll das Programm automatisch Einfachwechsel für alle Spieler durchführen?"));
  return lines;
}

std::optional<TournamentModel> ParseTournamentFile(const std::vector<std::string>& lines) {
  // With the number of lines fixed, the constant indexes below need no further range checks.
  if (lines.size() != 20) return std::nullopt;
  TournamentModel tournament;
  tournament.masterName = lines[0];
  const auto number = LeadingInt(lines[1]);
  if (!number) return std::nullopt;
  tournament.tournamentNo = *number;
  tournament.tournamentName = lines[2];
  for (int hole = 1; hole <= 10; ++hole) {
    // Hole 1 is at index 3 and hole 10 at index 12, directly before the first setting at index 13.
    const auto base = LeadingInt(lines[2 + hole]);
    if (!base) return std::nullopt;
    tournament.bases[hole - 1] = *base;
  }
  const auto saving = LeadingInt(lines[13]);
  const auto maxSaved = LeadingInt(lines[14]);
  const auto perMove = LeadingInt(lines[15]);
  if (!saving || !maxSaved || !perMove) return std::nullopt;
  tournament.settings.nmrSavingMoves = *saving;
  tournament.settings.maxSavedSwaps = *maxSaved;
  tournament.settings.swapsPerMove = *perMove;
  // The pointers stand in the order of the file's last four lines, so one loop can fill the four
  // settings. Changing this order would assign the answers to the wrong switches.
  bool* switches[4] = {&tournament.settings.showExpected, &tournament.settings.showClubValues,
                       &tournament.settings.offerSwapSuggestion,
                       &tournament.settings.autoSingleSwap};
  for (int i = 0; i < 4; ++i) {
    const std::string& line = lines[16 + i];
    // An empty line has no first letter to test. Either case of J and N is accepted, since the
    // file may be edited by hand between runs, but any other letter makes the whole file
    // unreadable.
    if (line.empty()) return std::nullopt;
    const char letter = line[0];
    if (letter != 'J' && letter != 'j' && letter != 'N' && letter != 'n') return std::nullopt;
    *switches[i] = letter == 'J' || letter == 'j';
  }
  return tournament;
}

// A hole takes three characters for the base, "+", three for the dice and ", ", which is nine. The
// last one lacks the ", ", so the line is 9 * 9 + 7 = 88 characters long, the length
// ParseTextReport demands.
std::string AnnouncementHoleLine(const HoleValues& bases) {
  std::string line;
  for (int hole = 1; hole <= 10; ++hole) {
    line += Right(bases[hole - 1], 3) + "+" + kDiceNames[hole - 1];
    if (hole < 10) line += ", ";
  }
  return line;
}

namespace {

// `row` may be partly filled when this returns false, so the caller must drop it then.
bool ParseResultRow(const std::string& line, const ResultColumns& columns, ResultRow& row) {
  // Fixed columns: place, "(rank) ", "[points] ", name in 26, ten strokes joined by "+",
  // " = ", total, then the optional columns and the NMR mark.
  if (line.size() < 76 || line[3] != '(' || line.substr(6, 2) != ") " || line[8] != '[' ||
      line.substr(13, 2) != "] " || line.substr(70, 3) != " = ") {
    return false;
  }
  row.placeField = line.substr(0, 3);
  const auto rank = IntField(line.substr(4, 2));
  const auto points = IntField(line.substr(9, 4));
  const auto total = IntField(line.substr(73, 3));
  if (!rank || !points || !total) return false;
  row.expectedRank = *rank;
  row.tournamentPoints = *points;
  row.total = *total;
  row.name = TrimRight(line.substr(15, 26));
  for (int hole = 0; hole < 10; ++hole) {
    // Each hole takes two digits and a "+". Hole index 9 starts at 41 + 27 = 68 and ends right
    // before the " = " at 70, which is why the "+" is looked for after the first nine alone.
    const auto strokes = IntField(line.substr(41 + 3 * hole, 2));
    if (!strokes) return false;
    if (hole < 9 && line[43 + 3 * hole] != '+') return false;
    row.strokes[hole] = *strokes;
  }
  // From here on the position depends on which columns are switched on, so `at` moves by the width
  // of each column that is present.
  std::size_t at = 76;
  if (columns.expected) {
    if (line.size() < at + 9) return false;
    // Kept as text because it has decimals and is compared character by character. A field of
    // blanks alone is refused.
    row.expected = line.substr(at, 9);
    const std::size_t first = row.expected.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    row.expected = row.expected.substr(first);
    at += 9;
  }
  if (columns.clubs) {
    // Two blanks and six clubs of four characters each make the 26.
    if (line.size() < at + 26 || line.substr(at, 2) != "  ") return false;
    ClubSet clubs{};
    for (int k = 0; k < 6; ++k) {
      const auto club = IntField(line.substr(at + 2 + 4 * k, 4));
      if (!club) return false;
      clubs[k] = *club;
    }
    row.clubs = clubs;
    at += 26;
  }
  if (columns.swaps) {
    if (line.size() < at + 9 || line.substr(at + 6, 3) != "   ") return false;
    const auto saved = IntField(line.substr(at, 6));
    if (!saved) return false;
    row.savedSwaps = *saved;
    at += 9;
  }
  // Whatever is left must be nothing or exactly " NMR". A column that is printed although
  // `columns` does not name it therefore ends up here and fails the row.
  const std::string rest = line.substr(at);
  if (rest == " NMR") {
    row.nmr = true;
  } else if (!rest.empty()) {
    return false;
  }
  return true;
}

// The row has one fixed length of 92, so all positions below exist once the size matches. The ten
// places take three characters each with "/" between them, from 36 to 74. The change is a number
// at 86 to 90 with its sign kept apart at 85.
bool ParseRankingRow(const std::string& line, RankingRow& row) {
  if (line.size() != 92 || line[3] != '(' || line.substr(6, 2) != ") " ||
      line.substr(34, 2) != " (" || line.substr(75, 2) != ") " || line.substr(83, 2) != " (" ||
      line[91] != ')') {
    return false;
  }
  row.placeField = line.substr(0, 3);
  const auto previous = IntField(line.substr(4, 2));
  const auto points = IntField(line.substr(77, 6));
  const auto change = IntField(line.substr(86, 5));
  if (!previous || !points || !change) return false;
  row.previousPlace = *previous;
  row.points = *points;
  row.change = *change;
  // Stored as found; whether it is the right sign is for the test to decide.
  row.changeSign = line[85];
  row.name = TrimRight(line.substr(8, 26));
  for (int slot = 0; slot < 10; ++slot) {
    const auto place = IntField(line.substr(36 + 4 * slot, 3));
    if (!place) return false;
    if (slot < 9 && line[39 + 4 * slot] != '/') return false;
    row.placeFrom[slot] = *place;
  }
  return true;
}

}  // namespace

// Walks through the lines once with `i` as the shared position, and each section must end where
// the next begins. At the first break the report read so far is returned with `error` set, so
// callers must look at `error` before using the result.
TextReport ParseTextReport(const std::vector<std::string>& lines, const ResultColumns& columns,
                           std::string& error) {
  TextReport report;
  error.clear();
  std::size_t i = 0;
  auto fail = [&](const std::string& what) {
    error = what + " (report line " + std::to_string(i + 1) + ")";
    return report;
  };
  auto at = [&](std::size_t index) -> const std::string& {
    // Reading beyond the last line gives this text, which is neither empty nor a valid row, so a
    // report that is cut short fails the next check. It is static because a reference to it is
    // returned.
    static const std::string kPastTheEnd = "\x01past the end";
    return index < lines.size() ? lines[index] : kPastTheEnd;
  };

  // Header: two lines and an empty one.
  report.headerLine1 = at(0);
  report.headerLine2 = at(1);
  i = 2;
  if (at(i++) != "") return fail("no empty line after the header");
  // The players leaving the game: an empty line, then one line each.
  if (at(i++) != "") return fail("no empty line before the drop-outs");
  // No closing line follows the drop-outs. The loop ends at the first line without this ending,
  // which is then taken as the results header. A line holding nothing but the ending has no name
  // and does not count.
  const std::string leaves = " scheidet aus der Rangliste aus.";
  while (at(i).size() > leaves.size() && at(i).ends_with(leaves)) {
    report.dropouts.push_back(at(i).substr(0, at(i).size() - leaves.size()));
    ++i;
  }

  // Results: the header line with the ten hole lengths, a row per participant, an empty line.
  report.resultsHeader = at(i);
  const std::string& header = report.resultsHeader;
  // 40 characters of title, ten lengths of six and five blanks make 105, the shortest possible
  // header. This also keeps the substr calls below within the line.
  if (header.size() < 105) return fail("results header too short");
  const std::string title = TrimRight(header.substr(0, 40));
  // An empty title is accepted, because a tournament can have no name, as happens after a run in
  // automatic mode.
  if (!title.empty()) {
    if (title.back() != ':') return fail("results header without the tournament name");
    report.resultsTitle = title.substr(0, title.size() - 1);
  }
  for (int hole = 0; hole < 10; ++hole) {
    // A piece looks like "[250] ": bracket, three characters for the length, bracket and blank.
    const std::string piece = header.substr(40 + 6 * hole, 6);
    const auto length = IntField(piece.substr(1, 3));
    if (piece[0] != '[' || piece.substr(4) != "] " || !length) {
      return fail("hole length " + std::to_string(hole + 1) + " unreadable");
    }
    report.holeLengths[hole] = *length;
  }
  // The titles are built from the same switches that steer the row parser and must match to the
  // last character, so a wrong set of columns is noticed before any row is read.
  std::string titles = "     ";
  if (columns.expected) titles += "Erw.-Wert";
  if (columns.clubs) titles += Cp437("  Schlägersatz");
  if (columns.swaps) titles += "    Wechsel";
  if (header.substr(100) != titles) return fail("results header: wrong column titles");
  ++i;
  while (i < lines.size() && !at(i).empty()) {
    ResultRow row;
    if (!ParseResultRow(at(i), columns, row)) return fail("results row unreadable");
    report.results.push_back(row);
    ++i;
  }
  if (at(i++) != "") return fail("no empty line after the results");

  // Ranking: an empty line, the header, a row per player.
  if (at(i++) != "") return fail("no empty line before the ranking");
  if (!at(i).starts_with("Rangliste:")) return fail("no ranking header");
  ++i;
  while (i < lines.size() && !at(i).empty()) {
    RankingRow row;
    if (!ParseRankingRow(at(i), row)) return fail("ranking row unreadable");
    report.ranking.push_back(row);
    ++i;
  }

  // Announcement: two empty lines, title, dashes, holes; then the closing empty line.
  if (at(i) != "" || at(i + 1) != "") return fail("no two empty lines before the announcement");
  i += 2;
  report.announcementTitle = at(i++);
  report.announcementDashes = at(i++);
  report.announcementHoles = at(i++);
  if (report.announcementHoles.size() != 88) return fail("announcement hole line not 88 long");
  for (int hole = 0; hole < 10; ++hole) {
    // Reads the base at the start of each nine-character step. The dice names are left unchecked
    // here; the test compares the whole line with AnnouncementHoleLine.
    const auto base = IntField(report.announcementHoles.substr(9 * hole, 3));
    if (!base) return fail("announced base unreadable");
    report.announcedBases[hole] = *base;
  }
  if (at(i++) != "") return fail("no closing empty line");
  // Every line must have been consumed, so extra text at the end of the report is an error too.
  if (i != lines.size()) return fail("lines after the closing empty line");
  return report;
}

}  // namespace wibo::testing
