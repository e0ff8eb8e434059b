/*
 * Carries the description of a failure from the function that fails to its caller through one slot
 * per thread. ErrorInfo holds the fields behind two interfaces, one to fill them and one to read
 * them. ReportError builds such an object and stores it with SetErrorInfo; GetErrorInfo then moves
 * it out, so the slot hands out each report at most once and a newer one replaces it. A failure
 * must be collected on the thread that reported it.
 */
#include "platform/com/error_info.h"

#include "platform/com/com_ptr.h"
#include "platform/text/encoding.h"

#include <atomic>
#include <string>

namespace {

thread_local ComPtr<IErrorInfo> tErrorSlot;

// Hands out a new BSTR that the caller frees with SysFreeString; empty text still gives a BSTR, so
// null in `out` means the allocation failed.
HRESULT CopyOut(const std::u16string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Null counts as empty text, since building a string from a null pointer is undefined.
std::u16string CopyIn(LPOLESTR text) { return text ? std::u16string(text) : std::u16string(); }

class ErrorInfo final : public IErrorInfo, public ICreateErrorInfo {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // Both bases contain an IUnknown, so a cast must pick one; going through IErrorInfo each time
    // gives the object a single identity, which COM callers compare.
    if (iid == IID_IUnknown || iid == IID_IErrorInfo) {
      *object = static_cast<IErrorInfo*>(this);
    } else if (iid == IID_ICreateErrorInfo) {
      *object = static_cast<ICreateErrorInfo*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetGUID(GUID* guid) override {
    if (!guid) return E_POINTER;
    *guid = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* source) override { return CopyOut(source_, source); }
  HRESULT GetDescription(BSTR* description) override {
    return CopyOut(description_, description);
  }
  HRESULT GetHelpFile(BSTR* helpFile) override { return CopyOut(helpFile_, helpFile); }
  HRESULT GetHelpContext(DWORD* helpContext) override {
    if (!helpContext) return E_POINTER;
    *helpContext = helpContext_;
    return S_OK;
  }

  HRESULT SetGUID(REFGUID guid) override {
    guid_ = guid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR source) override {
    source_ = CopyIn(source);
    return S_OK;
  }
  HRESULT SetDescription(LPOLESTR description) override {
    description_ = CopyIn(description);
    return S_OK;
  }
  HRESULT SetHelpFile(LPOLESTR helpFile) override {
    helpFile_ = CopyIn(helpFile);
    return S_OK;
  }
  HRESULT SetHelpContext(DWORD helpContext) override {
    helpContext_ = helpContext;
    return S_OK;
  }

 private:
  std::atomic<ULONG> references_{1};
  GUID guid_ = GUID_NULL;
  std::u16string source_;
  std::u16string description_;
  std::u16string helpFile_;
  DWORD helpContext_ = 0;
};

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** errorInfo) {
  if (!errorInfo) return E_POINTER;
  *errorInfo = new ErrorInfo;
  return S_OK;
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* errorInfo) {
  if (reserved != 0) return E_INVALIDARG;
  tErrorSlot = ComPtr<IErrorInfo>(errorInfo);
  return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** errorInfo) {
  if (reserved != 0 || !errorInfo) return E_INVALIDARG;
  *errorInfo = tErrorSlot.Detach();
  return *errorInfo ? S_OK : S_FALSE;
}

HRESULT ReportError(HRESULT result, std::string_view source, std::string_view description) {
  auto* created = new ErrorInfo;
  const ComPtr<IErrorInfo> errorInfo = ComPtr<IErrorInfo>::Attach(created);
  std::u16string sourceText = Utf16FromAnsi(source);
  std::u16string descriptionText = Utf16FromAnsi(description);
  // The setters copy, so the local texts need only live until these calls return.
  created->SetSource(sourceText.data());
  created->SetDescription(descriptionText.data());
  SetErrorInfo(0, errorInfo.Get());
  return result;
}
