#include "app/answering_console.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/run_end.h"

namespace wibo {

void AnsweringConsole::Serve(const std::vector<DialogueAnswer>& answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
  for (const DialogueAnswer& answer : answers) {
    if (answer.closesScreen) ++screens_;
  }
}

void AnsweringConsole::ServeLine(std::string line) {
  DialogueAnswer& answer = answers_.emplace_back();
  answer.kind = DialogueAnswer::Kind::kLine;
  answer.line = std::move(line);
}

DialogueAnswer AnsweringConsole::Next(DialogueAnswer::Kind kind) {
  DialogueAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  if (answer.kind != kind) {
    // The answers follow the dialogue's questions; a question they did not foresee must not
    // be answered by a guess.
    throw FatalError(
        "Fataler Fehler: Die Antworten der Zugdatei passen nicht zu den Fragen der Auswertung. "
        "Es wurde nichts gespeichert.");
  }
  if (answer.closesScreen && console_.TypedAtTerminal()) {
    console_.ShortPause(std::min(kShortPause, kAnsweredScreensPause / screens_));
  }
  return answer;
}

int AnsweringConsole::ReadKey() {
  if (answers_.empty()) return console_.ReadKey();
  return Next(DialogueAnswer::Kind::kKey).key;
}

std::string AnsweringConsole::ReadLine(std::size_t maxLength) {
  if (answers_.empty()) return console_.ReadLine(maxLength);
  std::string line = Next(DialogueAnswer::Kind::kLine).line;
  if (line.size() > maxLength) {
    // The check keeps every text of the file to its field: a longer one is never cut.
    throw FatalError(
        Cp437("Fataler Fehler: Eine Antwort der Zugdatei ist länger als ihr Feld. Es wurde "
              "nichts gespeichert."));
  }
  console_.Write(line);
  console_.Write("\n");
  return line;
}

}  // namespace wibo
