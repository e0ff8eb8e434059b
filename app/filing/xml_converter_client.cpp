/*
 * Creates the COM converter in three steps, each run only if the one before succeeded.
 */
#include "app/filing/xml_converter_client.h"

#include "platform/com/runtime.h"

namespace filing {

HRESULT CreateXMLConverter(ComPtr<_XMLConverter>& converter) {
  // Emptied first, so a failure before QueryInterface cannot leave an earlier object here.
  converter.Reset();
  ComPtr<IUnknown> object;
  HRESULT result =
      CoCreateInstance(CLSID_XMLConverter, nullptr, CLSCTX_ALL, IID_IUnknown, object.OutVoid());
  if (SUCCEEDED(result)) result = OleRun(object.Get());
  if (SUCCEEDED(result)) result = object->QueryInterface(IID__XMLConverter, converter.OutVoid());
  return result;
}

}  // namespace filing
