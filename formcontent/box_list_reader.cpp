#include "formcontent/box_list_reader.h"

#include <algorithm>
#include <utility>

namespace {

// The validation type of a tick box, which stores "X" when ticked.
constexpr unsigned kTickBox = CFormInvisible::ValidationTickY;

}  // namespace

CBoxListReader::CBoxListReader(Operations operations) : operations_(std::move(operations)) {}

bool CBoxListReader::IsTickBox() const { return details_.validationType == kTickBox; }

void CBoxListReader::ReadBox() {
  descriptor_.Parse(details_.irId ? details_.irId
                                  : "");  // a descriptor it cannot read still names its box
  text_ = operations_.readValue(details_.boxId, details_.instance);
  text_.erase(0, text_.find_first_not_of(" \t\r\n\v\f"));
  if (!IsTickBox()) return;
  std::erase(text_, '*');
  if (text_.empty()) {
    text_ = "N";
  } else if (text_ == "X") {
    text_ = "Y";
  }
}

void CBoxListReader::SetText(const std::string& text) {
  text_ = text;
  if (IsTickBox()) {
    if (text_ == "N") {
      text_.clear();
    } else if (text_ == "Y") {
      text_ = "X";
    }
  }
  operations_.writeValue(details_.boxId, details_.instance, text_);
}

bool CBoxListReader::Next(Restart restart) {
  if (restart == Restart::Yes) {
    cursor_ = previousCursor_ = 0;
    // The first box starts a row of its own, whatever the last walk ended on.
    descriptor_ = CBoxDescriptor();
    column_ = row_ = 0;
  }
  previousCursor_ = cursor_;
  const std::string previousBoxId = descriptor_.boxId;
  const std::int32_t previousColumn = column_;
  do {
    // The walk stays on the record instance it was set to.
    const unsigned instance = details_.instance;
    if (!operations_.nextBox(cursor_, details_)) return false;
    if (instance >= 1) details_.instance = instance;
    ReadBox();
  } while (descriptor_.boxId.empty());

  std::int32_t column = 0;
  if (descriptor_.groupFlag) {
    column = descriptor_.groupNumber;
    if (descriptor_.boxId != previousBoxId || (previousColumn == 0 && column != 0)) {
      row_ = 1;
    } else if (previousColumn != 0 && column < previousColumn) {
      ++row_;
    } else if (descriptor_.boxId == "3" && previousColumn == 9) {
      // Box 3's table runs to ten columns; column 10 starts its second line.
      ++row_;
    }
  } else {
    row_ = 0;
  }
  column_ = column;
  return true;
}

void CBoxListReader::StepBack() { cursor_ = previousCursor_; }

void CBoxListReader::RewindToGroup() {
  const unsigned instance = details_.instance;
  if (instance == 1) {
    groupCursor_ = cursor_;
    groupPreviousCursor_ = previousCursor_;
    groupBoxId_ = details_.boxId;
  } else if (instance >= 2) {
    // Both as they were, so that a step back from here reads the group's box again.
    cursor_ = groupCursor_;
    previousCursor_ = groupPreviousCursor_;
    operations_.boxDetails(groupBoxId_, 1, details_);
    details_.instance = instance;
    ReadBox();
  }
}
