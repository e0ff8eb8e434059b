#pragma once
// Error information: a failing call leaves a description of the failure in a slot of
// its thread, and the caller takes it from there.

#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

#include <string_view>

// A new, empty error-information object; query it for IErrorInfo to set it.
HRESULT CreateErrorInfo(ICreateErrorInfo** errorInfo);
// Puts `errorInfo` (null to empty it) in this thread's slot; `reserved` must be 0.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* errorInfo);
// Takes the slot's content, leaving it empty; S_FALSE and null when there is none.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** errorInfo);

// Sets error information with a source and a description (single-byte text) and
// returns `result`, so that a failing call reads `return ReportError(E_FAIL, ...)`.
HRESULT ReportError(HRESULT result, std::string_view source, std::string_view description);
