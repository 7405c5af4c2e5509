// The weekly routine with a moves file through the real program: the template, filled in, checked
// and run with no input at all writes the files of the dialogue with the same answers; a wrong
// move is corrected by an undo and a rerun with the dice kept; a FIFO is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "base/utf8.h"
#include "e2e/wibo_process.h"
#include "mail/address_check.h"
#include "support/example_game.h"
#include "support/joined_lines.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// Plays the same week twice, once typed and once from a moves file, and compares the resulting
// files byte for byte. Two folders start from the same example files: dialogue_ gets the typed
// run, withMoves_ the runs with --moves. There the program prints a template, FilledIn puts in the
// moves, and the text is stored at movesPath_ to be checked and run. The comparison rests on equal
// dice, which Run steers with a seed. Other tests feed changed or faulty files and look at what
// was written or left alone.
const char* const kGameFiles[] = {"Beispiel.SPI", "Beispiel.TUR", "Beispiel.AUS", "Beispiel.HTM",
                                  "Beispiel.txt"};

// The README's run of the example game, typed; Anna Falk swaps her club 63 to 70.
Keys TypedExampleRun() {
  // The answers have to say the same as FilledIn: a 0 for "-", the count 1 with 63 and 70 for
  // "63>70", and a No for "NMR".
  Keys keys;
  keys.Line("Beispiel").Line("15.06.2025");
  keys.Yes().Number(0).Yes();
  keys.Yes().Number(1).Number(63).Number(70).Yes();
  for (int i = 0; i < 3; ++i) keys.Yes().Number(0).Yes();
  keys.No().Yes();
  keys.No().Yes();
  keys.Yes().Number(0).Yes();
  return keys.No().Return().Return().Line("Sommercup").Return();
}

// The template with the same moves filled in.
std::string FilledIn(std::string moves, const std::string& annasMove) {
  // ASSERT_NE needs a function that returns void, which FilledIn is not, so it sits in this
  // lambda. On a failure the text stays as it was and FilledIn goes on.
  const auto fill = [&moves](const std::string& name, const std::string& move) {
    // The line breaks tie the match to a whole line, and the replacement puts both back because
    // the neighbouring lines need them: "\nAnna Falk: ?\n" becomes "\nAnna Falk: 63>70\n".
    const std::string open = "\n" + name + ": ?\n";
    const std::size_t at = moves.find(open);
    ASSERT_NE(at, std::string::npos) << name << "\n" << moves;
    moves.replace(at, open.size(), "\n" + name + ": " + move + "\n");
  };
  for (const char* name :
       {"Bernd Kühn", "Carla Stern", "Dieter Wolf", "Gabi Strauß", "Heinz Berg"}) {
    fill(name, "-");
  }
  fill("Anna Falk", annasMove);
  fill("Eva Brandt", "NMR");
  fill("Frank Adler", "NMR");
  // The two lines in front end in CR LF, the player lines of the template in LF, so the runs also
  // have to cope with mixed line ends.
  return "ZAT: 15.06.2025\r\nNächstes Turnier: Sommercup\r\n" + moves;
}

class MovesRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    for (const fs::path& game : {dialogue_, withMoves_}) {
      fs::create_directory(game);
      for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
        WriteBytes(game / file, ReadExample(file));
      }
    }
  }

  ProcessResult Run(const fs::path& game, const std::vector<std::string>& arguments, int seed,
                    const Keys& keys = Keys()) {
    RunOptions options;
    options.arguments = arguments;
    // Runs with equal seeds roll equal dice, on which the comparison of the two folders rests.
    options.environment = {"WIBO_TEST_SEED=" + std::to_string(seed)};
    return RunWibo(game, root_.path(), keys, options);
  }

  std::map<std::string, std::string> GameFiles(const fs::path& game) {
    std::map<std::string, std::string> files;
    for (const char* name : kGameFiles) files[name] = ReadBytes(game / name);
    return files;
  }

  TempFolder root_{"wibo_moves"};
  fs::path dialogue_ = root_.path() / "dialog";
  fs::path withMoves_ = root_.path() / "zugdatei";
  std::string movesPath_ = (root_.path() / "zuege.txt").string();
};

TEST_F(MovesRoutineTest, TheFilledInTemplateRunsWithoutInputAndWritesTheDialoguesFiles) {
  const ProcessResult typed = Run(dialogue_, {}, 21, TypedExampleRun());
  ASSERT_EQ(typed.exitCode, 0) << typed.output;

  const ProcessResult moves = Run(withMoves_, {"--moves-template", "Beispiel"}, 1);
  ASSERT_EQ(moves.exitCode, 0) << moves.output;
  const std::string filled = FilledIn(moves.output, "63>70");
  WriteBytes(movesPath_, filled);
  const ProcessResult check = Run(withMoves_, {"--check", "Beispiel", "--moves", movesPath_}, 1);
  ASSERT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(ReadBytes(withMoves_ / "Beispiel.AUS"), "");

  const ProcessResult run = Run(withMoves_, {"Beispiel", "--moves", movesPath_}, 21);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(GameFiles(withMoves_), GameFiles(dialogue_));
  EXPECT_EQ(ReadBytes(withMoves_ / "Beispiel.ZUG"), filled);
  EXPECT_FALSE(fs::exists(withMoves_ / "Beispiel.ADR")) << "a game without addresses has none";
}

TEST_F(MovesRoutineTest, ANewcomersAddressIsCheckedAndKeptByTheRun) {
  if (!MailLibraryAvailable()) GTEST_SKIP() << "built without the mail library";
  const std::string moves =
      FilledIn(Run(withMoves_, {"--moves-template", "Beispiel"}, 1).output, "63>70");
  WriteBytes(movesPath_, moves +
                             "Neu: Ida Neumann <ida@example.org, udo@example.org>: 310 240 "
                             "180 120 55 3\r\n");
  const ProcessResult refused = Run(withMoves_, {"--check", "Beispiel", "--moves", movesPath_}, 1);
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_NE(refused.output.find("ist keine"), std::string::npos) << refused.output;

  WriteBytes(movesPath_, moves +
                             "Neu: Jürgen Müller <jürgen@müller.example>: 310 "
                             "240 180 120 55 3\r\n");
  const ProcessResult check = Run(withMoves_, {"--check", "Beispiel", "--moves", movesPath_}, 1);
  ASSERT_EQ(check.exitCode, 0) << check.output;
  EXPECT_FALSE(fs::exists(withMoves_ / "Beispiel.ADR")) << "the check changes nothing";
  const ProcessResult run = Run(withMoves_, {"Beispiel", "--moves", movesPath_}, 21);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The game had no address file before, so the run makes one: the lines for the game master and
  // the sending stay empty, and the newcomer is the only entry.
  EXPECT_EQ(ReadBytes(withMoves_ / "Beispiel.ADR"),
            "WIBO-Adressen 1\r\nSpielleiter:\r\nVersand:\r\n"
            "Jürgen Müller <jürgen@müller.example>\r\n");
}

TEST_F(MovesRoutineTest, AWrongMoveIsCorrectedByAnUndoAndARerunWithTheDiceKept) {
  ASSERT_EQ(Run(dialogue_, {}, 21, TypedExampleRun()).exitCode, 0);
  // Taken before the first run, while the game still stands at the tournament to be evaluated; the
  // same text serves again after the undo.
  const std::string moves = Run(withMoves_, {"--moves-template", "Beispiel"}, 1).output;

  WriteBytes(movesPath_, FilledIn(moves, "63>71"));
  ASSERT_EQ(Run(withMoves_, {"Beispiel", "--moves", movesPath_}, 21).exitCode, 0);
  const ProcessResult undo = Run(withMoves_, {"--undo", "Beispiel"}, 1, Keys().Yes());
  ASSERT_EQ(undo.exitCode, 0) << undo.output;
  EXPECT_FALSE(fs::exists(withMoves_ / "Beispiel.ZUG"));

  WriteBytes(movesPath_, FilledIn(moves, "63>70"));
  // With seed 99 in place of 21, files equal to the dialogue's show that the rerun takes the dice
  // of the undone run and not those of its own seed.
  const ProcessResult rerun = Run(withMoves_, {"Beispiel", "--moves", movesPath_}, 99);
  ASSERT_EQ(rerun.exitCode, 0) << rerun.output;
  EXPECT_EQ(GameFiles(withMoves_), GameFiles(dialogue_));
}

// The UTF-8 text as Latin-1 bytes (it holds no character beyond U+00FF).
std::string Latin1(const std::string& utf8) {
  std::string bytes;
  // DecodeUtf8 moves i on to the next character, which is why the loop has no step. "ü", the bytes
  // C3 BC, is decoded to U+00FC and stored as FC; a character above U+00FF would be cut to its low
  // byte.
  for (std::size_t i = 0; i < utf8.size();) bytes += static_cast<char>(DecodeUtf8(utf8, i));
  return bytes;
}

// The UTF-8 text with its umlauts decomposed, as macOS editors write them.
std::string Decomposed(std::string text) {
  for (const auto& [composed, decomposed] : {std::pair<std::string, std::string>{"ä", "a\xCC\x88"},
                                             {"ö", "o\xCC\x88"},
                                             {"ü", "u\xCC\x88"},
                                             {"Ü", "U\xCC\x88"}}) {
    // The loop ends because no replacement contains the letter searched for. Letters outside the
    // table, such as ß, stay as they are.
    for (std::size_t at; (at = text.find(composed)) != std::string::npos;) {
      text.replace(at, composed.size(), decomposed);
    }
  }
  return text;
}

std::string WithLineEnds(std::string text, const std::string& end) {
  std::string out;
  for (char c : text) out += c == '\n' ? end : std::string(1, c);
  return out;
}

// The filled-in template saved by any editor (each encoding, each line end) runs as typed.
TEST_F(MovesRoutineTest, EveryEncodingOfTheFileRunsLikeTheDialogue) {
  ASSERT_EQ(Run(dialogue_, {}, 21, TypedExampleRun()).exitCode, 0);
  const std::string filled =
      FilledIn(Run(withMoves_, {"--moves-template", "Beispiel"}, 1).output, "63>70");
  // Latin-1 bytes can stand for Windows-1252 because both encodings give the characters from
  // U+00A0 to U+00FF the same bytes.
  const std::pair<const char*, std::string> variants[] = {
      {"CP437, CR LF", WithLineEnds(Utf8ToCp437(filled), "\r\n")},
      {"Windows-1252, CR", WithLineEnds(Latin1(filled), "\r")},
      {"UTF-8 decomposed with BOM", "\xEF\xBB\xBF" + Decomposed(filled)},
  };
  for (const auto& [name, bytes] : variants) {
    SCOPED_TRACE(name);
    // A finished run has moved the game on, so each round first clears its files and copies the
    // start files anew. Files not there yet in the first round are no error for fs::remove.
    for (const char* file : kGameFiles) fs::remove(withMoves_ / file);
    fs::remove(withMoves_ / "Beispiel.ZUG");
    for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
      WriteBytes(withMoves_ / file, ReadExample(file));
    }
    WriteBytes(movesPath_, bytes);
    const ProcessResult check = Run(withMoves_, {"--check", "Beispiel", "--moves", movesPath_}, 1);
    ASSERT_EQ(check.exitCode, 0) << check.output;
    const ProcessResult run = Run(withMoves_, {"Beispiel", "--moves", movesPath_}, 21);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(GameFiles(withMoves_), GameFiles(dialogue_));
  }
}

// A file the dialogue's rules refuse ends the run before anything changes, naming the fault.
TEST_F(MovesRoutineTest, ARefusedFileChangesNothing) {
  const std::string filled =
      FilledIn(Run(withMoves_, {"--moves-template", "Beispiel"}, 1).output, "63>70");
  // Changes the first occurrence in a copy, so filled stays intact for the next case. If the text
  // is not found, replace throws out_of_range, and a changed template cannot turn a case into a
  // valid file unnoticed.
  const auto replaced = [&filled](const std::string& from, const std::string& to) {
    std::string text = filled;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // In the third case C5 81 is U+0141, and its place is counted in characters: "Nächstes Turnier:
  // " takes 18 and "Sommercup " 10, so the letter is at 29, although ä has two bytes. The fourth
  // case adds a CP437 line to Latin-1 text.
  const std::pair<std::string, std::string> cases[] = {
      {replaced("Turnier: 6", "Turnier: 5"),
       " Die Zugdatei ist für Turnier 5, die Partie wertet Turnier 6 aus."},
      {replaced("\nBernd Kühn: -", "\nBernd Kühn: -\nNeu: Ida\tNeumann: 300 150 75 30 10 1"),
       "Der Name des neuen Spielers enthält ein Steuerzeichen (Code 9, ein Tabulator)"},
      {replaced("Sommercup", "Sommercup \xC5\x81"), "das Zeichen U+0141 an Stelle 29 der Zeile"},
      {Latin1(filled) + Utf8ToCp437("# Jörg\n"),
       "passt zu keiner Kodierung einer Zugdatei (UTF-8, CP437, Windows-1252/ISO-8859-1)"},
  };
  for (const auto& [bytes, fault] : cases) {
    SCOPED_TRACE(fault);
    WriteBytes(movesPath_, bytes);
    // The real run and the check have to refuse with the same message. As neither may change
    // anything, the next case needs no fresh files.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"Beispiel", "--moves", movesPath_},
          std::vector<std::string>{"--check", "Beispiel", "--moves", movesPath_}}) {
      const ProcessResult refused = Run(withMoves_, arguments, 1);
      EXPECT_EQ(refused.exitCode, 1) << refused.output;
      EXPECT_NE(JoinedLines(refused.output).find(fault), std::string::npos) << refused.output;
      EXPECT_NE(refused.output.find("Es wurde nichts geändert."), std::string::npos);
      EXPECT_EQ(ReadBytes(withMoves_ / "Beispiel.SPI"), ReadExample("Beispiel.SPI"));
      EXPECT_EQ(ReadBytes(withMoves_ / "Beispiel.TUR"), ReadExample("Beispiel.TUR"));
      EXPECT_FALSE(fs::exists(withMoves_ / "Beispiel.AUS"));
      EXPECT_FALSE(fs::exists(withMoves_ / "Beispiel.ZUG"));
    }
  }
}

TEST_F(MovesRoutineTest, AFifoOrAFaultyFileIsRefusedAndNothingChanges) {
  const std::string fifo = (root_.path() / "fifo").string();
  // Nobody writes to this FIFO, so an ordinary open for reading would block for good; the program
  // has to refuse it by its kind of file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const ProcessResult refused = Run(withMoves_, {"Beispiel", "--moves", fifo}, 1);
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_NE(refused.output.find("keine gewöhnliche Datei"), std::string::npos) << refused.output;

  WriteBytes(movesPath_, "Bernd Kühn: -\nAnna Falk: 99>70\nTurnier: 6\n");
  const ProcessResult faulty = Run(withMoves_, {"Beispiel", "--moves", movesPath_}, 1);
  EXPECT_EQ(faulty.exitCode, 1);
  EXPECT_NE(JoinedLines(faulty.output)
                .find(" Zeile 2 (Anna Falk): Wechsel 1 (99>70): einen Schläger 99 hat "
                      "der Spieler dann nicht"),
            std::string::npos)
      << faulty.output;
  EXPECT_EQ(ReadBytes(withMoves_ / "Beispiel.SPI"), ReadExample("Beispiel.SPI"));
  EXPECT_FALSE(fs::exists(withMoves_ / "Beispiel.AUS"));
}

}  // namespace
}  // namespace wibo::testing
