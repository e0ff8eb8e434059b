#pragma once
// The online filing component as its clients see it: the identifiers of the type
// library "Skeiner", of the class `XMLConverter` and of its dual interface
// `_XMLConverter`. Clients include this header and create the class through COM; they
// never link the library.

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

inline constexpr GUID LIBID_Skeiner = GuidLiteral("{D5C73B16-1EFA-4A2E-891E-2D330AF868E2}");
inline constexpr CLSID CLSID_XMLConverter = GuidLiteral("{E3A5CE38-C783-4B04-8B4A-FB2A6E8717E7}");
inline constexpr IID IID__XMLConverter = GuidLiteral("{F39C3F10-3705-42AC-B03D-6DCEE66B3BCA}");
inline constexpr char kXMLConverterProgId[] = "Skeiner.XMLConverter";

// Results of the conversion methods.
inline constexpr SHORT kConversionWritten = 0;
inline constexpr SHORT kInvalidTaxReference = 1;

// The failure of a conversion or IRmark whose box text holds a character that no
// message can carry; its description names the form, the box and the character's
// code. It always reaches the caller, which alone can tell its user what to correct,
// whether or not the caller handles the component's other failures itself.
inline constexpr HRESULT kBoxTextRefused = static_cast<HRESULT>(0x800403EAu);

// The methods in slot order after IDispatch's. The last pointer of a method that has
// a result receives it; BSTR and VARIANT results belong to the caller. Optional
// arguments missing by name take the defaults noted; through this interface the caller
// passes every argument.
struct _XMLConverter : IDispatch {
  virtual HRESULT ConvertFFToXML(VARIANT varSourceFile, VARIANT varTargetFile, BSTR* sFormsFolder,
                                 VARIANT_BOOL* bPerson, VARIANT_BOOL* Dummy, SHORT* result) = 0;
  virtual HRESULT LoadIRMarkBoxes() = 0;
  virtual HRESULT ConvertQxToXMLDebug(VARIANT varTargetFile, SHORT* result) = 0;
  virtual HRESULT ConvertQxToXMLDebugEx(VARIANT varTargetFile, SHORT* result) = 0;
  virtual HRESULT ConvertQxToXML(VARIANT varTargetFile, SHORT* result) = 0;
  // bForInterim defaults to true, varDebugPathname to "".
  virtual HRESULT ConvertFFToXMLEx(VARIANT varSourceFile, VARIANT varTargetFile, BSTR* sFormsFolder,
                                   VARIANT_BOOL* bPerson, VARIANT_BOOL* bForInterim,
                                   VARIANT* varDebugPathname, SHORT* result) = 0;
  virtual HRESULT CalculateFFIRMarkValue(VARIANT varSourceFile, BSTR* sFormsFolder,
                                         VARIANT_BOOL* bPerson, BSTR* result) = 0;
  // hWndApp defaults to 0.
  virtual HRESULT CalculateQxIRMarkValue(LONG* hWndApp, BSTR* result) = 0;
  // hWndApp defaults to 0, bForInterim to true, sDebugPathname to "".
  virtual HRESULT ConvertQxToXMLEx(VARIANT varTargetFile, LONG* hWndApp, VARIANT_BOOL* bForInterim,
                                   BSTR* sDebugPathname, SHORT* result) = 0;
  // sTargetURL and varOutputResponseToPath may be missing (VT_ERROR); hWndParent defaults to 0.
  virtual HRESULT SubmitReturn(VARIANT varSubmitFile, VARIANT sTargetURL, LONG hWndParent,
                               VARIANT varOutputResponseToPath) = 0;
  virtual HRESULT SubmitDirect(VARIANT varSubmitFile, VARIANT varUserPIN, VARIANT varUserPWD,
                               VARIANT* sResponseURL, VARIANT* sCorrelationID, LONG* lPollInterval,
                               VARIANT varSubmitToURL, VARIANT* result) = 0;
  virtual HRESULT SetVersion(VARIANT varVer) = 0;
  virtual HRESULT SetYearOfAssessment() = 0;
  virtual HRESULT GetCurrentUTR(BSTR* result) = 0;
  virtual HRESULT DoGatewayPolling(VARIANT* strToURL, VARIANT* strCorrelationID,
                                   LONG* lPollInterval, VARIANT* strClass, VARIANT* result) = 0;
  virtual HRESULT ParentHandlesErrors(VARIANT bValue) = 0;
  virtual HRESULT GetList(VARIANT varUserPIN, VARIANT varUserPWD, VARIANT varSubmitToURL,
                          VARIANT varStartDate, VARIANT varEndDate, VARIANT varStartTime,
                          VARIANT varEndTime, VARIANT* strClass, VARIANT* result) = 0;
};
