#pragma once
// The filing view of an individual's return (main form SA100): how many instances of a
// form, table or repeating section the return files, and the text of each box as filed,
// read from the plain box contents of the form list. The filing message numbers its
// items from 0 (the DOZ instance); these rules turn that number into forms, form
// instances, box instances, table rows and columns.

#include <cstdint>
#include <string>
#include <vector>

#include "formcontent/form_list.h"

// The form instance of each trade filed, in filing order: the DOZ instance of a trade
// is its position here. Filled afresh by each count of "Trade".
using DozInstanceTable = std::vector<std::int32_t>;

// Leaves the current form as it found it.
std::int32_t GetNumFormInstancesSA100(CFormList& forms, const std::string& formKey,
                                      DozInstanceTable& trades);

// The box of the current form at the DOZ instance, as filed. Leaves the form instance
// and box instance the rule set. Throws std::invalid_argument when a trade is read at a
// DOZ instance the table does not hold.
std::string GetBoxContentSA100(CFormList& forms, const std::string& boxId, std::int32_t row,
                               std::int32_t column, const DozInstanceTable& trades);
