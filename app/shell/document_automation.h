#pragma once
// The automation object of the document ("Kelvo.Document"), callable by name:
//   1 GetBoxContent(form box text, 32-bit integer, 32-bit integer) -> text
//   2 GetNumFormInstances(text) -> 32-bit integer
// Each shows its own name in a message box and answers "" or 0; the filing component
// asks for boxes through the main window instead.

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

ComPtr<IDispatch> NewDocumentAutomation();
