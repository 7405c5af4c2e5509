// The journal's text: written and parsed, with the checksums of the contents it names.
#include "state/journal.h"

#include <algorithm>
#include <charconv>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "state/game_files.h"
#include "state/game_folder.h"
#include "state/report_archive.h"
#include "state/season_page_names.h"
#include "state/text_file_writer.h"

namespace wibo {
namespace {

// The layout of the journal file, shared by the reader and the writer: one field per column,
// separated by tabs (no name of a game's file holds a tab), lines ending with CR LF.
constexpr std::string_view kMagicLine = "WIBO-Journal 1";
// These words are part of the file format: the writer puts them out and the reader compares them
// byte for byte, so changing one makes journals already on disk unreadable.
constexpr std::string_view kGameLabel = "Partie";
constexpr std::string_view kReplaceLabel = "ersetzen";
constexpr std::string_view kRestoreLabel = "zurueck";
constexpr std::string_view kReplaceLinkedLabel = "ersetzen-link";
constexpr std::string_view kRestoreLinkedLabel = "zurueck-link";
constexpr std::string_view kRemoveLabel = "entfernen";
constexpr std::string_view kRetireLabel = "ablegen";
constexpr std::string_view kEndLine = "Ende";
constexpr std::string_view kLineEnd = kFileLineEnd;

// The fields of a step's line after its label.
enum class Field {
  kLink,
  kTarget,
  kStaged,
  kBackup,
  kHadOld,
  kSize,
  kChecksum,
  kOldSize,
  kOldChecksum
};

// One kind of step line: its label, the step it stands for (through the game's link or not) and
// its fields in their order.
struct StepLayout {
  std::string_view label;
  JournalStep::Kind kind;
  bool linked;
  std::initializer_list<Field> fields;
};
using enum Field;
// FormatJournal looks a row up by kind and linked and relies on finding one; ReadStep looks it up
// by label and field count. Within a row, kLink and kTarget come before kStaged and kBackup,
// because ReadStep checks those two against the names already read. A field that a row leaves out
// is not saved: the old size and checksum are kept only for a linked replacement.
const StepLayout kStepLayouts[] = {
    {kRemoveLabel, JournalStep::Kind::kRemove, false, {kTarget}},
    {kRetireLabel,
     JournalStep::Kind::kRetire,
     false,
     {kTarget, kBackup, kHadOld, kSize, kChecksum}},
    {kReplaceLabel,
     JournalStep::Kind::kReplace,
     false,
     {kTarget, kStaged, kBackup, kHadOld, kSize, kChecksum}},
    {kRestoreLabel,
     JournalStep::Kind::kRestore,
     false,
     {kTarget, kBackup, kHadOld, kSize, kChecksum}},
    {kReplaceLinkedLabel,
     JournalStep::Kind::kReplace,
     true,
     {kLink, kTarget, kStaged, kBackup, kHadOld, kSize, kChecksum, kOldSize, kOldChecksum}},
    {kRestoreLinkedLabel,
     JournalStep::Kind::kRestore,
     true,
     {kLink, kTarget, kStaged, kBackup, kHadOld, kSize, kChecksum}},
};

// Compares by CP437 keys, so "x.spi" equals "X.SPI" and accented letters match in both cases too.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return FileNameKey(a) == FileNameKey(b);
}

// Gives one field more than there are tabs, and keeps empty ones: "a\t\tb" gives "a", "" and "b".
// Even an empty line gives one empty field, so the first field can be read without a check. The
// views point into the line's own text.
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
  // Only views and a reference are kept, so all three arguments must outlive the reader.
  JournalReader(std::string_view contents, const std::string& fileName, std::string_view baseName)
      : contents_(contents), fileName_(fileName), baseName_(baseName) {}

  Journal Read() {
    if (NextLine() != kMagicLine) Fail("es ist kein Journal dieses Programms"_cp437);
    Journal journal;
    std::vector<std::string_view> game = SplitFields(NextLine());
    if (game.size() != 2 || game[0] != kGameLabel || !EqualIgnoringCase(game[1], baseName_)) {
      Fail("es gehört nicht zu dieser Partie"_cp437);
    }
    // Keeps the journal's own spelling of the name, which may differ in case from the one asked
    // for.
    journal.baseName = std::string(game[1]);
    for (;;) {
      const std::string_view line = NextLine();
      // This line is the only way out of the loop without an error. A journal cut off earlier,
      // even exactly between two steps, makes NextLine fail instead of passing for a shorter list.
      if (line == kEndLine) break;
      journal.steps.push_back(ReadStep(SplitFields(line)));
    }
    if (position_ != contents_.size()) Fail("hinter dem Ende stehen noch Zeilen"_cp437);
    return journal;
  }

 private:
  JournalStep ReadStep(const std::vector<std::string_view>& fields) {
    const auto layout = std::find_if(
        std::begin(kStepLayouts), std::end(kStepLayouts), [&](const StepLayout& candidate) {
          // The label counts as a field, hence the one added: "entfernen" with its target is two
          // fields. A known label with a field too many or too few is refused like an unknown one,
          // so the loop below never runs past the fields.
          return fields[0] == candidate.label && fields.size() == candidate.fields.size() + 1;
        });
    if (layout == std::end(kStepLayouts)) Fail("unbekannter Schritt"_cp437);
    JournalStep step;
    step.kind = layout->kind;
    // Each field is checked as it is read, against the fields before it.
    std::size_t next = 1;
    for (const Field field : layout->fields) {
      const std::string_view text = fields[next++];
      switch (field) {
        case kLink:
          step.link = GameFile(text);
          break;
        case kTarget:
          if (step.kind == JournalStep::Kind::kRemove) {
            step.target = RemovedFile(text);
          } else if (layout->linked) {
            // The target of a link may lie outside the game's folder and have any name, so it is
            // only required not to be empty; what ties the step to this game is the check of its
            // link.
            step.target = std::string(text);
            if (step.target.empty()) Fail("fremde Datei"_cp437);
          } else {
            step.target = GameFile(text);
          }
          break;
        case kStaged:
          step.staged = std::string(text);
          // Byte for byte, unlike the names of the game's files: the staged name must be built
          // from the target exactly as this line spells it.
          if (step.staged != step.target + std::string(kStagedSuffix)) Fail("fremde Datei"_cp437);
          break;
        case kBackup:
          step.backup = std::string(text);
          // In a linked step the backup is named after the link, while the staged file is named
          // after the link's target.
          if (step.backup !=
              (layout->linked ? step.link : step.target) + std::string(kBackupSuffix)) {
            Fail("fremde Datei"_cp437);
          }
          break;
        case kHadOld: {
          const std::uint64_t hadOld = Number(text, 10);
          if (hadOld > 1) Fail("unlesbarer Schritt"_cp437);
          step.hadOld = hadOld == 1;
          break;
        }
        case kSize:
          step.size = Number(text, 10);
          break;
        case kChecksum:
          step.checksum = Number(text, 16);
          break;
        case kOldSize:
          step.oldSize = Number(text, 10);
          break;
        case kOldChecksum:
          step.oldChecksum = Number(text, 16);
          break;
      }
    }
    return step;
  }

  // A file of this game that a run or an undo replaces; anything else is refused.
  std::string GameFile(std::string_view name) {
    const auto isGameFile = [&](std::string_view ext) {
      // The lengths are compared first, so that names which cannot match cost no keys.
      return name.size() == baseName_.size() + ext.size() &&
             EqualIgnoringCase(name, GameFileName(baseName_, ext));
    };
    const bool known =
        std::any_of(kGenerationExtensions.begin(), kGenerationExtensions.end(), isGameFile) ||
        isGameFile(kKeptDiceExtension) || IsArchivedReportName(name, baseName_) ||
        IsSeasonPagePath(name, baseName_);
    if (!known) Fail("es nennt eine Datei, die nicht zu dieser Partie gehört"_cp437);
    return std::string(name);
  }

  // The files a step removes for good: the dice of a run once its save holds them, the dice an
  // undo of an older version kept, the reports an undo takes back from the archive and the page
  // of a player who came with them.
  std::string RemovedFile(std::string_view name) {
    if (!EqualIgnoringCase(name, GameFileName(baseName_, kPendingDiceExtension)) &&
        !EqualIgnoringCase(name, GameFileName(baseName_, kKeptDiceExtension)) &&
        !IsArchivedReportName(name, baseName_) && !IsSeasonPagePath(name, baseName_)) {
      Fail("es nennt eine Datei, die nicht zu dieser Partie gehört"_cp437);
    }
    return std::string(name);
  }

  // The whole text must be a number: from_chars stops at the first character that does not fit, so
  // "12x" or a hexadecimal "0x1f" leaves a rest and fails. A sign, a leading blank and a value
  // beyond 64 bits fail too.
  std::uint64_t Number(std::string_view text, int base) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      Fail("unlesbarer Schritt"_cp437);
    }
    return value;
  }

  // Returns the line without its line end and moves behind it. Text without a line end at the end
  // of the contents counts as incomplete, so the last line needs one as well.
  std::string_view NextLine() {
    const std::size_t end = contents_.find(kLineEnd, position_);
    if (end == std::string_view::npos) Fail("es ist unvollständig"_cp437);
    const std::string_view line = contents_.substr(position_, end - position_);
    position_ = end + kLineEnd.size();
    return line;
  }

  // The message promises that nothing was renamed. That holds because reading only builds the list
  // of steps, and the exception leaves before the caller gets any of it; steps must not be carried
  // out while the journal is still being read.
  [[noreturn]] void Fail(Cp437Literal why) const {
    throw FatalError("Fataler Fehler: Das Journal \"" + fileName_ + "\" ist unbrauchbar (" + why +
                     "); es wurde nichts umbenannt.");
  }

  std::string_view contents_;
  const std::string& fileName_;
  std::string_view baseName_;
  std::size_t position_ = 0;
};

// The counterpart of ReadStep: sizes are written in decimal and checksums in hexadecimal, the
// bases in which Number reads them back.
std::string FieldText(const JournalStep& step, Field field) {
  switch (field) {
    case kLink:
      return step.link;
    case kTarget:
      return step.target;
    case kStaged:
      return step.staged;
    case kBackup:
      return step.backup;
    case kHadOld:
      return step.hadOld ? "1" : "0";
    case kSize:
      return std::to_string(step.size);
    case kChecksum:
      return ChecksumText(step.checksum);
    case kOldSize:
      return std::to_string(step.oldSize);
    case kOldChecksum:
      return ChecksumText(step.oldChecksum);
  }
  return {};
}

}  // namespace

// The 64-bit FNV-1a hash: the product wraps around modulo 2^64, and empty contents give the
// starting value.
std::uint64_t ContentChecksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // Unsigned, because a negative char would be sign-extended and change the upper 56 bits of the
  // hash as well.
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string ChecksumText(std::uint64_t checksum) {
  // A 64-bit value has at most 16 hexadecimal digits, so to_chars cannot run out of room. It
  // writes no leading zeros and no terminator: 255 becomes "ff", 0 becomes "0", and the length
  // comes from the returned pointer.
  char digits[17];
  const auto result = std::to_chars(digits, digits + sizeof digits, checksum, 16);
  return std::string(digits, result.ptr);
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
    // Only a replacement and a restore go through the game's link.
    const bool linked = !step.link.empty() && (step.kind == JournalStep::Kind::kReplace ||
                                               step.kind == JournalStep::Kind::kRestore);
    const StepLayout& layout = *std::find_if(
        std::begin(kStepLayouts), std::end(kStepLayouts), [&](const StepLayout& candidate) {
          return candidate.kind == step.kind && candidate.linked == linked;
        });
    out += layout.label;
    for (const Field field : layout.fields) {
      out += '\t';
      out += FieldText(step, field);
    }
    out += kLineEnd;
  }
  // Written last, so that its presence shows the reader that all steps before it are there.
  line({std::string(kEndLine)});
  return out;
}

Journal ParseJournal(std::string_view contents, const std::string& fileName,
                     std::string_view baseName) {
  // The names are copied into strings on the way, so the journal does not depend on `contents`
  // after the call.
  return JournalReader(contents, fileName, baseName).Read();
}

}  // namespace wibo
