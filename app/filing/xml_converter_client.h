#pragma once
// The online filing component as this program reaches it: by class identifier
// through COM, never linked.

#include "filing/converter/xml_converter_interface.h"
#include "platform/com/com_ptr.h"

namespace filing {

// Creates an XMLConverter in whatever server offers one, runs it and asks it for
// _XMLConverter. A failing step fails the whole and leaves `converter` empty.
HRESULT CreateXMLConverter(ComPtr<_XMLConverter>& converter);

}  // namespace filing
