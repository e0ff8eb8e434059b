/*
 * Supplies an automation object whose two methods are looked up in a constant table that gives
 * each its name, number, parameter types, result type and thunk. The thunks ignore their arguments
 * and write a fixed result.
 */
#include "app/shell/document_automation.h"

#include "platform/com/dispatch_object.h"
#include "platform/win/presenter.h"

namespace {

HRESULT GetBoxContentThunk(IDispatch*, std::span<const VARIANT>, VARIANT* result) {
  AfxMessageBox("GetBoxContent", MB_OK);
  // The string is allocated because whoever receives the result frees it; a null pointer here
  // means memory ran out.
  result->bstrVal = SysAllocString(u"");
  return result->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT GetNumFormInstancesThunk(IDispatch*, std::span<const VARIANT>, VARIANT* result) {
  AfxMessageBox("GetNumFormInstances", MB_OK);
  result->lVal = 0;
  return S_OK;
}

// A thunk must fill the field that matches its result type here: bstrVal for VT_BSTR, lVal for
// VT_I4.
constexpr DispatchMember kMembers[] = {
    {"GetBoxContent", 1, DISPATCH_METHOD,
     {DispatchParam::ByValue(VT_BSTR), DispatchParam::ByValue(VT_I4),
      DispatchParam::ByValue(VT_I4)},
     VT_BSTR, &GetBoxContentThunk},
    {"GetNumFormInstances", 2, DISPATCH_METHOD, {DispatchParam::ByValue(VT_BSTR)}, VT_I4,
     &GetNumFormInstancesThunk},
};

class DocumentAutomation final : public DispatchObject<IDispatch> {
 public:
  DocumentAutomation() : DispatchObject(IID_IDispatch, kMembers) {}
};

}  // namespace

ComPtr<IDispatch> NewDocumentAutomation() {
  // A new object comes with one reference, which the holder takes over.
  return ComPtr<IDispatch>::Attach(new DocumentAutomation);
}
