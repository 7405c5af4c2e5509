// The dice file's format: writing it, and reading it back with its checksum and its tournament.
#include "state/kept_dice.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "state/game_files.h"
#include "state/game_folder.h"
#include "state/hole_dice.h"
#include "state/journal.h"
#include "state/text_file_writer.h"
#include "state/tournament_file.h"

namespace wibo {
namespace {

constexpr Cp437Literal kMagicLine = "WIBO-Wuerfel 2"_cp437;
/// The first line of the files of older versions, which had no checksum.
constexpr std::string_view kOlderMagicLine = "WIBO-Wuerfel 1";
constexpr std::string_view kGameLabel = "Partie\t";
constexpr std::string_view kTournamentLabel = "Turnier\t";
constexpr std::string_view kLengthsLabel = "Bahnen\t";
constexpr std::string_view kNextBasesLabel = "Naechste\t";
constexpr std::string_view kChecksumLabel = "Pruefsumme\t";
constexpr Cp437Literal kEndLine = "Ende"_cp437;
// The lines in their order: magic, game, tournament, lengths, the next bases when the run kept
// them, the checksum and the end.
enum DiceLine : std::size_t { kMagicAt, kGameAt, kTournamentAt, kLengthsAt, kNextBasesAt };
constexpr std::size_t kLineCountWithoutNextBases = 6;

// The tournament as the program reads it from the tournament file: its number, name and bases,
// not the settings behind them nor the way its lines end, so that the file saved again by an
// editor is still the tournament of its dice.
std::string Fingerprint(const std::string& fileBaseName, std::string_view tournamentFile) {
  const TournamentValues values =
      ParseTournamentFile(tournamentFile, GameFileName(fileBaseName, kTournamentFileExtension));
  std::string tournament = FormatInt(values.tournamentNo) + "\n" + values.tournamentName;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    tournament += " " + FormatInt(values.holeBases[hole]);
  }
  return FormatInt(static_cast<int>(tournament.size())) + "/" +
         std::to_string(ContentChecksum(tournament));
}

template <typename Values>
std::string ValuesLine(std::string_view label, const Values& values) {
  std::string line(label);
  for (int i = 1; i <= kHoleCount; ++i) line += (i > 1 ? " " : "") + FormatInt(values[i]);
  return line;
}

// Ten numbers separated by single blanks; nothing when the text is anything else.
std::optional<std::vector<int>> TenNumbers(std::string_view text) {
  std::vector<int> numbers;
  // Stops after ten numbers; whatever is left then, such as an eleventh number or a blank at the
  // end, fails the check behind the loop.
  while (!text.empty() && numbers.size() < kHoleCount) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    numbers.push_back(value);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    // A blank is taken only while numbers are still due. A second blank in a row fails as well,
    // since from_chars does not skip blanks.
    if (!text.empty() && numbers.size() < kHoleCount) {
      if (text[0] != ' ') return std::nullopt;
      text.remove_prefix(1);
    }
  }
  if (!text.empty() || numbers.size() != kHoleCount) return std::nullopt;
  return numbers;
}

// The lines of `contents`, each of which must end with CR LF.
std::optional<std::vector<std::string_view>> CrLfLines(std::string_view contents) {
  std::vector<std::string_view> lines;
  while (!contents.empty()) {
    const std::size_t end = contents.find(kFileLineEnd);
    if (end == std::string_view::npos) return std::nullopt;
    lines.push_back(contents.substr(0, end));
    contents.remove_prefix(end + kFileLineEnd.size());
  }
  return lines;
}

std::optional<std::vector<int>> LabelledNumbers(std::string_view line, std::string_view label) {
  if (!line.starts_with(label)) return std::nullopt;
  return TenNumbers(line.substr(label.size()));
}

// Length minus base must be a possible roll. Hole 7 has 2W3, so rolls from 2 to 6: on a base of
// 200 it accepts lengths 202 to 206. `lengths` counts from 0, `bases` from 1.
bool LengthsFitBases(const std::vector<int>& lengths, const HoleBases& bases) {
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const HoleDice dice = HoleDiceOf(hole);
    const int roll = lengths[hole - 1] - bases[hole];
    if (roll < dice.SmallestRoll() || roll > dice.LargestRoll()) return false;
  }
  return true;
}

bool BasesDrawable(const std::vector<int>& bases) {
  for (int base : bases) {
    if (base < kLowestBase || base > kHighestBase) return false;
  }
  return true;
}

// Whether the file's last two lines are the checksum of everything before them and the end.
bool ChecksumMatches(std::string_view contents, const std::vector<std::string_view>& lines) {
  if (lines.size() < 2 || lines.back() != kEndLine) return false;
  const std::string_view checksumLine = lines[lines.size() - 2];
  const std::size_t covered = static_cast<std::size_t>(checksumLine.data() - contents.data());
  return checksumLine ==
         std::string(kChecksumLabel) + ChecksumText(ContentChecksum(contents.substr(0, covered)));
}

// The dice of a file whose checksum matched, read for the tournament of `bases`.
ParsedDice ParseCheckedDice(const std::vector<std::string_view>& lines,
                            const std::string& fileBaseName, std::string_view tournamentFile,
                            const HoleBases& bases) {
  const bool withNextBases = lines.size() == kLineCountWithoutNextBases + 1;
  if ((lines.size() != kLineCountWithoutNextBases && !withNextBases) ||
      lines[kMagicAt] != kMagicLine || !lines[kGameAt].starts_with(kGameLabel) ||
      !lines[kTournamentAt].starts_with(kTournamentLabel)) {
    return {};
  }
  const auto lengths = LabelledNumbers(lines[kLengthsAt], kLengthsLabel);
  const auto nextBases = withNextBases ? LabelledNumbers(lines[kNextBasesAt], kNextBasesLabel)
                                       : std::optional<std::vector<int>>();
  if (!lengths || (withNextBases && (!nextBases || !BasesDrawable(*nextBases)))) return {};
  if (FileNameKey(lines[kGameAt].substr(kGameLabel.size())) != FileNameKey(fileBaseName) ||
      lines[kTournamentAt] !=
          std::string(kTournamentLabel) + Fingerprint(fileBaseName, tournamentFile)) {
    return {DiceFileFit::kOtherTournament, {}};
  }
  // The program's own dice of this tournament could not have rolled anything else.
  if (!LengthsFitBases(*lengths, bases)) return {};
  ParsedDice parsed{DiceFileFit::kThisTournament, {}};
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    parsed.dice.holeLengths[hole] = static_cast<int16_t>((*lengths)[hole - 1]);
  }
  if (nextBases) {
    HoleBases next;
    for (int hole = 1; hole <= kHoleCount; ++hole) {
      next[hole] = static_cast<int16_t>((*nextBases)[hole - 1]);
    }
    parsed.dice.nextHoleBases = next;
  }
  return parsed;
}

}  // namespace

std::string KeptDiceFileName(const std::string& fileBaseName) {
  return GameFileName(fileBaseName, kKeptDiceExtension);
}

std::string PendingDiceFileName(const std::string& fileBaseName) {
  return GameFileName(fileBaseName, kPendingDiceExtension);
}

std::string FormatKeptDice(const std::string& fileBaseName, std::string_view tournamentFile,
                           const KeptDice& dice) {
  std::string out;
  AppendLine(out, kMagicLine);
  AppendLine(out, std::string(kGameLabel) + fileBaseName);
  AppendLine(out, std::string(kTournamentLabel) + Fingerprint(fileBaseName, tournamentFile));
  AppendLine(out, ValuesLine(kLengthsLabel, dice.holeLengths));
  if (dice.nextHoleBases) AppendLine(out, ValuesLine(kNextBasesLabel, *dice.nextHoleBases));
  AppendLine(out, std::string(kChecksumLabel) + ChecksumText(ContentChecksum(out)));
  AppendLine(out, kEndLine);
  return out;
}

ParsedDice ParseKeptDice(std::string_view contents, const std::string& fileBaseName,
                         std::string_view tournamentFile, const HoleBases& bases) {
  const std::optional<std::vector<std::string_view>> lines = CrLfLines(contents);
  if (lines && !lines->empty() && (*lines)[0] == kOlderMagicLine) {
    return {DiceFileFit::kOtherTournament, {}};
  }
  if (!lines || !ChecksumMatches(contents, *lines)) return {};
  return ParseCheckedDice(*lines, fileBaseName, tournamentFile, bases);
}

}  // namespace wibo
