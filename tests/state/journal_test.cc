// The journal's file: every kind of step written in its fixed layout and read back, and the
// lines a reader must refuse.
#include "state/journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_end.h"

namespace wibo {
namespace {

using Kind = JournalStep::Kind;

// Fills the fields the tests don't vary with fixed values, which appear in the file as "1", "120"
// and "abc": the flag for an old file, the size in decimal and the checksum in hexadecimal without
// a prefix.
JournalStep Step(Kind kind, std::string target, std::string staged, std::string backup,
                 std::string link = "") {
  JournalStep step;
  step.kind = kind;
  step.target = std::move(target);
  step.staged = std::move(staged);
  step.backup = std::move(backup);
  step.link = std::move(link);
  step.hadOld = true;
  step.size = 120;
  step.checksum = 0xabc;
  return step;
}

// One step of every kind, and the lines a journal of older runs holds for them: the layout of a
// journal left on disk must stay readable.
Journal EveryKind() {
  Journal journal;
  journal.baseName = "SPIEL";
  journal.steps.push_back(Step(Kind::kReplace, "SPIEL.SPI", "SPIEL.SPI.neu", "SPIEL.SPI.alt"));
  // The staged name stays empty because the line for this kind has no field for it; a name set
  // here would be lost in the file and fail the comparison after reading.
  journal.steps.push_back(Step(Kind::kRestore, "SPIEL.TUR", "", "SPIEL.TUR.alt"));
  JournalStep linked =
      Step(Kind::kReplace, "/x/S.AUS", "/x/S.AUS.neu", "SPIEL.AUS.alt", "SPIEL.AUS");
  // Only a replacement through a link writes the old file's size and checksum, as the last two
  // fields "7" and "1f". The linked restore below leaves them at their defaults, since its line
  // has no place for them.
  linked.oldSize = 7;
  linked.oldChecksum = 0x1f;
  journal.steps.push_back(linked);
  journal.steps.push_back(
      Step(Kind::kRestore, "/x/S.HTM", "/x/S.HTM.neu", "SPIEL.HTM.alt", "SPIEL.HTM"));
  // Built without Step, because a removal's line holds nothing but its target. The flag, size and
  // checksum that Step sets would not come back when the line is read.
  JournalStep removed;
  removed.kind = Kind::kRemove;
  removed.target = "SPIEL.WRF.offen";
  journal.steps.push_back(removed);
  journal.steps.push_back(Step(Kind::kRetire, "SPIEL.ZUG", "", "SPIEL.ZUG.alt"));
  return journal;
}

// Written out by hand instead of taken from FormatJournal: a change made alike in writer and
// reader would still pass a round trip, but not this comparison.
constexpr std::string_view kEveryKindFile =
    "WIBO-Journal 1\r\n"
    "Partie\tSPIEL\r\n"
    "ersetzen\tSPIEL.SPI\tSPIEL.SPI.neu\tSPIEL.SPI.alt\t1\t120\tabc\r\n"
    "zurueck\tSPIEL.TUR\tSPIEL.TUR.alt\t1\t120\tabc\r\n"
    "ersetzen-link\tSPIEL.AUS\t/x/S.AUS\t/x/S.AUS.neu\tSPIEL.AUS.alt\t1\t120\tabc\t7\t1f\r\n"
    "zurueck-link\tSPIEL.HTM\t/x/S.HTM\t/x/S.HTM.neu\tSPIEL.HTM.alt\t1\t120\tabc\r\n"
    "entfernen\tSPIEL.WRF.offen\r\n"
    "ablegen\tSPIEL.ZUG\tSPIEL.ZUG.alt\t1\t120\tabc\r\n"
    "Ende\r\n";

TEST(JournalTest, EveryKindOfStepIsWrittenInItsLayoutAndReadBack) {
  const Journal journal = EveryKind();
  EXPECT_EQ(FormatJournal(journal), kEveryKindFile);
  const Journal read = ParseJournal(kEveryKindFile, "SPIEL.JRN", "SPIEL");
  EXPECT_EQ(read.baseName, "SPIEL");
  // Must stop the test on a difference, as the loop indexes both lists with the count of the one
  // read.
  ASSERT_EQ(read.steps.size(), journal.steps.size());
  for (std::size_t i = 0; i < read.steps.size(); ++i) {
    const JournalStep& want = journal.steps[i];
    const JournalStep& got = read.steps[i];
    EXPECT_EQ(got.kind, want.kind) << i;
    EXPECT_EQ(got.target, want.target) << i;
    EXPECT_EQ(got.staged, want.staged) << i;
    EXPECT_EQ(got.backup, want.backup) << i;
    EXPECT_EQ(got.link, want.link) << i;
    EXPECT_EQ(got.hadOld, want.hadOld) << i;
    EXPECT_EQ(got.size, want.size) << i;
    EXPECT_EQ(got.checksum, want.checksum) << i;
    EXPECT_EQ(got.oldSize, want.oldSize) << i;
    EXPECT_EQ(got.oldChecksum, want.oldChecksum) << i;
  }
}

// Each line breaks one rule, and the reason must match it. The step for "ANDERS.SPI" has names
// that agree with each other and fails only because they belong to another game; removing
// "SPIEL.SPI" is refused although the name belongs to this one.
TEST(JournalTest, AStepLineOutsideItsLayoutIsRefusedWithItsReason) {
  struct Case {
    std::string line;
    std::string reason;
  };
  const std::vector<Case> cases = {
      // A field too few or too many for its label.
      {"ersetzen\tSPIEL.SPI\tSPIEL.SPI.neu\tSPIEL.SPI.alt\t1\t120", "unbekannter Schritt"},
      {"entfernen\tSPIEL.WRF.offen\t1", "unbekannter Schritt"},
      {"umbenennen\tSPIEL.SPI", "unbekannter Schritt"},
      // Each name checked against the fields before it.
      {"ersetzen\tSPIEL.SPI\tANDERS.neu\tSPIEL.SPI.alt\t1\t120\tabc", "fremde Datei"},
      {"zurueck\tSPIEL.TUR\tSPIEL.SPI.alt\t1\t120\tabc", "fremde Datei"},
      {"zurueck-link\tSPIEL.HTM\t/x/S.HTM\t/x/S.HTM.neu\t/x/S.HTM.alt\t1\t120\tabc",
       "fremde Datei"},
      {"ersetzen\tANDERS.SPI\tANDERS.SPI.neu\tANDERS.SPI.alt\t1\t120\tabc",
       "nicht zu dieser Partie"},
      {"entfernen\tSPIEL.SPI", "nicht zu dieser Partie"},
      // Numbers.
      {"ablegen\tSPIEL.ZUG\tSPIEL.ZUG.alt\t2\t120\tabc", "unlesbarer Schritt"},
      {"ablegen\tSPIEL.ZUG\tSPIEL.ZUG.alt\t1\t12x\tabc", "unlesbarer Schritt"},
  };
  for (const Case& c : cases) {
    // Header, game line and end are valid, so a refusal can come only from the step between them.
    const std::string file = "WIBO-Journal 1\r\nPartie\tSPIEL\r\n" + c.line + "\r\nEnde\r\n";
    try {
      ParseJournal(file, "SPIEL.JRN", "SPIEL");
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const FatalError& error) {
      // Only part of the message is compared, so the wording around the reason may change.
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << c.line << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace wibo
