// The question for the next ZAT, read into its field.
#include "app/deadline_question.h"

#include <string>

#include "base/console_dialogs.h"
#include "base/cp437.h"

namespace wibo {

void AskDeadline(GameState& state, Console& console, MoveSource& source) {
  WriteLine(console, "");
  console.Write(Cp437(" Wann soll der nächste ZAT sein ? "));
  state.deadline = std::string(kDeadlinePrefix) + source.Deadline();
}

}  // namespace wibo
