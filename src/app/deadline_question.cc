// The question for the next ZAT, read into its field.
#include "app/deadline_question.h"

#include <string>

#include "base/console_dialogs.h"
#include "base/cp437.h"

namespace wibo {

void AskDeadline(GameState& state, Console& console) {
  WriteLine(console, "");
  console.Write(Cp437(" Wann soll der nächste ZAT sein ? "));
  // The field holds what fits behind the prefix: a character beyond it is refused as it is typed.
  state.deadline = std::string(kDeadlinePrefix) + ReadText(console, kMaxDeadlineLength);
}

}  // namespace wibo
