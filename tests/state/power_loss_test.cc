// Two saves (one with a moves file, one typed in the dialogue) and an undo under power cuts on
// a disk without ordered metadata: after the next start the game's files are all those of
// before the change or all those after it.

// At every moment of each change, and of the recovery after it, every combination of the directory
// operations not yet made durable by a folder sync is cut off. Checked are the game's files, their
// ".alt" copies and the archive; an undo then puts back exactly the generation before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "state/game_files.h"
#include "state/previous_generation.h"
#include "state/recovery.h"
#include "state/transaction.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;
using Change = std::function<void(FileSystem&)>;

const std::string kBaseName = "SPIEL";
const std::string kArchive = "SPIEL-Archiv";

// Every file of a generation, whatever the set is.
std::vector<std::string> GenerationFiles() {
  std::vector<std::string> names;
  for (std::string_view extension : kGenerationExtensions) {
    names.push_back(GameFileName(kBaseName, extension));
  }
  return names;
}

// Generation g: the tournament file is that of tournament g (the recovery reads its number to
// find the archive's leftovers), every other file names its generation.
std::string ContentsOf(const std::string& name, int g) {
  if (name == GameFileName(kBaseName, kTournamentFileExtension)) {
    return WithLine(ReadExample("Beispiel.TUR"), 2, std::to_string(g) + " -tes Turnier:");
  }
  return name + " der Generation " + std::to_string(g);
}

// The run that makes generation g + 1 archives the report of tournament g.
std::string ArchivedReport(int tournament) {
  return kArchive + "/" + kBaseName + "-" + std::to_string(tournament) + ".txt";
}

struct Snapshot {
  Files files;
  std::set<std::string> folders;
  Files links;
  auto operator<=>(const Snapshot&) const = default;
};

// Where the game's files are: all in its folder, or the page a link into a web folder (which
// gets the new contents while the link stays; the copy of the old page is kept in the game's
// folder).
struct Layout {
  const char* name;
  bool pageLinked;
};
const std::string kPage = GameFileName(kBaseName, kHtmlReportExtension);
const std::string kPublishedPage = "../web/seite.htm";

std::string Where(const std::string& name, const Layout& layout) {
  return layout.pageLinked && name == kPage ? kPublishedPage : name;
}

Files LinksOf(const Layout& layout) {
  return layout.pageLinked ? Files{{kPage, kPublishedPage}} : Files{};
}

// The run that makes generation 3 is typed in the dialogue: it writes no moves file, and the
// last one goes with the generation before.
const std::string kMovesFile = GameFileName(kBaseName, kMovesFileExtension);
bool TypedRun(int g) { return g == 3; }

// The game has addresses from generation 3 on: the second save writes the address file for the
// first time, and the undo takes it away again.
const std::string kAddressFile = GameFileName(kBaseName, kAddressFileExtension);
bool HasFileOf(const std::string& name, int g) { return name != kAddressFile || g >= 3; }

// Generation g as a save leaves it: its files, those of g - 1 as the ".alt" copies, and the
// reports of the runs that made the generations up to g.
Snapshot Saved(int g, const Layout& layout) {
  Snapshot snapshot{{}, {kArchive}, LinksOf(layout)};
  for (const std::string& name : GenerationFiles()) {
    if (HasFileOf(name, g)) snapshot.files[Where(name, layout)] = ContentsOf(name, g);
    if (HasFileOf(name, g - 1)) snapshot.files[name + ".alt"] = ContentsOf(name, g - 1);
  }
  if (TypedRun(g)) snapshot.files.erase(kMovesFile);
  for (int tournament = 1; tournament < g; ++tournament) {
    snapshot.files[ArchivedReport(tournament)] = "Bericht " + std::to_string(tournament);
  }
  return snapshot;
}

// Generation g taken back: the files of g - 1, no copies, the report of g - 1 gone; the dice of
// g stay, with their copy, for the run that evaluates its tournament again.
Snapshot Undone(int g, const Layout& layout) {
  Snapshot snapshot{{}, {kArchive}, LinksOf(layout)};
  for (const std::string& name : GenerationFiles()) {
    if (HasFileOf(name, g - 1)) snapshot.files[Where(name, layout)] = ContentsOf(name, g - 1);
  }
  const std::string dice = GameFileName(kBaseName, kKeptDiceExtension);
  snapshot.files[dice] = ContentsOf(dice, g);
  snapshot.files[dice + ".alt"] = ContentsOf(dice, g - 1);
  for (int tournament = 1; tournament < g - 1; ++tournament) {
    snapshot.files[ArchivedReport(tournament)] = "Bericht " + std::to_string(tournament);
  }
  return snapshot;
}

Snapshot SnapshotOf(const MemoryFileSystem& files) {
  return {files.files, files.folders, files.links};
}

MemoryFileSystem FilesOf(const Snapshot& snapshot) {
  MemoryFileSystem files;
  files.files = snapshot.files;
  files.folders = snapshot.folders;
  files.links = snapshot.links;
  return files;
}

// The run that turns generation g into g + 1.
Change SaveOf(int g) {
  return [g](FileSystem& files) {
    Transaction transaction(files, kBaseName);
    for (const std::string& name : GenerationFiles()) {
      // A game without addresses writes no address file.
      if (!HasFileOf(name, g + 1)) continue;
      if (name == kMovesFile && TypedRun(g + 1)) {
        transaction.Retire(name);
      } else {
        transaction.Stage(name, ContentsOf(name, g + 1));
      }
    }
    transaction.Stage(ArchivedReport(g), "Bericht " + std::to_string(g));
    transaction.Commit();
  };
}

// The undo of generation g.
Change UndoOf(int g) {
  return [g](FileSystem& files) {
    RestorePreviousGeneration(files, kBaseName, {ArchivedReport(g - 1)});
  };
}

void Recover(FileSystem& files) { RecoverInterruptedChange(files, kBaseName); }

// Every state that a power cut during `change` on `files` can leave: before each of its
// operations and after the last. With `fresh` the disk holds nothing pending when the change
// starts; otherwise what `files` has pending stays so (a run killed, then this change).
std::vector<MemoryFileSystem> PowerCutsDuring(const MemoryFileSystem& files, const Change& change,
                                              bool fresh = true) {
  std::vector<MemoryFileSystem> states;
  std::set<Snapshot> seen;
  std::optional<std::size_t> lastCut;
  const auto cut = [&](const MemoryFileSystem& now) {
    if (lastCut == now.powerLossChanges) return;
    lastCut = now.powerLossChanges;
    for (MemoryFileSystem& state : now.PowerLossStates()) {
      if (seen.insert(SnapshotOf(state)).second) states.push_back(std::move(state));
    }
  };
  MemoryFileSystem run = files;
  run.operations.clear();
  run.stopAt.reset();
  if (fresh) run.StartPowerLossModel();
  run.beforeOperation = cut;
  try {
    change(run);
  } catch (const FatalError&) {
    // A refusal is the check's to report, for the state it refuses.
  }
  cut(run);
  return states;
}

// One way a change may end: its files, the undo that takes them back and what that leaves
// (nothing: the undo refuses and changes nothing).
struct Outcome {
  Snapshot files;
  Change undo;
  std::optional<Snapshot> undone;
};

Outcome SavedOutcome(int g, const Layout& layout) {
  return {Saved(g, layout), UndoOf(g), Undone(g, layout)};
}

// Checks the states that power cuts and kills leave during one change: after the next start the
// files must be those of one of its two outcomes exactly, and the undo must then do what it
// does on that outcome. A state already checked is not checked again.
class CrashStateChecks {
 public:
  CrashStateChecks(Outcome before, Outcome after)
      : before_(std::move(before)), after_(std::move(after)) {}

  void Check(MemoryFileSystem state, const std::string& where) {
    if (!seen_.insert(SnapshotOf(state)).second) return;
    try {
      state.StartPowerLossModel();
      Recover(state);
    } catch (const FatalError& error) {
      Broken(where + ": the next start refuses: " + error.what() + "\n" +
             Describe(SnapshotOf(state)));
      return;
    }
    const Snapshot recovered = SnapshotOf(state);
    const Outcome* outcome = recovered == before_.files  ? &before_
                             : recovered == after_.files ? &after_
                                                         : nullptr;
    if (outcome == nullptr) {
      Broken(where + ": after the next start a mix of old and new:\n" + Describe(recovered));
      return;
    }
    bool refused = false;
    try {
      outcome->undo(state);
    } catch (const FatalError&) {
      refused = true;
    }
    if (refused != !outcome->undone || SnapshotOf(state) != outcome->undone.value_or(recovered)) {
      Broken(where + ": the undo afterwards " + (refused ? "refuses and " : "") + "leaves\n" +
             Describe(SnapshotOf(state)));
    }
  }

  std::size_t checked() const { return seen_.size(); }
  std::size_t broken() const { return broken_; }

 private:
  // The first few broken states are shown in full; the rest are counted.
  void Broken(const std::string& what) {
    if (++broken_ <= 3) ADD_FAILURE() << what;
  }

  static std::string Describe(const Snapshot& snapshot) {
    std::string text;
    for (const auto& [name, contents] : snapshot.files) {
      std::string shown = contents.substr(0, 60);
      std::replace(shown.begin(), shown.end(), '\r', ' ');
      std::replace(shown.begin(), shown.end(), '\n', '|');
      text += "  " + name + ": " + shown + "\n";
    }
    return text;
  }

  Outcome before_;
  Outcome after_;
  std::set<Snapshot> seen_;
  std::size_t broken_ = 0;
};

// Every power cut during `change` from `before`, and during the recovery from each state it
// leaves; and a kill at every operation of the change followed by a power cut during the
// recovery (the kill's operations still pending, as a killed process leaves them).
// Returns the number of operations of the change.
std::size_t CheckPowerCuts(CrashStateChecks& checks, const Outcome& before, const Change& change) {
  const MemoryFileSystem start = FilesOf(before.files);
  std::size_t cut = 0;
  for (const MemoryFileSystem& state : PowerCutsDuring(start, change)) {
    const std::string where = "power cut " + std::to_string(++cut);
    checks.Check(state, where);
    // Without a journal the recovery only removes what was staged, as the change did before its
    // journal: a power cut then leaves states of that kind again, which are checked as such.
    if (!state.Has(GameFileName(kBaseName, kJournalExtension))) continue;
    std::size_t second = 0;
    for (const MemoryFileSystem& again : PowerCutsDuring(state, Recover)) {
      checks.Check(again,
                   where + ", then power cut " + std::to_string(++second) + " in the recovery");
    }
  }
  MemoryFileSystem probe = start;
  change(probe);
  for (std::size_t kill = 0; kill <= probe.operations.size(); ++kill) {
    MemoryFileSystem killed = start;
    killed.StartPowerLossModel();
    killed.stopAt = kill;
    try {
      change(killed);
    } catch (const SimulatedCrash&) {
    }
    std::size_t second = 0;
    for (const MemoryFileSystem& state : PowerCutsDuring(killed, Recover, /*fresh=*/false)) {
      checks.Check(state, "kill at operation " + std::to_string(kill) + ", then power cut " +
                              std::to_string(++second) + " in the recovery");
    }
  }
  return probe.operations.size();
}

// Each layout (the page in the game's folder or linked into a web folder) and change (0: the
// first save, 1: the second, 2: the undo) is a test of its own, so that none runs long.
class PowerLossTest : public ::testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(PowerLossTest, EveryGenerationSurvivesAPowerCutAtAnyMomentOfTwoSavesAndAnUndo) {
  const auto [pageLinked, stepIndex] = GetParam();
  const Layout layout = pageLinked ? Layout{"the page linked into a web folder", true}
                                   : Layout{"in the game's folder", false};
  SCOPED_TRACE(layout.name);
  // The files as the program leaves them, checked before anything is cut off.
  MemoryFileSystem files = FilesOf(Saved(1, layout));
  SaveOf(1)(files);
  SaveOf(2)(files);
  ASSERT_EQ(SnapshotOf(files), Saved(3, layout));
  UndoOf(3)(files);
  ASSERT_EQ(SnapshotOf(files), Undone(3, layout));

  struct Step {
    const char* name;
    const char* id;
    Outcome before;
    Outcome after;
    Change change;
  };
  const Step steps[] = {
      {"the first save", "first_save", SavedOutcome(1, layout), SavedOutcome(2, layout), SaveOf(1)},
      {"the second save", "second_save", SavedOutcome(2, layout), SavedOutcome(3, layout),
       SaveOf(2)},
      {"the undo",
       "undo",
       SavedOutcome(3, layout),
       {Undone(3, layout), UndoOf(2), std::nullopt},
       UndoOf(3)},
  };
  const Step& step = steps[stepIndex];
  SCOPED_TRACE(step.name);
  CrashStateChecks checks(step.before, step.after);
  const std::size_t operations = CheckPowerCuts(checks, step.before, step.change);
  EXPECT_EQ(checks.broken(), 0u) << "of " << checks.checked() << " crash states";
  // Far more states than the change has operations: not only the prefixes of the change were
  // cut off, but the subsets of what was pending.
  EXPECT_GT(checks.checked(), 2 * operations);
  RecordProperty(std::string(layout.pageLinked ? "linked_" : "") + "crash_states_of_" + step.id,
                 static_cast<int>(checks.checked()));
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndChanges, PowerLossTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Range(0, 3)));

}  // namespace
}  // namespace wibo::testing
