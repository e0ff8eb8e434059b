#include "filing/converter/ir_mark_boxes.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/ir_mark_value.h"
#include "filing/converter/routine.h"
#include "filing/converter/sequential_file.h"
#include "filing/converter/text_rules.h"

std::vector<IrMarkBox> ReadIRMarkBoxes(SequentialFile& file, const std::string& path,
                                       Routine& routine) {
  std::vector<IrMarkBox> boxes;
  std::string form;
  routine.Step("enter loop");
  // Blank lines at the end are no items.
  while (!file.AtEnd()) {
    routine.Step("read " + QuoteText(path));
    std::string item = file.ReadText();
    routine.Step("update data");
    const std::size_t equals = item.find('=');
    routine.Step("update data " + std::to_string(equals == std::string::npos ? 0 : equals + 1));
    if (equals != std::string::npos) {
      form = item.substr(equals + 1);
      continue;
    }
    // A blank line or a stray comma names no box; taken as one, it would pair every
    // box after it with the wrong factor.
    if (item.empty()) continue;
    if (boxes.size() == kMostIRMarkBoxes) Raise(Failure::SubscriptOutOfRange);
    if (file.AtEnd()) break;
    routine.Step("read " + QuoteText(path) + " again");
    const std::string factor = file.ReadText();
    routine.Step("update data again");
    boxes.push_back({form, std::move(item), CurrencyFromDouble(NumberOf(factor))});
  }
  return boxes;
}
