/*
 * Answers for three identifiers with one pointer, taking a reference only when the query succeeds.
 */
#include "platform/com/dispatch_object.h"

HRESULT QueryDispatchObject(IDispatch* self, REFIID ownIid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_IDispatch && iid != ownIid) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = self;
  self->AddRef();
  return S_OK;
}
