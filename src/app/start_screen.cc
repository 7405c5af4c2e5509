#include "app/start_screen.h"

#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/version.h"

namespace wibo {
namespace {

constexpr std::size_t kFileBaseNameLength = 8;

}  // namespace

void ShowBanner(Console& console) {
  const std::string frame = " " + std::string(78, '#');
  ClearScreen(console);
  WriteLine(console, "");
  WriteLine(console, frame);
  WriteLine(console, Cp437(" # WIBO/PC  (WIBO bzw. Open WIBO, 6 Schläger, 10 Bahnen)") +
                         std::string(21, ' ') + " #");
  WriteLine(console, std::string(" # Version ") + kProgramVersion + std::string(46, ' ') + "[" +
                         kBuildStamp + "] #");
  WriteLine(console, frame);
  WriteLine(console, "");
  WriteLine(console, "");
}

void AskGameName(GameState& state, Console& console, const std::optional<std::string>& given) {
  console.Write(" Partiename: ");
  if (given) {
    state.gameName = given->substr(0, kMaxTextLength);
    WriteLine(console, state.gameName);
  } else {
    state.gameName = ReadText(console, kMaxTextLength);
  }
  state.fileBaseName = state.gameName.substr(0, kFileBaseNameLength);
}

}  // namespace wibo
