// The start of a run: the banner, the question for the game's name and the look for its files.
#include "app/start_screen.h"

#include <string_view>

#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/run_end.h"
#include "base/version.h"
#include "base/wrapped_text.h"
#include "state/game_folder.h"
#include "state/game_name.h"

namespace wibo {
namespace {

// The banner takes the rows above.
constexpr int kGameNameRow = 7;

void ShowRefusedNameNotice(Console& console) {
  constexpr Cp437Literal notice = " Dieser Partiename ist nicht erlaubt!"_cp437;
  MoveCursor(console, 0, kPromptRow);
  console.Write(notice);
  console.ReadLine();
  // The refused answer may have run over several rows; everything below the banner goes.
  for (int row = kGameNameRow; row <= kPromptRow; ++row) {
    MoveCursor(console, 0, row);
    console.Write(std::string(kScreenColumns, ' '));
  }
  MoveCursor(console, 0, kGameNameRow);
}

}  // namespace

void ShowBanner(Console& console) {
  const std::string frame = " " + std::string(78, '#');
  ClearScreen(console);
  WriteLine(console, "");
  WriteLine(console, frame);
  WriteLine(console, " # WIBO/PC  (WIBO bzw. Open WIBO, 6 Schläger, 10 Bahnen)"_cp437 +
                         std::string(21, ' ') + " #");
  WriteLine(console, std::string(" # Version ") + kProgramVersion + std::string(46, ' ') + "[" +
                         kBuildStamp + "] #");
  WriteLine(console, frame);
  WriteLine(console, "");
  WriteLine(console, "");
}

void AskGameName(GameState& state, Console& console, const std::optional<std::string>& given) {
  std::optional<std::string> next = given;
  for (;;) {
    if (next) {
      state.gameName = next->substr(0, kMaxTextLength);
      // A name from the command line is the program's to show: a long one is broken too.
      WriteMessage(console, " Partiename: " + state.gameName);
      next.reset();
    } else {
      console.Write(" Partiename: ");
      state.gameName = ReadText(console, kMaxTextLength);
    }
    if (IsAllowedGameName(state.gameName)) break;
    ShowRefusedNameNotice(console);
  }
  state.fileBaseName = FileBaseName(state.gameName);
}

void TakeSpellingOfGameFiles(GameState& state, Console& console, FileSystem& files) {
  const GameSpelling spelling = FindGameSpelling(files, state.fileBaseName);
  if (spelling.clash) {
    WriteMessage(console, " " + FileNameClashText(spelling.clash->first, spelling.clash->second));
    console.Write(" Das Programm wird abgebrochen.");
    console.ReadLine();
    throw OrderlyEnd(0);
  }
  state.fileBaseName = spelling.fileBaseName;
}

}  // namespace wibo
