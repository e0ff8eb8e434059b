#pragma once
// Answers given in advance to the message boxes and file dialogs to come, in order.
// A message box takes a button word ("ok", "cancel", "yes", "no", in any case); a file
// dialog takes a path, or "cancel". An empty answer, or none left, takes the box's
// default button or cancels the file dialog.

#include "platform/win/types.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class ScriptedAnswers {
 public:
  explicit ScriptedAnswers(std::vector<std::string> answers = {});

  void Add(std::string answer);
  // Throws std::invalid_argument when the answer is not a button of the box.
  int NextButton(UINT type);
  std::optional<std::string> NextPath();

 private:
  std::optional<std::string> Next();

  std::deque<std::string> answers_;
};
