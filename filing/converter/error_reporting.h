#pragma once
// Failures inside the component become one message: the routine's name, " failed to ",
// its current step and the failure's own description. The message is shown in the
// error dialog at once, or passed on to the caller, by the filing stage, the routine's
// place and the client's wish to handle errors itself.

#include "filing/converter/filing_error.h"
#include "platform/win/types.h"

#include <string>
#include <string_view>

// Top-level routines are those of the filing dialog; a failure passed on while
// transmitting stops at them.
enum class TopLevel { No, Yes };

// Call inside a catch block: reports the failure being handled. Returns when the
// failure was shown; throws the FilingError to pass it on to the routine's caller.
void ReportRoutineError(std::string_view routine, std::string_view step, TopLevel topLevel);
void ReportErrorDetails(FilingError failure, std::string_view routine, std::string_view step,
                        TopLevel topLevel);

// Shows the error dialog modally; a parent of 0 means the default parent window. Ends
// the report in progress when the dialog closes.
void ShowErrorDialog(HWND parent, LONG number, const std::string& source,
                     const std::string& description);

// For a failure leaving a public method: ends the report in progress, so that later
// calls on the thread report afresh, and gives the client the HRESULT with error
// information.
HRESULT FailureToClient(const FilingError& failure);
