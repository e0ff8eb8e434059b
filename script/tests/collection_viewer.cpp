// A stand-in for the collection explorer library: it records the collection it
// was shown, read by the tests through "GetShownCollection".

#include "platform/win/types.h"
#include "script/abs_layer.h"

namespace {
AbsObject* gShown = nullptr;
}

extern "C" {

AbsObject* GetShownCollection() { return gShown; }
void CollectionViewerDialog(HWND, AbsObject* collection) { gShown = collection; }

}  // extern "C"
