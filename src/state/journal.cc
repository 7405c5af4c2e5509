// The journal's text: written and parsed, with the checksums of the contents it names.
#include "state/journal.h"

#include <algorithm>
#include <charconv>

#include "base/cp437.h"
#include "base/run_end.h"
#include "state/game_files.h"
#include "state/game_folder.h"
#include "state/report_archive.h"
#include "state/text_file_writer.h"

namespace wibo {
namespace {

// The layout of the journal file, shared by the reader and the writer: one field per column,
// separated by tabs (no name of a game's file holds a tab), lines ending with CR LF.
constexpr std::string_view kMagicLine = "WIBO-Journal 1";
constexpr std::string_view kGameLabel = "Partie";
constexpr std::string_view kReplaceLabel = "ersetzen";
constexpr std::string_view kRestoreLabel = "zurueck";
constexpr std::string_view kReplaceLinkedLabel = "ersetzen-link";
constexpr std::string_view kRestoreLinkedLabel = "zurueck-link";
constexpr std::string_view kRemoveLabel = "entfernen";
constexpr std::string_view kRetireLabel = "ablegen";
constexpr std::string_view kEndLine = "Ende";
constexpr std::string_view kLineEnd = kFileLineEnd;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return FileNameKey(a) == FileNameKey(b);
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

class JournalReader {
 public:
  JournalReader(std::string_view contents, const std::string& fileName, std::string_view baseName)
      : contents_(contents), fileName_(fileName), baseName_(baseName) {}

  Journal Read() {
    if (NextLine() != kMagicLine) Fail("es ist kein Journal dieses Programms");
    Journal journal;
    std::vector<std::string_view> game = SplitFields(NextLine());
    if (game.size() != 2 || game[0] != kGameLabel || !EqualIgnoringCase(game[1], baseName_)) {
      Fail("es gehört nicht zu dieser Partie");
    }
    journal.baseName = std::string(game[1]);
    for (;;) {
      const std::string_view line = NextLine();
      if (line == kEndLine) break;
      journal.steps.push_back(ReadStep(SplitFields(line)));
    }
    if (position_ != contents_.size()) Fail("hinter dem Ende stehen noch Zeilen");
    return journal;
  }

 private:
  JournalStep ReadStep(const std::vector<std::string_view>& fields) {
    JournalStep step;
    std::size_t next = 1;
    bool linked = false;
    if (fields[0] == kRemoveLabel && fields.size() == 2) {
      step.kind = JournalStep::Kind::kRemove;
      step.target = RemovedFile(fields[1]);
      return step;
    }
    if (fields[0] == kRetireLabel && fields.size() == 6) {
      step.kind = JournalStep::Kind::kRetire;
      step.target = GameFile(fields[1]);
      step.backup = std::string(fields[2]);
      if (step.backup != step.target + std::string(kBackupSuffix)) Fail("fremde Datei");
      const std::uint64_t hadOld = Number(fields[3], 10);
      if (hadOld > 1) Fail("unlesbarer Schritt");
      step.hadOld = hadOld == 1;
      step.size = Number(fields[4], 10);
      step.checksum = Number(fields[5], 16);
      return step;
    }
    if (fields[0] == kReplaceLabel && fields.size() == 7) {
      step.kind = JournalStep::Kind::kReplace;
    } else if (fields[0] == kRestoreLabel && fields.size() == 6) {
      step.kind = JournalStep::Kind::kRestore;
    } else if (fields[0] == kReplaceLinkedLabel && fields.size() == 10) {
      step.kind = JournalStep::Kind::kReplace;
      linked = true;
    } else if (fields[0] == kRestoreLinkedLabel && fields.size() == 8) {
      step.kind = JournalStep::Kind::kRestore;
      linked = true;
    } else {
      Fail("unbekannter Schritt");
    }
    if (linked) {
      step.link = GameFile(fields[next++]);
      step.target = std::string(fields[next++]);
      if (step.target.empty()) Fail("fremde Datei");
    } else {
      step.target = GameFile(fields[next++]);
    }
    if (step.kind == JournalStep::Kind::kReplace || linked) {
      step.staged = std::string(fields[next++]);
      if (step.staged != step.target + std::string(kStagedSuffix)) Fail("fremde Datei");
    }
    step.backup = std::string(fields[next++]);
    const std::string& file = linked ? step.link : step.target;
    if (step.backup != file + std::string(kBackupSuffix)) Fail("fremde Datei");
    const std::uint64_t hadOld = Number(fields[next++], 10);
    if (hadOld > 1) Fail("unlesbarer Schritt");
    step.hadOld = hadOld == 1;
    step.size = Number(fields[next++], 10);
    step.checksum = Number(fields[next++], 16);
    if (linked && step.kind == JournalStep::Kind::kReplace) {
      step.oldSize = Number(fields[next++], 10);
      step.oldChecksum = Number(fields[next++], 16);
    }
    return step;
  }

  // A file of this game that a run or an undo replaces; anything else is refused.
  std::string GameFile(std::string_view name) {
    const auto isGameFile = [&](std::string_view ext) {
      return name.size() == baseName_.size() + ext.size() &&
             EqualIgnoringCase(name, GameFileName(baseName_, ext));
    };
    const bool known =
        std::any_of(kGenerationExtensions.begin(), kGenerationExtensions.end(), isGameFile) ||
        isGameFile(kKeptDiceExtension) || IsArchivedReportName(name, baseName_);
    if (!known) Fail("es nennt eine Datei, die nicht zu dieser Partie gehört");
    return std::string(name);
  }

  // The files a step removes for good: the dice of a run once its save holds them, the dice an
  // undo of an older version kept, the reports an undo takes back from the archive.
  std::string RemovedFile(std::string_view name) {
    if (!EqualIgnoringCase(name, GameFileName(baseName_, kPendingDiceExtension)) &&
        !EqualIgnoringCase(name, GameFileName(baseName_, kKeptDiceExtension)) &&
        !IsArchivedReportName(name, baseName_)) {
      Fail("es nennt eine Datei, die nicht zu dieser Partie gehört");
    }
    return std::string(name);
  }

  std::uint64_t Number(std::string_view text, int base) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      Fail("unlesbarer Schritt");
    }
    return value;
  }

  std::string_view NextLine() {
    const std::size_t end = contents_.find(kLineEnd, position_);
    if (end == std::string_view::npos) Fail("es ist unvollständig");
    const std::string_view line = contents_.substr(position_, end - position_);
    position_ = end + kLineEnd.size();
    return line;
  }

  [[noreturn]] void Fail(std::string_view why) const {
    throw FatalError("Fataler Fehler: Das Journal \"" + fileName_ + "\" ist unbrauchbar (" +
                     Cp437(why) + "); es wurde nichts umbenannt.");
  }

  std::string_view contents_;
  const std::string& fileName_;
  std::string_view baseName_;
  std::size_t position_ = 0;
};

std::string Hex(std::uint64_t value) {
  char digits[17];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
  return std::string(digits, result.ptr);
}

}  // namespace

std::uint64_t ContentChecksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string FormatJournal(const Journal& journal) {
  std::string out;
  auto line = [&out](std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
      if (!first) out += '\t';
      out += field;
      first = false;
    }
    out += kLineEnd;
  };
  line({std::string(kMagicLine)});
  line({std::string(kGameLabel), journal.baseName});
  for (const JournalStep& step : journal.steps) {
    const std::string hadOld = step.hadOld ? "1" : "0";
    const bool replace = step.kind == JournalStep::Kind::kReplace;
    if (step.kind == JournalStep::Kind::kRemove) {
      line({std::string(kRemoveLabel), step.target});
    } else if (step.kind == JournalStep::Kind::kRetire) {
      line({std::string(kRetireLabel), step.target, step.backup, hadOld, std::to_string(step.size),
            Hex(step.checksum)});
    } else if (!step.link.empty() && replace) {
      line({std::string(kReplaceLinkedLabel), step.link, step.target, step.staged, step.backup,
            hadOld, std::to_string(step.size), Hex(step.checksum), std::to_string(step.oldSize),
            Hex(step.oldChecksum)});
    } else if (!step.link.empty()) {
      line({std::string(kRestoreLinkedLabel), step.link, step.target, step.staged, step.backup,
            hadOld, std::to_string(step.size), Hex(step.checksum)});
    } else if (replace) {
      line({std::string(kReplaceLabel), step.target, step.staged, step.backup, hadOld,
            std::to_string(step.size), Hex(step.checksum)});
    } else {
      line({std::string(kRestoreLabel), step.target, step.backup, hadOld, std::to_string(step.size),
            Hex(step.checksum)});
    }
  }
  line({std::string(kEndLine)});
  return out;
}

Journal ParseJournal(std::string_view contents, const std::string& fileName,
                     std::string_view baseName) {
  return JournalReader(contents, fileName, baseName).Read();
}

}  // namespace wibo
