#pragma once
// Which facts of one form instance its template has no place for (an unknown box, a
// box instance or a cell the template does not have): the instance is saved onto the
// template and read back, as a file of it would be, and a fact whose text did not come
// back was dropped.

#include <cstdint>
#include <vector>

#include "formcontent/form_list.h"
#include "forms/form_invisible.h"
#include "tools/forms_data_tool/facts.h"

// `list` holds the facts at instance `instance` of the form `facts.code`; its selection
// is left on that instance.
std::vector<const BoxFact*> UnplacedFacts(const CFormInvisible& form, CFormList& list,
                                          const FormFacts& facts, std::int32_t instance);
