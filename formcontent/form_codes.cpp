/*
 * Derives the code a form is listed under from its template's short name: the name is first cut to
 * a form code, then a fixed table maps that code to a list code.
 */
#include "formcontent/form_codes.h"

#include <cctype>
#include <cstring>

#include "forms/form_invisible.h"

namespace {

struct FormCode {
  std::string_view formCode;
  std::string_view listCode;
};

// Not reversible: SA104S and SA104F both give SA104.
constexpr FormCode kFormCodes[] = {
    {"SA100", "SA100"}, {"SA101", "Employment"}, {"SA101M", "SA101M"}, {"SA102", "SA102"},
    {"SA103", "Trade"}, {"SA103L", "SA103L"},    {"SA104S", "SA104"},  {"SA104F", "SA104"},
    {"SA105", "SA105"}, {"SA106", "SA106"},      {"SA107", "SA107"},   {"SA108", "SA108"},
    {"SA109", "SA109"}, {"SA800", "SA800"},      {"SA800P", "SA800P"}, {"SA800TP", "SA800TP"},
    {"SA801", "SA801"}, {"SA802", "SA802"},      {"SA803", "SA803"},   {"SA804", "SA804"},
};

bool IsNumeral(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string CutShortName(std::string_view shortName) {
  std::string code(shortName);
  // Figures go before the underscore, so "SA800_04" becomes "SA800_" and then "SA800". Pass only
  // uncut names: a second pass would turn "SA100" into "SA1".
  if (code.size() >= 2 && code.starts_with("SA") && IsNumeral(code[code.size() - 1]) &&
      IsNumeral(code[code.size() - 2])) {
    code.resize(code.size() - 2);
  }
  if (code.ends_with('_')) code.pop_back();
  return code;
}

std::string TemplateFormCode(const CFormInvisible& form) {
  DocProperties properties;
  form.GetDocumentProperties(properties);
  // The length is bounded because a name that fills the array may have no terminator.
  return CutShortName(std::string_view(properties.shortName,
                                       strnlen(properties.shortName, sizeof properties.shortName)));
}

std::string ListCodeForFormCode(std::string_view formCode) {
  for (const FormCode& row : kFormCodes) {
    if (row.formCode == formCode) return std::string(row.listCode);
  }
  return {};
}
