#include "app/filing/filing_road.h"

#include "app/filing/consumer_return.h"
#include "app/filing/driver_messages.h"
#include "app/filing/ir_mark_store.h"
#include "app/filing/temporary_message_file.h"
#include "app/filing/xml_converter_client.h"
#include "app/returndata/converter_view.h"
#include "app/shell/converter_app.h"
#include "platform/com/error_info.h"
#include "platform/registry/registry.h"
#include "platform/win/presenter.h"

#include <cstdint>

namespace filing {
namespace {

// How far the component got: only a road that got nowhere, not even to an invalid tax
// reference or a box text it refused, ends with the advice to reinstall. An IRmark
// computed but not stored, or a submission that failed, is used, yet leaves the run
// unfinished.
enum class ConverterUse {
  None,
  Used,
  IRMarkNotStored,
  TaxReferenceRejected,
  BoxTextRefused,
  SubmissionFailed
};

std::string SubmissionUrl() {
  const auto* app = dynamic_cast<const CBrelConverterApp*>(AfxGetApp());
  return app ? app->SubmissionUrl : std::string();
}

// A failed call of the component: a box text it refused is the user's to correct, and
// its failure says which box; any other is an automation error, after which the
// component has shown what it had to show.
ConverterUse FailedUse(HRESULT result) {
  if (result != kBoxTextRefused) return ConverterUse::None;
  ComPtr<IErrorInfo> error;
  BstrHolder description;
  if (GetErrorInfo(0, error.Out()) == S_OK) error->GetDescription(description.Out());
  AfxMessageBox((kCannotSendBoxText + AnsiFromBstr(description.Get())).c_str());
  return ConverterUse::BoxTextRefused;
}

ConverterUse StoreIRMarkOf(_XMLConverter& converter, HWND view, const std::string& path) {
  // The component finds the main window by itself and sets this to 0.
  LONG window = static_cast<LONG>(reinterpret_cast<std::intptr_t>(view));
  BstrHolder mark;
  if (const HRESULT marked = converter.CalculateQxIRMarkValue(&window, mark.Out());
      FAILED(marked)) {
    return FailedUse(marked);
  }
  const IRMarkStoring storing = StoreIRMark(path, AnsiFromBstr(mark.Get()));
  if (storing.error == ERROR_SUCCESS) return ConverterUse::Used;
  // Without the consumer product's key there is no one to keep the mark for.
  if (storing.error != ERROR_FILE_NOT_FOUND) {
    const std::string text = kCannotStoreIRMark + RegistryErrorTextForRetry(storing.error) +
                             "." + (storing.earlierMarkKept ? kEarlierIRMarkKept : "");
    AfxMessageBox(text.c_str());
  }
  return ConverterUse::IRMarkNotStored;
}

ConverterUse ConvertAndSubmit(_XMLConverter& converter) {
  const TemporaryMessageFile message;
  if (!message.IsReady()) return ConverterUse::None;
  VariantHolder target(message.Path());
  SHORT result = kConversionWritten;
  if (const HRESULT converted = converter.ConvertQxToXML(target, &result); FAILED(converted)) {
    return FailedUse(converted);
  }
  if (result != kConversionWritten) {
    AfxMessageBox(kInvalidTaxReference, MB_OK, kInvalidTaxReferenceHelp);
    return ConverterUse::TaxReferenceRejected;
  }
  // A failure the component showed itself still answers "converted"; without a message
  // there is nothing to submit, and the road ends as for an automation error.
  if (!message.IsWritten()) return ConverterUse::None;
  // The parent window 0 makes the filing dialog a window of its own while the main
  // window stays minimised. A failed submission ends the road without a message of its
  // own: the component has said whatever there was to say.
  VariantHolder url(SubmissionUrl());
  VariantHolder noResponseFile;
  if (FAILED(converter.SubmitReturn(target, url, 0, noResponseFile))) {
    return ConverterUse::SubmissionFailed;
  }
  return ConverterUse::Used;
}

ConverterUse UseConverter(HWND view, const std::string& path, FilingRun run) {
  ComPtr<_XMLConverter> converter;
  if (FAILED(CreateXMLConverter(converter))) return ConverterUse::None;
  return run == FilingRun::IRMarkOnly ? StoreIRMarkOf(*converter.Get(), view, path)
                                      : ConvertAndSubmit(*converter.Get());
}

}  // namespace

bool ImportForFiling(CBrelConverterView& view, const std::string& path, FilingRun run) {
  ConverterUse use = ConverterUse::None;
  switch (ReadConsumerReturn(view, path)) {
    case ReadOutcome::Abandoned:
      return false;
    case ReadOutcome::NotRead:
      AfxMessageBox(kCannotOpenThisFile);
      break;
    case ReadOutcome::Read:
      use = UseConverter(view.GetSafeHwnd(), path, run);
      break;
  }
  // The form shows no member of the Return data and has no record set to move in, so
  // bringing it up to date is repainting it.
  view.OnUpdate(nullptr, 0);
  if (use == ConverterUse::None) AfxMessageBox(kCannotCreateTemporaryData);
  return use == ConverterUse::Used;
}

}  // namespace filing
