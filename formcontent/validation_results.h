#pragma once
// The validation-results XML: one FormResults element per form entry of the document,
// in its order, holding the warnings the script added for that form instance.

#include <memory>
#include <string>
#include <vector>

#include "formcontent/form_set_document.h"
#include "formcontent/validation_machine.h"

// `formFile` is the document's current path.
std::string ValidationResultsXml(const std::vector<CFormEntry>& entries,
                                 const std::vector<std::unique_ptr<CELSWarning>>& warnings,
                                 const std::string& formFile);
