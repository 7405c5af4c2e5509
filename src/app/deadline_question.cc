// The question for the next ZAT, read into its field.
#include "app/deadline_question.h"

#include <string>

#include "base/console_dialogs.h"
#include "base/cp437_text.h"

namespace wibo {

void AskDeadline(GameState& state, Console& console, MoveSource& source) {
  WriteLine(console, "");
  console.Write(" Wann soll der nächste ZAT sein ? "_cp437);
  state.deadline = std::string(kDeadlinePrefix) + source.Deadline();
}

}  // namespace wibo
