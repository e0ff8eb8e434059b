#pragma once
// How a template's short form name becomes the code under which the form set keeps the
// form: the edition figures and a trailing "_" are cut, and the form-code table gives
// the list code.

#include <string>
#include <string_view>

class CFormInvisible;

// "SA10004" gives "SA100", "SA800_" gives "SA800"; other names are kept.
std::string CutShortName(std::string_view shortName);

// The short name of a loaded template, cut.
std::string TemplateFormCode(const CFormInvisible& form);

// The list code of a template's form code, e.g. "Employment" for "SA101"; empty for a
// code the table does not hold. Codes compare exactly, case included.
std::string ListCodeForFormCode(std::string_view formCode);
