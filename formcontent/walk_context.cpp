/*
 * Binds the box-list reader's four operations to whichever template and record the context holds
 * when each one runs. The lambdas capture the context itself, not its two pointers, so it must
 * outlive them and stay in place.
 */
#include "formcontent/walk_context.h"

CBoxListReader::Operations CWalkContext::Operations() {
  return {
      [this](unsigned boxId, unsigned instance) {
        return record_ ? record_->GetFieldValue(boxId, instance) : std::string();
      },
      [this](unsigned boxId, unsigned instance, const std::string& text) {
        if (record_) record_->SetFieldValue(boxId, instance, text);
      },
      [this](unsigned long& cursor, CBoxListReader::CBoxDetails& details) {
        return form_ && form_->EnumBoxDetails(cursor, details) != 0;
      },
      [this](unsigned boxId, unsigned instance, CBoxListReader::CBoxDetails& details) {
        return form_ && form_->GetBoxDetails(boxId, instance, details) != 0;
      },
  };
}
