#include "app/deadline_question.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/console_dialogs.h"
#include "base/cp437.h"

namespace wibo {
namespace {

// The reports show the deadline as it is kept, behind this.
constexpr std::string_view kDeadlinePrefix = "ZAT: ";

}  // namespace

void AskDeadline(GameState& state, Console& console) {
  WriteLine(console, "");
  console.Write(Cp437(" Wann soll der nächste ZAT sein ? "));
  std::string deadline(kDeadlinePrefix);
  deadline += ReadText(console, kMaxTextLength);
  if (deadline.size() > kMaxTextLength) deadline.resize(kMaxTextLength);
  state.deadline = std::move(deadline);
}

}  // namespace wibo
