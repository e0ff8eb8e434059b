/*
 * Makes every failure a FilingError and turns its number into the HRESULT for a client. Raise
 * looks up the text of a run-time failure, RaiseComFailure reads the thread's COM error
 * information, and CurrentFailure converts whatever exception is being handled.
 */
#include "filing/converter/filing_error.h"

#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/xml/xml_error.h"

#include <new>

namespace {

constexpr DWORD kFacilityControl = 10;

struct FailureText {
  Failure failure;
  const char* text;
};

constexpr FailureText kFailureTexts[] = {
    {Failure::InvalidArgument, "Invalid procedure call or argument"},
    {Failure::Overflow, "Overflow"},
    {Failure::OutOfMemory, "Out of memory"},
    {Failure::SubscriptOutOfRange, "Subscript out of range"},
    {Failure::TypeMismatch, "Type mismatch"},
    {Failure::InternalError, "Internal error"},
    {Failure::FileNotFound, "File not found"},
    {Failure::InputPastEndOfFile, "Input past end of file"},
    {Failure::TooManyFiles, "Too many files"},
    {Failure::FileAccess, "Path/File access error"},
    {Failure::ObjectNotSet, "Object variable or With block variable not set"},
    {Failure::NotSupported, "Object doesn't support this property or method"},
};

FilingError ErrorOf(Failure failure) {
  for (const FailureText& entry : kFailureTexts) {
    if (entry.failure == failure) {
      return {static_cast<LONG>(failure), kComponentSource, entry.text};
    }
  }
  return {static_cast<LONG>(failure), kComponentSource, ""};
}

}  // namespace

void Raise(Failure failure) { throw ErrorOf(failure); }

void RaiseComFailure(HRESULT result, const char* fallback) {
  std::string source;
  std::string description = fallback;
  ComPtr<IErrorInfo> errorInfo;
  // GetErrorInfo answers S_FALSE, a success code, when there is no error object. Testing with
  // SUCCEEDED would let a null errorInfo through.
  if (GetErrorInfo(0, errorInfo.Out()) == S_OK) {
    BstrHolder text;
    if (SUCCEEDED(errorInfo->GetSource(text.Out()))) source = AnsiFromBstr(text.Get());
    if (SUCCEEDED(errorInfo->GetDescription(text.Out()))) description = AnsiFromBstr(text.Get());
  }
  throw FilingError(result, source, description);
}

FilingError CurrentFailure() {
  try {
    // Rethrows the exception being handled to sort it by type; outside a catch block this would
    // end the program.
    throw;
  } catch (const FilingError& failure) {
    // Must stand before std::exception, its base: caught there, the failure would lose its number
    // and source.
    return failure;
  } catch (const XmlError& failure) {
    return {E_FAIL, kComponentSource, failure.what()};
  } catch (const std::bad_alloc&) {
    return ErrorOf(Failure::OutOfMemory);
  } catch (const std::exception& failure) {
    return {static_cast<LONG>(Failure::InternalError), kComponentSource, failure.what()};
  } catch (...) {
    return ErrorOf(Failure::InternalError);
  }
}

HRESULT HresultOf(LONG number) {
  // A negative number is already a failing HRESULT and passes unchanged; 75 becomes 0x800A004B.
  if (number < 0) return number;
  return MAKE_HRESULT(SEVERITY_ERROR, kFacilityControl, static_cast<DWORD>(number));
}
