#include "filing/converter/ir_mark.h"

#include "filing/converter/component_files.h"
#include "filing/converter/file_number.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/ir_mark_value.h"
#include "filing/converter/module_state.h"
#include "filing/converter/routine.h"
#include "filing/converter/sequential_file.h"
#include "filing/converter/text_rules.h"

#include <algorithm>
#include <atomic>

namespace {

std::string LocalName(const XmlNode& node) {
  if (node.IsNull() || node.Type() != XmlNodeType::Element) return {};
  const std::string name = node.Name();
  return name.substr(name.find(':') + 1);
}

// Sets the first child of each element whose parent is named `parentName`, or of every
// element when `parentName` is empty. Only a text the control files gave can take the
// value: an element without one fails, rather than be given a child it never had.
void SetFirstChildValues(const std::vector<XmlNode>& elements, std::string_view parentName,
                         const std::string& value, Routine& routine) {
  for (const XmlNode& element : elements) {
    if (!parentName.empty()) {
      routine.Step("check for " + std::string(parentName));
      if (LocalName(element.Parent()) != parentName) continue;
    }
    routine.Step("nodeValue = " + QuoteText(value));
    XmlNode first = element.FirstChild();
    if (first.IsNull() || first.Type() == XmlNodeType::Element) Raise(Failure::ObjectNotSet);
    first.SetText(value);
  }
}

}  // namespace

void IrMark::LoadIRMarkBoxes() {
  Routine routine("LoadIRMarkBoxes");
  static std::atomic<unsigned long long> lists;
  list_ = ++lists;
  boxes_.clear();
  entriesOfBox_.clear();
  try {
    routine.Step("initialise");
    routine.Step("get file number");
    const FileNumber number;
    routine.Step("get file path");
    const std::string path = ComponentFilePath(kIRMarkBoxesFile);
    routine.Step("open " + QuoteText(path) + " as " + std::to_string(number.Value()));
    SequentialFile file(path);
    std::vector<IrMarkBox> boxes = ReadIRMarkBoxes(file, path, routine);
    routine.Step("close " + QuoteText(path));
    boxes_ = std::move(boxes);
    for (std::size_t i = 0; i < boxes_.size(); ++i) entriesOfBox_[boxes_[i].box].push_back(i);
    routine.Step("finish");
  } catch (...) {
    routine.ReportFailure();
  }
}

std::optional<std::size_t> IrMark::EntryOf(std::string_view form, std::string_view box) const {
  const auto listed = entriesOfBox_.find(box);
  if (listed == entriesOfBox_.end()) return std::nullopt;
  const auto first = std::find_if(listed->second.begin(), listed->second.end(),
                                  [&](std::size_t index) { return boxes_[index].form == form; });
  if (first == listed->second.end()) return std::nullopt;
  return *first;
}

void IrMark::UpdateIRMarkValueC(std::string_view form, std::string_view box,
                                std::string_view text, Place* known) {
  // Most boxes are left out of the list; once known to be, there is nothing to do.
  if (known && known->list == list_ && !known->entry) return;
  Routine routine("UpdateIRMarkValueC");
  try {
    routine.Step("initialise");
    // A box is looked up before its text is read.
    Place place;
    if (known && known->list == list_) {
      place = *known;
    } else {
      place = {list_, EntryOf(form, box)};
      if (known) *known = place;
    }
    if (!place.entry) return;
    // The amount is read whole, as the numeric test read it: "1,250.00" is 1250.
    CY amount{};
    const AmountReading reading = ReadAmount(text, &amount);
    if (reading == AmountReading::NotAnAmount) return;
    const IrMarkBox& entry = boxes_[*place.entry];
    const std::string number = std::to_string(*place.entry + 1);
    const auto step = [&](std::string_view action) {
      routine.Step({action, number, " for form '", form, "' box '", box, "' contents '", text,
                    "'"});
    };
    step("calculate value ");
    // A number past the range the total is kept in cannot count: it overflows.
    if (reading == AmountReading::TooLarge) Raise(Failure::Overflow);
    const COleCurrency value = MultiplyCurrency(AbsoluteCurrency(amount), entry.factor);
    step("accumulate value ");
    total = AddCurrency(total, value);
  } catch (...) {
    routine.ReportFailure();
  }
}

std::string IrMark::CalculateIRMark() const {
  Routine routine("CalculateIRMark");
  try {
    const ModuleState& state = ThisThreadState();
    routine.Step("get EndYear");
    const LONG endYear = EndYearNumber(state.yearOfAssessment);
    routine.Step("get IRMark");
    const COleCurrency amount =
        IrMarkAmount(state.yearOfAssessment, endYear, state.currentTaxReference, total, multiplier);
    routine.Step("finish");
    return CurrencyToText(amount);
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

void IrMark::WriteIRMark(XmlDocument& document) const {
  Routine routine("WriteIRMark");
  try {
    routine.Step("CalculateIRMark");
    const std::string mark = CalculateIRMark();
    routine.Step("get ID elements");
    SetFirstChildValues(document.SelectNodes("//ID"), "ChannelRouting", mark, routine);
    SetFirstChildValues(document.SelectNodes("//IRmark"), {}, mark, routine);
  } catch (...) {
    routine.ReportFailure();
  }
}

void IrMark::WriteVersion(XmlDocument& document) const {
  if (version.empty()) return;
  Routine routine("WriteVersion");
  try {
    routine.Step("get Version elements");
    SetFirstChildValues(document.SelectNodes("//Version"), "Channel", version, routine);
  } catch (...) {
    routine.ReportFailure();
  }
}
