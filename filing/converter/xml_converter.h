#pragma once
// The COM class XMLConverter: its dual interface over the converter's conversions. The
// methods turn their arguments into texts and flags, and a failure that leaves them
// into an HRESULT with error information.

#include "filing/converter/converter.h"
#include "filing/converter/xml_converter_interface.h"
#include "platform/com/dispatch_object.h"

#include <span>
#include <string>
#include <string_view>

class XMLConverter final : public DispatchObject<_XMLConverter> {
 public:
  XMLConverter();

  HRESULT ConvertFFToXML(VARIANT varSourceFile, VARIANT varTargetFile, BSTR* sFormsFolder,
                         VARIANT_BOOL* bPerson, VARIANT_BOOL* Dummy, SHORT* result) override;
  HRESULT LoadIRMarkBoxes() override;
  HRESULT ConvertQxToXMLDebug(VARIANT varTargetFile, SHORT* result) override;
  HRESULT ConvertQxToXMLDebugEx(VARIANT varTargetFile, SHORT* result) override;
  HRESULT ConvertQxToXML(VARIANT varTargetFile, SHORT* result) override;
  HRESULT ConvertFFToXMLEx(VARIANT varSourceFile, VARIANT varTargetFile, BSTR* sFormsFolder,
                           VARIANT_BOOL* bPerson, VARIANT_BOOL* bForInterim,
                           VARIANT* varDebugPathname, SHORT* result) override;
  HRESULT CalculateFFIRMarkValue(VARIANT varSourceFile, BSTR* sFormsFolder, VARIANT_BOOL* bPerson,
                                 BSTR* result) override;
  HRESULT CalculateQxIRMarkValue(LONG* hWndApp, BSTR* result) override;
  HRESULT ConvertQxToXMLEx(VARIANT varTargetFile, LONG* hWndApp, VARIANT_BOOL* bForInterim,
                           BSTR* sDebugPathname, SHORT* result) override;
  HRESULT SubmitReturn(VARIANT varSubmitFile, VARIANT sTargetURL, LONG hWndParent,
                       VARIANT varOutputResponseToPath) override;
  HRESULT SubmitDirect(VARIANT varSubmitFile, VARIANT varUserPIN, VARIANT varUserPWD,
                       VARIANT* sResponseURL, VARIANT* sCorrelationID, LONG* lPollInterval,
                       VARIANT varSubmitToURL, VARIANT* result) override;
  HRESULT SetVersion(VARIANT varVer) override;
  HRESULT SetYearOfAssessment() override;
  HRESULT GetCurrentUTR(BSTR* result) override;
  HRESULT DoGatewayPolling(VARIANT* strToURL, VARIANT* strCorrelationID, LONG* lPollInterval,
                           VARIANT* strClass, VARIANT* result) override;
  HRESULT ParentHandlesErrors(VARIANT bValue) override;
  HRESULT GetList(VARIANT varUserPIN, VARIANT varUserPWD, VARIANT varSubmitToURL,
                  VARIANT varStartDate, VARIANT varEndDate, VARIANT varStartTime,
                  VARIANT varEndTime, VARIANT* strClass, VARIANT* result) override;

 private:
  Converter converter_;
};

// The members of _XMLConverter by name, for IDispatch.
extern const std::span<const DispatchMember> kXMLConverterMembers;

// The Gateway that the "URL" setting names: the test service ("TPVS"), the
// development Gateway ("VSIPS"), or else the live one.
std::string SubmissionEndpoint(std::string_view setting);

// A new converter with the year of assessment set; null when that fails.
IUnknown* CreateXMLConverter();
