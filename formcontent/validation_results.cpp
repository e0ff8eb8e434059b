/*
 * Writes the validation outcome of each form entry as XML text. ValidationResultsXml calls
 * FormResults for the entries in turn, which takes the matching warnings from WarningsOf, then
 * indents the joined elements and wraps them in the root element. Each element starts with its own
 * CR LF; Indented relies on these breaks to place the tabs and drops the leading one.
 */
#include "formcontent/validation_results.h"

#include "formcontent/form_codes.h"
#include "util/format_text.h"

namespace {

using Gantry::internal::FormatString;

// Box numbers, warning texts and form codes come from scripts and files: escaped, so
// that the results stay well-formed whatever they hold.
std::string EscapedText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Text escaping comes first, so the ampersands of the quote entities added here are not escaped a
// second time.
std::string EscapedAttribute(const std::string& value) {
  std::string escaped;
  for (char c : EscapedText(value)) {
    switch (c) {
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string WarningsOf(const CFormEntry& entry,
                       const std::vector<std::unique_ptr<CELSWarning>>& warnings) {
  std::string text;
  for (const auto& warning : warnings) {
    // A warning belongs to an entry when list code and instance both match; one that matches no
    // entry does not appear in the results.
    if (warning->form != entry.validationName || warning->formInstance != entry.instance) continue;
    text += FormatString("\r\n<Warning BoxNumber=\"%s\" BoxInstance=\"%d\">\r\n\t%s\r\n</Warning>",
                         EscapedAttribute(warning->boxNumber).c_str(), warning->boxInstance,
                         EscapedText(warning->text).c_str());
  }
  return text;
}

std::string FormResults(const CFormEntry& entry,
                        const std::vector<std::unique_ptr<CELSWarning>>& warnings) {
  std::string outcome = entry.presetOutcome;
  std::string warningText;
  // A preset outcome wins: the warnings are not looked up, and the element is written without
  // content.
  if (outcome.empty()) {
    warningText = WarningsOf(entry, warnings);
    outcome = warningText.empty() ? "NoWarnings" : "Warnings";
  }
  const std::string attributes = FormatString(
      "FormName=\"%s\" UserFormName=\"%s\" BrelFormName=\"%s\" FormInstance=\"%d\" "
      "Outcome=\"%s\"",
      EscapedAttribute(entry.formName).c_str(), EscapedAttribute(entry.userFormName).c_str(),
      EscapedAttribute(ListCodeForFormCode(entry.formName)).c_str(), entry.instance,
      outcome.c_str());
  if (warningText.empty()) return "\r\n<FormResults " + attributes + " />";
  return "\r\n<FormResults " + attributes + ">\r\n" + warningText + "\r\n</FormResults>";
}

// Every line after a break is indented by one tab; the breaks before the first
// element go.
std::string Indented(const std::string& text) {
  std::string indented;
  for (std::size_t i = 0; i < text.size(); ++i) {
    indented += text[i];
    // Only a CR LF pair counts as a break, also inside a warning's text; a lone CR or LF is copied
    // as it is.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      indented += "\n\t";
      ++i;
    }
  }
  // A tab is not among the skipped characters, so the first element keeps its indent. With no
  // entries the text is empty and the erase does nothing.
  indented.erase(0, indented.find_first_not_of("\r\n"));
  return indented;
}

}  // namespace

std::string ValidationResultsXml(const std::vector<CFormEntry>& entries,
                                 const std::vector<std::unique_ptr<CELSWarning>>& warnings,
                                 const std::string& formFile) {
  std::string collected;
  for (const CFormEntry& entry : entries) collected += FormResults(entry, warnings);
  return "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n<ELSValidationResults FormFile=\"" +
         EscapedAttribute(formFile) + "\">\r\n" + Indented(collected) +
         "\r\n</ELSValidationResults>";
}
