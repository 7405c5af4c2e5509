// The command line's options, alone and together, and the refusals of wrong ones.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wibo {
namespace {

using Action = CommandLine::Action;

// Each row is parsed by itself. The rows fix these rules: options may stand before or after the
// game's name; "--" ends the options, so the "--undo" behind it is a name; a lone "-" is a name
// too; two actions exclude each other; --send is taken beside --mail-out or --mail-in but refused
// without them; --remind is refused both alone and with --mail-out.
TEST(CommandLineTest, Arguments) {
  const struct {
    std::vector<std::string> arguments;
    Action action;
    const char* gameName;  // nullptr: none
  } kCases[] = {
      {{}, Action::kRun, nullptr},
      {{"Beispiel"}, Action::kRun, "Beispiel"},
      {{"--undo"}, Action::kUndo, nullptr},
      {{"--undo", "Beispiel"}, Action::kUndo, "Beispiel"},
      {{"Beispiel", "--undo"}, Action::kUndo, "Beispiel"},
      {{"--help"}, Action::kHelp, nullptr},
      {{"-h"}, Action::kHelp, nullptr},
      {{"--version"}, Action::kVersion, nullptr},
      {{"--", "--undo"}, Action::kRun, "--undo"},
      {{"-"}, Action::kRun, "-"},
      {{"--hilfe"}, Action::kInvalid, nullptr},
      {{"-x", "Beispiel"}, Action::kInvalid, nullptr},
      {{"Eins", "Zwei"}, Action::kInvalid, nullptr},
      {{"--undo", "--help"}, Action::kInvalid, nullptr},
      {{"--settings", "Beispiel"}, Action::kSettings, "Beispiel"},
      {{"Beispiel", "--players"}, Action::kPlayers, "Beispiel"},
      {{"--pages", "Beispiel"}, Action::kPages, "Beispiel"},
      {{"--pages", "--undo"}, Action::kInvalid, nullptr},
      {{"--settings", "--players"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-out"}, Action::kMailOut, "Beispiel"},
      {{"--send", "--mail-out", "Beispiel"}, Action::kMailOut, "Beispiel"},
      {{"--mail-out"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--send"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-out", "--undo"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-out", "--moves", "z.txt"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-in", "Maildir"}, Action::kMailIn, "Beispiel"},
      {{"--mail-in", "Inbox", "--send", "Beispiel"}, Action::kMailIn, "Beispiel"},
      {{"Beispiel", "--mail-in"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-in", "a", "--mail-in", "b"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-in", "a", "--mail-out"}, Action::kInvalid, nullptr},
      {{"--undo", "--mail-in", "a"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-in", "a", "--moves", "z.txt"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-in", "a", "z.txt", "drei"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--remind"}, Action::kInvalid, nullptr},
      {{"Beispiel", "--mail-out", "--remind"}, Action::kInvalid, nullptr},
  };
  for (const auto& c : kCases) {
    std::string name;
    // Serves as the failure label and is searched for "--send" below: {"--undo", "Beispiel"}
    // becomes "--undo Beispiel ", and no arguments give an empty label.
    for (const std::string& argument : c.arguments) name += argument + " ";
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << name;
    // For a refused line only the presence of a message counts. The game name and the send switch
    // are not compared, so nullptr in such a row claims nothing about the name.
    if (c.action == Action::kInvalid) {
      EXPECT_FALSE(line.error.empty()) << name;
      continue;
    }
    // The expected value comes from the arguments themselves, not from a column. This holds as
    // long as no accepted row carries "--send" as a name or as an option's value.
    EXPECT_EQ(line.send, name.find("--send") != std::string::npos) << name;
    // nullptr has to be sorted out here, since the comparison below needs a real string.
    if (c.gameName == nullptr) {
      EXPECT_FALSE(line.gameName.has_value()) << name;
    } else {
      // The "?" lets a missing name fail as an ordinary mismatch instead of reading an empty
      // optional; no row may therefore expect a game called "?".
      EXPECT_EQ(line.gameName.value_or(SystemText("?")).bytes(), c.gameName) << name;
    }
  }
}

}  // namespace
}  // namespace wibo

namespace wibo {
namespace {

TEST(CommandLineTest, MovesOptionsInAnyOrder) {
  // --moves takes the argument right after it, so in the last row "z.txt" is not mistaken for the
  // game although it comes before "Beispiel".
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"Beispiel", "--moves", "z.txt", "--check"},
                                             {"--check", "--moves", "z.txt", "Beispiel"},
                                             {"--moves", "z.txt", "--check", "Beispiel"}}) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::kRun) << line.error;
    // An empty optional equals no value, so this fails for a missing name as well as for a wrong
    // one.
    EXPECT_EQ(line.gameName, SystemText("Beispiel"));
    EXPECT_EQ(line.movesFile, SystemText("z.txt"));
    EXPECT_TRUE(line.checkOnly);
  }
  // --moves-template takes no value of its own: the bare names count in their order, first the
  // game, then the file, even with the option last.
  const CommandLine both = ParseCommandLine({"Beispiel", "vorlage.txt", "--moves-template"});
  EXPECT_EQ(both.action, CommandLine::Action::kMovesTemplate);
  EXPECT_EQ(both.gameName, SystemText("Beispiel"));
  EXPECT_EQ(both.templateFile, SystemText("vorlage.txt"));
  EXPECT_EQ(ParseCommandLine({"--moves-template", "Beispiel"}).templateFile, std::nullopt);
  // The second name goes to the field of the chosen action: "tabellen" becomes the export folder
  // and the template file stays empty.
  const CommandLine exported = ParseCommandLine({"--export", "Beispiel", "tabellen"});
  EXPECT_EQ(exported.action, CommandLine::Action::kExport);
  EXPECT_EQ(exported.gameName, SystemText("Beispiel"));
  EXPECT_EQ(exported.exportFolder, SystemText("tabellen"));
  EXPECT_EQ(exported.templateFile, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"Beispiel", "--export"}).exportFolder, std::nullopt);

  // The mailbox after --mail-in, the moves file as the second name.
  const CommandLine mail =
      ParseCommandLine({"--remind", "Beispiel", "--mail-in", "Maildir", "zuege.txt"});
  // "Maildir" belongs to --mail-in and does not count as a name, which leaves "zuege.txt" as the
  // second one.
  EXPECT_EQ(mail.action, CommandLine::Action::kMailIn) << mail.error;
  EXPECT_EQ(mail.mailbox, SystemText("Maildir"));
  EXPECT_EQ(mail.mailMovesFile, SystemText("zuege.txt"));
  EXPECT_EQ(mail.templateFile, std::nullopt);
  EXPECT_TRUE(mail.remind);
  EXPECT_EQ(ParseCommandLine({"Beispiel", "--mail-in", "Maildir"}).mailMovesFile, std::nullopt);

  // Refused here: --moves without its file, --check without --moves, a template or export without
  // a game, a third name, --export or --undo combined with another action or with --moves, and a
  // second name when no option gives it a use.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"Beispiel", "--moves"},
                                             {"Beispiel", "--check"},
                                             {"--moves-template"},
                                             {"--moves-template", "Beispiel", "a", "b"},
                                             {"--export"},
                                             {"--export", "Beispiel", "a", "b"},
                                             {"--export", "Beispiel", "--undo"},
                                             {"--export", "Beispiel", "--moves", "z.txt"},
                                             {"--undo", "Beispiel", "--moves", "z.txt"},
                                             {"Beispiel", "zweiter"}}) {
    // back() needs at least one argument, so an empty list must not be added to these rows.
    EXPECT_EQ(ParseCommandLine(arguments).action, CommandLine::Action::kInvalid)
        << arguments.back();
  }
}

}  // namespace
}  // namespace wibo
