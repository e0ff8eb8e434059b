/*
 * Reaches the storage engine through COM: the store that CreateStorageEngine yields goes into
 * OpenStoreFile, and the document opened there goes into GetRootNode for its root collection.
 */
#include "app/consumer/store_file.h"

#include "platform/com/com_ptr.h"
#include "platform/com/runtime.h"

#include <exception>

HRESULT CreateStorageEngine(IOstrelStore** store) {
  return CoCreateInstance(CLSID_Ostrel, nullptr, CLSCTX_INPROC_SERVER, IID_IOstrelStore,
                          reinterpret_cast<void**>(store));
}

HRESULT OpenStoreFile(BSTR path, int mode, IOstrelDocument** document, BSTR password,
                      IOstrelStore* store) {
  try {
    ComPtr<IOstrelOpen> opener;
    if (const HRESULT result = store->QueryInterface(IID_IOstrelOpen, opener.OutVoid());
        FAILED(result)) {
      return result;
    }
    // Held in a local so that the raw BSTR from Get() outlives the OpenFile call; it is the second
    // argument every time and replaces the password when that is null.
    const BstrHolder emptyText(u"");
    const HRESULT result = opener->OpenFile(path, emptyText.Get(),
                                            password ? password : emptyText.Get(), mode, document);
    return result == OSTREL_E_VERSION ? kStoreFileTooNew : result;
  } catch (const std::exception&) {
    // `opener` has been released on the way out.
    return E_FAIL;
  }
}

HRESULT GetRootNode(IOstrelDocument* document, IOstrelCollection** root) {
  if (!document) return E_POINTER;
  return document->GetRoot(root);
}
