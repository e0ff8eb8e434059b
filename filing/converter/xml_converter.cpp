/*
 * Carries COM calls to the converter, the submission dialog and the Gateway functions, and carries
 * texts, numbers and failures back. Most methods check their pointers, then run a body inside
 * AtBoundary, where arguments become strings and a raised failure becomes an HRESULT. The shorter
 * conversion methods only fill in defaults and forward to their Ex forms. Each object has its own
 * converter_, while the parent window and the error handling choice are kept per thread. Objects
 * should come from CreateXMLConverter, which prepares the module state, the IRmark boxes and the
 * year before a client can call anything.
 */
#include "filing/converter/xml_converter.h"

#include "filing/converter/error_reporting.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/module_state.h"
#include "filing/converter/routine.h"
#include "filing/dialogs/frm_lomux.h"
#include "filing/gateway/direct_methods.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/trace_files.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/win/presenter.h"
#include "platform/win/qt_text.h"
#include "platform/win/window.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Runs a method's body; a failure leaving it reaches the client as an HRESULT.
template <class Body>
HRESULT AtBoundary(Body&& body) {
  // No C++ exception may cross a COM interface, so everything is caught here. Code that can raise
  // belongs inside the body, not before the call to AtBoundary.
  try {
    body();
    return S_OK;
  } catch (...) {
    return FailureToClient(CurrentFailure());
  }
}

std::string TextOf(const VARIANT& value) {
  VariantHolder text;
  // Converting into a separate variant leaves the caller's argument as it was. Numbers and dates
  // are accepted too, as Automation can turn them into strings.
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) Raise(Failure::TypeMismatch);
  return AnsiFromBstr(text.bstrVal);
}

// A missing optional argument reads as the empty text.
std::string OptionalText(const VARIANT& value) {
  return value.vt == VT_ERROR ? std::string() : TextOf(value);
}

// Needs a valid result pointer. It reports by HRESULT rather than by raising, so callers inside
// AtBoundary turn a failure into OutOfMemory themselves.
HRESULT SetText(BSTR* result, const std::string& text) {
  *result = BstrFromAnsi(text).Detach();
  return *result ? S_OK : E_OUTOFMEMORY;
}

// A result is written over whatever the caller's variable held; an in/out argument
// releases its old value first.
void SetResult(VARIANT* result, const std::string& text) { *result = VariantHolder(text).Detach(); }

void SetVariantText(VARIANT* argument, const std::string& text) {
  // Clearing first frees the string or object the caller passed in; SetResult alone would
  // overwrite and leak it. For a pure output the reverse holds: its old content may be
  // uninitialised and must not be cleared.
  VariantClear(argument);
  SetResult(argument, text);
}

// The parts of the next poll target that the method got to, into the caller's
// arguments; the others keep what the caller put there.
void WriteBack(const PollTarget& next, VARIANT* responseEndPoint, VARIANT* correlationId,
               LONG* pollInterval) {
  if (next.responseEndPoint) SetVariantText(responseEndPoint, *next.responseEndPoint);
  if (next.correlationId) SetVariantText(correlationId, *next.correlationId);
  if (next.pollInterval) *pollInterval = *next.pollInterval;
}

}  // namespace

// The comparison is exact, case included, so "tpvs", an empty setting and an unknown one all lead
// to the live address.
std::string SubmissionEndpoint(std::string_view setting) {
  if (setting == "TPVS") return "https://secure.tpvs.hmrc.gov.uk/SA100/post.slt";
  if (setting == "VSIPS") return "https://secure.dev.gateway.gov.uk/submission/ggsubmission.asp";
  return "https://secure.gateway.gov.uk/submission/ggsubmission.asp";
}

XMLConverter::XMLConverter() : DispatchObject(IID__XMLConverter, kXMLConverterMembers) {}

HRESULT XMLConverter::ConvertFFToXML(VARIANT varSourceFile, VARIANT varTargetFile,
                                     BSTR* sFormsFolder, VARIANT_BOOL* bPerson, VARIANT_BOOL*,
                                     SHORT* result) {
  VARIANT_BOOL forInterim = VARIANT_TRUE;
  VariantHolder noDebugFile("");
  // The pointer checks and the error boundary are those of the Ex method, so none are repeated
  // here.
  return ConvertFFToXMLEx(varSourceFile, varTargetFile, sFormsFolder, bPerson, &forInterim,
                          &noDebugFile, result);
}

HRESULT XMLConverter::LoadIRMarkBoxes() {
  return AtBoundary([&] { converter_.LoadIRMarkBoxes(); });
}

HRESULT XMLConverter::ConvertQxToXMLDebug(VARIANT varTargetFile, SHORT* result) {
  LONG findWindow = 0;
  VARIANT_BOOL forInterim = VARIANT_FALSE;
  const BstrHolder debugPath = BstrFromAnsi(PerUserDebugFilePath());
  // A borrowed pointer: debugPath owns the string and has to outlive the call below.
  BSTR debugPathText = debugPath.Get();
  return ConvertQxToXMLEx(varTargetFile, &findWindow, &forInterim, &debugPathText, result);
}

HRESULT XMLConverter::ConvertQxToXMLDebugEx(VARIANT varTargetFile, SHORT* result) {
  // Set before forwarding, so that the conversion about to run already sees the flag.
  converter_.SetDebugFlag();
  return ConvertQxToXMLDebug(varTargetFile, result);
}

HRESULT XMLConverter::ConvertQxToXML(VARIANT varTargetFile, SHORT* result) {
  LONG findWindow = 0;
  VARIANT_BOOL forInterim = VARIANT_TRUE;
  // Automation treats a null BSTR as an empty string, so this stands for no debug path.
  BSTR noDebugFile = nullptr;
  return ConvertQxToXMLEx(varTargetFile, &findWindow, &forInterim, &noDebugFile, result);
}

// bForInterim is accepted and changes nothing.
HRESULT XMLConverter::ConvertFFToXMLEx(VARIANT varSourceFile, VARIANT varTargetFile,
                                       BSTR* sFormsFolder, VARIANT_BOOL* bPerson, VARIANT_BOOL*,
                                       VARIANT* varDebugPathname, SHORT* result) {
  // The debug path pointer is left out of this check because null is allowed there and reads as
  // empty. The result is assigned only once the conversion returns, so after a failure the
  // caller's value is unchanged.
  if (!sFormsFolder || !bPerson || !result) return E_POINTER;
  return AtBoundary([&] {
    const FormsData source = {TextOf(varSourceFile), AnsiFromBstr(*sFormsFolder),
                              *bPerson != VARIANT_FALSE};
    const std::string debugPath = varDebugPathname ? TextOf(*varDebugPathname) : "";
    *result = converter_.ConvertFFToXMLEx(source, TextOf(varTargetFile), debugPath);
  });
}

HRESULT XMLConverter::CalculateFFIRMarkValue(VARIANT varSourceFile, BSTR* sFormsFolder,
                                             VARIANT_BOOL* bPerson, BSTR* result) {
  if (!sFormsFolder || !bPerson || !result) return E_POINTER;
  *result = nullptr;
  // The result was set to null beforehand, so after a failure the caller holds a null BSTR, which
  // is harmless to free.
  return AtBoundary([&] {
    const FormsData source = {TextOf(varSourceFile), AnsiFromBstr(*sFormsFolder),
                              *bPerson != VARIANT_FALSE};
    if (FAILED(SetText(result, converter_.CalculateFFIRMarkValue(source)))) {
      Raise(Failure::OutOfMemory);
    }
  });
}

// The window is always the filing program's, found by class and title: the caller's
// handle is set to 0 and never used.
HRESULT XMLConverter::CalculateQxIRMarkValue(LONG* hWndApp, BSTR* result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (hWndApp) *hWndApp = 0;
  return AtBoundary([&] {
    // Raising here sends a failed allocation through the same error reporting as a failure in the
    // calculation itself.
    if (FAILED(SetText(result, converter_.CalculateQxIRMarkValue()))) {
      Raise(Failure::OutOfMemory);
    }
  });
}

// bForInterim is accepted and changes nothing.
HRESULT XMLConverter::ConvertQxToXMLEx(VARIANT varTargetFile, LONG* hWndApp, VARIANT_BOOL*,
                                       BSTR* sDebugPathname, SHORT* result) {
  if (!result) return E_POINTER;
  return AtBoundary([&] {
    // Both the debug path and the window handle may be null pointers; they then read as an empty
    // text and 0.
    const std::string debugPath = sDebugPathname ? AnsiFromBstr(*sDebugPathname) : "";
    *result = converter_.ConvertQxToXMLEx(TextOf(varTargetFile), hWndApp ? *hWndApp : 0, debugPath);
  });
}

HRESULT XMLConverter::SubmitReturn(VARIANT varSubmitFile, VARIANT sTargetURL, LONG hWndParent,
                                   VARIANT varOutputResponseToPath) {
  // A failure report on screen runs its own loop; a second dialog must not open inside it.
  if (ThisThreadState().reportInProgress) return S_OK;
  return AtBoundary([&] {
    // Window handles carry 32 significant bits even in 64-bit processes, so a LONG can hold one.
    // Going through intptr_t widens it to pointer size before the cast.
    const HWND parent = reinterpret_cast<HWND>(static_cast<std::intptr_t>(hWndParent));
    // Stored before the other arguments are converted, so it is in place even when one of them
    // fails.
    ThisThreadState().defaultParentWindow = parent;
    SetTraceFolder(OptionalText(varOutputResponseToPath));
    const std::string submitFile = TextOf(varSubmitFile);
    const std::string target = OptionalText(sTargetURL);
    // The settings read here and by the dialog's load may find the registry in use by
    // another program: the user is told, and no dialog opens.
    Routine routine("SubmitReturn", TopLevel::Yes);
    // Failures from here on are both reported by the routine and returned to the caller. A bad
    // argument, converted above, only reaches the caller as an HRESULT.
    try {
      routine.Step("get URL from registry");
      // Read even when the caller names a target, so a registry failure stops the submission in
      // either case.
      const std::string endpoint = SubmissionEndpoint(RegReadValue("URL", SettingScope::Base));
      routine.Step("load frmLomux");
      FrmLomux dialog;
      dialog.Parent = parent;
      dialog.Properties().SubmitFile = submitFile;
      dialog.Properties().UsingGovTalk = true;
      dialog.Skeiner = ComPtr<IUnknown>(static_cast<IUnknown*>(this));
      // SetParent with a null parent would attach the window to the desktop, hence the test.
      if (parent) SetParent(dialog.Window(), parent);
      dialog.Properties().SubmitToURL = target.empty() ? endpoint : target;
      dialog.TCWindow = converter_.ApplicationWindow();
      routine.Step("show frmLomux");
      // exec blocks until the dialog closes, so every property has to be set by now. When
      // RunsOwnDialog says no, the dialog is not shown and the method still returns S_OK.
      if (RunsOwnDialog(AnsiFromQString(dialog.windowTitle()))) dialog.exec();
    } catch (...) {
      // Shown to the user, and failed to the caller: nothing was submitted.
      routine.ReportFailure();
      throw;
    }
  });
}

HRESULT XMLConverter::SubmitDirect(VARIANT varSubmitFile, VARIANT varUserPIN, VARIANT varUserPWD,
                                   VARIANT* sResponseURL, VARIANT* sCorrelationID,
                                   LONG* lPollInterval, VARIANT varSubmitToURL, VARIANT* result) {
  if (!sResponseURL || !sCorrelationID || !lPollInterval || !result) return E_POINTER;
  // Declared outside the body so that whatever was filled in before a failure survives for
  // WriteBack, which runs on success and failure alike.
  PollTarget next;
  const HRESULT outcome = AtBoundary([&] {
    const Credentials credentials = {TextOf(varUserPIN), TextOf(varUserPWD)};
    // The leading :: picks the free function; without it the name would mean this method.
    SetResult(result,
              ::SubmitDirect(TextOf(varSubmitFile), credentials, TextOf(varSubmitToURL), next));
  });
  WriteBack(next, sResponseURL, sCorrelationID, lPollInterval);
  return outcome;
}

HRESULT XMLConverter::SetVersion(VARIANT varVer) {
  return AtBoundary([&] { converter_.SetVersion(TextOf(varVer)); });
}

HRESULT XMLConverter::SetYearOfAssessment() {
  return AtBoundary([&] { converter_.SetYearOfAssessment(); });
}

HRESULT XMLConverter::GetCurrentUTR(BSTR* result) {
  if (!result) return E_POINTER;
  // The outcome is SetText's own: S_OK, or E_OUTOFMEMORY when the string cannot be allocated.
  return SetText(result, converter_.GetCurrentUTR());
}

HRESULT XMLConverter::DoGatewayPolling(VARIANT* strToURL, VARIANT* strCorrelationID,
                                       LONG* lPollInterval, VARIANT* strClass, VARIANT* result) {
  if (!strToURL || !strCorrelationID || !lPollInterval || !result) return E_POINTER;
  // The address and correlation ID are both input and output. The new values are collected here
  // and written back after the call, so the old ones are not cleared while still being read.
  PollTarget next;
  const HRESULT outcome = AtBoundary([&] {
    // A null class pointer is allowed and reads as an empty class.
    const std::string messageClass = strClass ? TextOf(*strClass) : "";
    SetResult(result, ::DoGatewayPolling(TextOf(*strToURL), TextOf(*strCorrelationID),
                                         messageClass, next));
  });
  WriteBack(next, strToURL, strCorrelationID, lPollInterval);
  return outcome;
}

// From now on every failure on this thread reaches the client instead of the dialog.
HRESULT XMLConverter::ParentHandlesErrors(VARIANT bValue) {
  return AtBoundary([&] {
    VariantHolder value;
    // VariantCopyInd follows a by-reference argument to its value, so the null test below also
    // works for a variable passed by reference.
    CheckCall(VariantCopyInd(&value, &bValue));
    bool handles = false;
    // Null cannot be converted to a Boolean, so it is taken as false instead of raising
    // TypeMismatch.
    if (value.vt != VT_NULL) {
      if (FAILED(VariantChangeType(&value, &value, 0, VT_BOOL))) Raise(Failure::TypeMismatch);
      handles = value.boolVal != VARIANT_FALSE;
    }
    // The flag belongs to the thread, not to this object, so it also covers other converters used
    // there. Passing false switches it off again.
    ThisThreadState().parentHandlesErrors = handles;
  });
}

HRESULT XMLConverter::GetList(VARIANT varUserPIN, VARIANT varUserPWD, VARIANT varSubmitToURL,
                              VARIANT varStartDate, VARIANT varEndDate, VARIANT varStartTime,
                              VARIANT varEndTime, VARIANT* strClass, VARIANT* result) {
  if (!result) return E_POINTER;
  return AtBoundary([&] {
    const Credentials credentials = {TextOf(varUserPIN), TextOf(varUserPWD)};
    // Both dates come before both times. All four are strings, so the compiler would not notice a
    // swapped pair.
    const DateRange range = {TextOf(varStartDate), TextOf(varEndDate), TextOf(varStartTime),
                             TextOf(varEndTime)};
    const std::string messageClass = strClass ? TextOf(*strClass) : "";
    SetResult(result, ::GetList(credentials, TextOf(varSubmitToURL), range, messageClass));
  });
}

IUnknown* CreateXMLConverter() {
  ComPtr<_XMLConverter> converter = ComPtr<_XMLConverter>::Attach(new XMLConverter);
  InitialiseModuleState();
  // The boxes are loaded first, and if that fails the year is not attempted. Either failure gives
  // null, and the holder releases the half-prepared object.
  if (FAILED(converter->LoadIRMarkBoxes()) || FAILED(converter->SetYearOfAssessment())) {
    return nullptr;
  }
  // Detach passes the holder's reference to the caller, who must release it.
  return converter.Detach();
}
