/*
 * Decides whether a call answers with the file's mark or with real data: the out-value is cleared,
 * then MarkedResult is asked, and only without a mark is the string allocated.
 */
#include "ostrel/engine/answers.h"

#include "platform/com/error_info.h"

std::optional<HRESULT> MarkedResult(const FailureMarks& failures, QvzOperation operation,
                                    const std::string& where) {
  if (!failures.Has(operation)) return std::nullopt;
  if (FAILED(failures.result)) {
    ReportError(failures.result, kOstrelSource,
                "the file marks '" + std::string(FailureOperationName(operation)) + "' of " +
                    where + " to fail");
  }
  // A marked success code skips the error information, and the caller returns it with its
  // out-value still empty.
  return failures.result;
}

HRESULT AnswerText(const FailureMarks& failures, QvzOperation operation, const std::string& where,
                   const std::string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (const auto marked = MarkedResult(failures, operation, where)) return *marked;
  *out = BstrFromAnsi(text).Detach();
  return *out ? S_OK : E_OUTOFMEMORY;
}
