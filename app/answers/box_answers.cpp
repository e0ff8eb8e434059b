#include "app/answers/box_answers.h"

#include "app/answers/form_tables.h"

#include <algorithm>
#include <iterator>

namespace answers {
namespace {

struct FormAnswers {
  std::string_view form;
  BoxTable (*boxes)();
};

constexpr FormAnswers kForms[] = {
    {"SA100", Sa100Boxes},
    {"Employment", EmploymentBoxes},
    {"Trade", TradeBoxes},
    {"SA102", Sa102Boxes},
    {"SA104", Sa104Boxes},
    {"SA105", Sa105Boxes},
    {"SA106", Sa106Boxes},
    {"SA107", Sa107Boxes},
    {"SA108", Sa108Boxes},
    {"SA109", Sa109Boxes},
};

}  // namespace

std::string AnswerBoxValue(const ReturnData& data, int instance, std::string_view key) {
  const std::size_t bar = key.find('|');
  if (bar == std::string_view::npos) return {};
  const std::string_view form = key.substr(0, bar);
  // A second "|" stays in the box part, where no box id matches it.
  const std::string_view box = key.substr(bar + 1);
  // A form's boxes are asked for one after another: the last form found is tried first.
  thread_local const FormAnswers* last = &kForms[0];
  if (last->form != form) {
    const auto* found = std::ranges::find(kForms, form, &FormAnswers::form);
    if (found == std::end(kForms)) return {};
    last = found;
  }
  return AnswerFromTable(last->boxes(), data, instance, box);
}

}  // namespace answers
