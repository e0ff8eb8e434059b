#pragma once
// The filing view of a partnership return (main form SA800): how many instances of a
// form, table or partner the return files, and the text of each box as filed, read
// from the plain box contents of the form list. Amounts that the filing message wants
// in one box are added up here.

#include <cstdint>
#include <string>

#include "formcontent/form_list.h"

// The short partnership statement is filed only for a partnership of at most this many
// partners (box "11.2" of SA800).
inline constexpr std::int32_t kShortStatementPartners = 200;

// Whether the return is filed with an SA804 page made from SA800's own boxes: set by
// the "SA804" count when the file holds no SA804 form.
enum class Sa804Flag { Clear, Set };

// Leaves the current form as it found it. The "SA804" count sets `sa804Flag`.
std::int32_t GetNumFormInstancesSA800(CFormList& forms, const std::string& formKey,
                                      Sa804Flag& sa804Flag);

// The box of the current form at the DOZ instance, as filed. Leaves the form instance
// and box instance the rule set.
std::string GetBoxContentSA800(CFormList& forms, const std::string& boxId, std::int32_t row,
                               std::int32_t column, Sa804Flag sa804Flag);
