// The dice file's format and checksum, which of the two dice files a run uses, and which dice
// files another user could have planted: in memory.
#include "state/kept_dice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/cp437.h"
#include "base/run_end.h"
#include "state/dice_files.h"
#include "state/hole_dice.h"
#include "state/tournament_file.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/fatal_message.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

// Read once, before the tests start, and shared by all of them; tests that need another tournament
// change a copy.
const std::string kTournament = ReadExample("Beispiel.TUR");

HoleBases BasesOf(const std::string& tournament) {
  return ParseTournamentFile(tournament, "Beispiel.TUR").holeBases;
}

// Dice that the example's tournament could have rolled: each hole its dice's smallest roll above
// its base.
KeptDice SomeDice(bool withNextBases = true) {
  // The lengths must be possible rolls, because ParseKeptDice checks them against the bases and
  // calls a file damaged if one can't be rolled. Holes count from 1.
  KeptDice dice;
  const HoleBases bases = BasesOf(kTournament);
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    dice.holeLengths[hole] = static_cast<int16_t>(bases[hole] + HoleDiceOf(hole).SmallestRoll());
  }
  if (withNextBases) {
    HoleBases next;
    // Any distinct values do here, 151 for the first hole and so on; they only have to come back
    // unchanged.
    for (int hole = 1; hole <= kHoleCount; ++hole) next[hole] = static_cast<int16_t>(150 + hole);
    dice.nextHoleBases = next;
  }
  return dice;
}

// Takes the bases from the same tournament text the dice are compared with, so a changed
// tournament can't be paired with the bases of the other one.
DiceFileFit FitOf(const std::string& contents, const std::string& tournament = kTournament) {
  return ParseKeptDice(contents, "Beispiel", tournament, BasesOf(tournament)).fit;
}

// Changes only the first place found, so for the line ends a single changed one is enough to make
// the file damaged. A missing text is reported and the input returned as it was, because replacing
// at npos would throw.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The next bases are optional, and their absence must survive too: a file without them must not
// come back with zeros.
TEST(KeptDiceFormatTest, TheDiceComeBackAsWrittenWithOrWithoutTheNextBases) {
  for (const bool withNextBases : {true, false}) {
    const KeptDice dice = SomeDice(withNextBases);
    const ParsedDice parsed = ParseKeptDice(FormatKeptDice("Beispiel", kTournament, dice),
                                            "Beispiel", kTournament, BasesOf(kTournament));
    // The dice are compared only once the file fits.
    ASSERT_EQ(parsed.fit, DiceFileFit::kThisTournament) << withNextBases;
    EXPECT_EQ(parsed.dice.holeLengths, dice.holeLengths);
    EXPECT_EQ(parsed.dice.nextHoleBases, dice.nextHoleBases);
  }
}

// Damage and a different tournament are kept apart because FindKeptDice treats them differently:
// it stops at a damaged file but passes over another tournament's. A file with an older version's
// header counts as the latter, although it has no checksum.
TEST(KeptDiceFormatTest, AFileChangedByHandIsDamagedAnotherTournamentsIsNot) {
  const std::string file = FormatKeptDice("Beispiel", kTournament, SomeDice());
  const std::string lengths = "Bahnen\t" + std::to_string(SomeDice().holeLengths[1]);
  const std::string otherSettings =
      WithLine(kTournament, 17,
               Cp437("N (J/N) Sollen Erwartungswerte in der Auswertung "
                     "angezeigt werden?"));
  // The first length the base itself: no roll gives it.
  KeptDice unrollable = SomeDice();
  // FormatKeptDice computes a correct checksum for this file too, so only the check against the
  // possible rolls can find the fault.
  unrollable.holeLengths[1] = BasesOf(kTournament)[1];
  const struct {
    const char* name;
    std::string contents;
    // The tournament the dice file is held against. Some cases change this text and leave the dice
    // file as it is, to show which parts of a tournament tie the dice to it.
    std::string tournament;
    DiceFileFit fit;
  } cases[] = {
      {"a length changed within its range", Replaced(file, lengths, "Bahnen\t214"), kTournament,
       DiceFileFit::kDamaged},
      {"the checksum changed", Replaced(file, "Pruefsumme\t", "Pruefsumme\t1"), kTournament,
       DiceFileFit::kDamaged},
      {"cut short", file.substr(0, file.size() - 6), kTournament, DiceFileFit::kDamaged},
      {"three bytes", "abc", kTournament, DiceFileFit::kDamaged},
      {"empty", "", kTournament, DiceFileFit::kDamaged},
      {"its line ends changed", Replaced(file, "\r\n", "\n"), kTournament, DiceFileFit::kDamaged},
      {"whole, but a length no roll gives", FormatKeptDice("Beispiel", kTournament, unrollable),
       kTournament, DiceFileFit::kDamaged},
      {"of another game", FormatKeptDice("Anderes", kTournament, SomeDice()), kTournament,
       DiceFileFit::kOtherTournament},
      {"of another tournament name", file, WithLine(kTournament, 3, "Herbstpokal"),
       DiceFileFit::kOtherTournament},
      {"of an older version", "WIBO-Wuerfel 1\r\nPartie\tBeispiel\r\n", kTournament,
       DiceFileFit::kOtherTournament},
      {"with other settings behind the tournament", file, otherSettings,
       DiceFileFit::kThisTournament},
      // As an editor may save it: the same tournament to the program.
      {"with the tournament file's line ends changed", file, WithoutCarriageReturns(kTournament),
       DiceFileFit::kThisTournament},
      {"with the game's name in other letters", FormatKeptDice("BEISPIEL", kTournament, SomeDice()),
       kTournament, DiceFileFit::kThisTournament},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitOf(c.contents, c.tournament), c.fit) << c.name << "\n" << c.contents;
  }
}

// Holds a folder with the example's tournament file and no dice. Each test gets its own instance,
// adds the dice files it needs and calls Find, which looks for them as a run of that tournament
// would.
class DiceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { files.files["Beispiel.TUR"] = kTournament; }

  DiceFound Find() { return FindKeptDice(files, "Beispiel", kTournament, BasesOf(kTournament)); }

  MemoryFileSystem files;
};

TEST_F(DiceFilesTest, TheDiceOfARunBrokenOffComeBeforeThoseOfTheGeneration) {
  KeptDice later = SomeDice(/*withNextBases=*/false);
  // One more on the second hole makes the two sets of dice differ, so the lengths show which file
  // was used as well as the reported source does.
  later.holeLengths[2] = static_cast<int16_t>(later.holeLengths[2] + 1);
  files.files["Beispiel.WRF"] = FormatKeptDice("Beispiel", kTournament, SomeDice());
  files.files["Beispiel.WRF.offen"] = FormatKeptDice("Beispiel", kTournament, later);
  DiceFound found = Find();
  ASSERT_TRUE(found.kept);
  EXPECT_EQ(found.kept->source, KeptDiceSource::kBrokenOffRun);
  EXPECT_EQ(found.kept->dice.holeLengths, later.holeLengths);
  EXPECT_FALSE(found.pendingIgnored);

  // Those of another tournament are named and passed over for the generation's.
  files.files["Beispiel.WRF.offen"] =
      FormatKeptDice("Beispiel", WithLine(kTournament, 2, "5 -tes Turnier:"), later);
  // Only the pending file was replaced, so the generation's dice from above are now the ones
  // found. The name of the file passed over is returned with them.
  found = Find();
  ASSERT_TRUE(found.kept);
  EXPECT_EQ(found.kept->source, KeptDiceSource::kRunTakenBack);
  EXPECT_EQ(found.pendingIgnored, "Beispiel.WRF.offen");

  // A damaged file stops the run whichever the other is.
  files.files["Beispiel.WRF"] = "abc";
  // Both files are now unfit, each in its own way: the pending one belongs to another tournament,
  // and the generation's is too broken to tell. The damage wins and ends the run.
  const std::string message = FatalMessage([&] { Find(); });
  EXPECT_NE(message.find("\"Beispiel.WRF\" ist beschädigt"), std::string::npos) << message;
  EXPECT_NE(message.find("Wer neu würfeln will, entfernt sie."), std::string::npos) << message;
}

TEST_F(DiceFilesTest, KeptPendingDiceReplaceEarlierOnesWithoutAStagedFileLeft) {
  // Leftover text that is no dice file at all: it must be replaced without being read as dice.
  files.files["Beispiel.WRF.offen"] = "vom vorigen Lauf";
  files.files["Beispiel.LCK"] = "";
  std::unique_ptr<FileLock> lock = files.TryLock("Beispiel.LCK", std::nullopt);
  KeepPendingDice(files, *lock, "Beispiel", kTournament, SomeDice());
  EXPECT_EQ(files.Contents("Beispiel.WRF.offen"),
            FormatKeptDice("Beispiel", kTournament, SomeDice()));
  // The new dice are first written under this name and then renamed, so a leftover would mean the
  // replacement wasn't finished.
  EXPECT_FALSE(files.Has("Beispiel.WRF.offen.neu"));
  // Calling back() on an empty list is undefined, so the test has to end here if nothing was
  // recorded.
  ASSERT_FALSE(files.operations.empty());
  // A rename lasts through a crash only when the directory has been synced after it, so this must
  // be the last operation.
  EXPECT_EQ(files.operations.back().operation, "syncdir") << "durable when it returns";
}

// Who may have put a dice file there: in a folder shared through its group another master's is
// the game's, in a sticky folder it is not; a link is never the program's own.
TEST_F(DiceFilesTest, ADiceFileThatAnotherUserCouldHavePlantedIsRefusedWithItsOwner) {
  const struct {
    const char* name;
    bool sticky;
    // A null pointer leaves the owner unset, which stands for the user's own file.
    const char* owner;
    unsigned permissions;
    bool link;
    const char* refusal;
  } cases[] = {
      {"another master's in a shared folder", false, "jana", 0644, false, nullptr},
      {"another user's in a sticky folder", true, "jana", 0644, false,
       "\"Beispiel.WRF\" gehört dem Benutzer \"jana\" und wird nicht verwendet. In diesem Ordner "
       "kann nur er (oder der Besitzer des Ordners) sie entfernen"},
      {"the user's own in a sticky folder", true, nullptr, 0644, false, nullptr},
      {"one that everybody may write", false, nullptr, 0666, false,
       "\"Beispiel.WRF\" darf auch von anderen Benutzern geändert werden"},
      {"a link", false, nullptr, 0644, true, "\"Beispiel.WRF\" ist eine Verknüpfung"},
  };
  for (const auto& c : cases) {
    // Owners, links and permissions of the case before must not carry over.
    files = MemoryFileSystem();
    files.files["Beispiel.TUR"] = kTournament;
    files.stickyFolder = c.sticky;
    if (c.link) {
      files.links["Beispiel.WRF"] = "/tmp/anderswo";
    } else {
      // These bytes are no valid dice file, and still the allowed cases give no error: the check
      // judges owner, permissions and kind of entry, not the contents.
      files.files["Beispiel.WRF"] = "abc";
    }
    if (c.owner) files.owners["Beispiel.WRF"] = c.owner;
    files.permissions["Beispiel.WRF"] = c.permissions;
    const std::string message =
        FatalMessage([&] { RefuseForeignDiceFiles(files, "Beispiel", "Beispiel.TUR"); });
    // A null refusal means the file must be accepted, shown by an empty message. It must not reach
    // find() below, which needs a real string.
    if (c.refusal == nullptr) {
      EXPECT_EQ(message, "") << c.name;
    } else {
      EXPECT_NE(message.find(c.refusal), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find("Es wurde nichts geändert."), std::string::npos) << c.name;
      EXPECT_EQ(message.find("Journal"), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace wibo::testing
