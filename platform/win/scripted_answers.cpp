/*
 * Hands out the queued answers front first, one for each question, with buttons and paths drawn
 * from the same queue.
 */
#include "platform/win/scripted_answers.h"

#include "platform/win/message_box_style.h"

#include <algorithm>
#include <stdexcept>

ScriptedAnswers::ScriptedAnswers(std::vector<std::string> answers)
    : answers_(answers.begin(), answers.end()) {}

void ScriptedAnswers::Add(std::string answer) { answers_.push_back(std::move(answer)); }

std::optional<std::string> ScriptedAnswers::Next() {
  if (answers_.empty()) return std::nullopt;
  std::string answer = std::move(answers_.front());
  answers_.pop_front();
  // An empty answer is used up but reported as none: with "" and "no" queued, the first box takes
  // its default and the second gets No.
  if (answer.empty()) return std::nullopt;
  return answer;
}

int ScriptedAnswers::NextButton(UINT type) {
  std::optional<std::string> answer = Next();
  if (!answer) return DefaultButtonOf(type);
  std::vector<int> buttons = ButtonsOf(type);
  int button = ButtonFromWord(*answer);
  // The answer has already left the queue here, so one that is refused is not offered again.
  if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
    throw std::invalid_argument("the answer \"" + *answer +
                                "\" is not a button of the message box (" + ButtonList(type) + ")");
  }
  return button;
}

std::optional<std::string> ScriptedAnswers::NextPath() {
  std::optional<std::string> answer = Next();
  if (answer == "cancel") return std::nullopt;
  return answer;
}
