/*
 * Obtains a name that can serve a game, then settles how that game's files are spelled on disk.
 * The two steps meet in state.gameName: the answer has to be stored there before FindGameFiles
 * runs, because the lookup starts from its FileBaseName.
 */
#include "app/game_choice.h"

#include <string_view>

#include "base/console_dialogs.h"
#include "base/run_end.h"
#include "state/game_folder.h"
#include "state/game_name.h"

namespace wibo {
namespace {

// The banner of the start screen takes the rows above.
constexpr int kGameNameRow = 7;
constexpr std::string_view kGameNamePrompt = " Partiename: ";

void ShowRefusedNameNotice(Console& console) {
  const std::string_view notice = " Dieser Partiename ist nicht erlaubt!";
  MoveCursor(console, 0, kPromptRow);
  console.Write(notice);
  console.ReadLine();
  // The refused answer may have run over several rows; everything below the banner goes.
  for (int row = kGameNameRow; row <= kPromptRow; ++row) {
    MoveCursor(console, 0, row);
    console.Write(std::string(kScreenColumns, ' '));
  }
  // AskGameName writes its prompt wherever the cursor stands, so the cursor has to return here or
  // the next question would appear at the bottom of the blanked area.
  MoveCursor(console, 0, kGameNameRow);
}

}  // namespace

std::string AskGameName(Console& console) {
  for (;;) {
    console.Write(kGameNamePrompt);
    std::string name = ReadText(console, kMaxTextLength);
    if (IsAllowedGameName(name)) return name;
    ShowRefusedNameNotice(console);
  }
}

void FindGameFiles(GameState& state, Console& console, FileSystem& files) {
  const GameSpelling spelling = FindGameSpelling(files, FileBaseName(state.gameName));
  if (spelling.clash) {
    WriteLine(console, " " + FileNameClashText(spelling.clash->first, spelling.clash->second));
    console.Write(" Das Programm wird abgebrochen.");
    console.ReadLine();
    throw OrderlyEnd(0);
  }
  state.fileBaseName = spelling.fileBaseName;
}

}  // namespace wibo
