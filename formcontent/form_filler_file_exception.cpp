/*
 * Builds the component's file exceptions, putting the XML prefix into what() only, so that
 * GetText() still returns the bare text.
 */
#include "formcontent/form_filler_file_exception.h"

namespace {

std::string ErrorMessage(CFormFillerFileException::Cause cause, const std::string& text) {
  return cause == CFormFillerFileException::xmlError ? "XML Error:- " + text : text;
}

}  // namespace

CFormFillerFileException::CFormFillerFileException(Cause cause, const std::string& text)
    : std::runtime_error(ErrorMessage(cause, text)), cause_(cause), text_(text) {}

CFormFillerFileException XmlStepFailure(const std::string& step, const std::string& reason) {
  // Step "Load" with reason "no file" gives the text "Load:", a line break and "no file".
  return CFormFillerFileException(CFormFillerFileException::xmlError, step + ":\n" + reason);
}
