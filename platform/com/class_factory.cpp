/*
 * Hands out class factories for a server's table of classes and keeps the module's lock count.
 * ServerGetClassObject finds the class and makes a factory, whose CreateInstance then calls the
 * table's create function. LockServer and the free LockModule and UnlockModule change one shared
 * count, which ServerCanUnloadNow reads.
 */
#include "platform/com/com_ptr.h"
#include "platform/com/server.h"

#include <atomic>

namespace {

std::atomic<long> gModuleLocks{0};

class ClassFactory final : public IClassFactory {
 public:
  explicit ClassFactory(CreateObjectFunction create) : create_(create) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The count is kept in a local because the member is gone once the object is deleted.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    // The create function must return an object with one reference already counted, which Attach
    // takes over. QueryInterface adds the caller's, and the first is released on return, so a
    // refused interface leaves no reference behind.
    const ComPtr<IUnknown> created = ComPtr<IUnknown>::Attach(create_());
    if (!created) return E_OUTOFMEMORY;
    return created->QueryInterface(iid, object);
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) {
      LockModule();
    } else {
      UnlockModule();
    }
    return S_OK;
  }

 private:
  // Starts at 1 for the creator, so a new factory is attached, not given a further AddRef.
  std::atomic<ULONG> references_{1};
  CreateObjectFunction create_;
};

}  // namespace

HRESULT ServerGetClassObject(std::span<const ServerClass> classes, REFCLSID clsid, REFIID iid,
                             void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const ServerClass& serverClass : classes) {
    if (serverClass.clsid == clsid) {
      const ComPtr<IClassFactory> factory =
          ComPtr<IClassFactory>::Attach(new ClassFactory(serverClass.create));
      return factory->QueryInterface(iid, object);
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

void LockModule() { ++gModuleLocks; }

void UnlockModule() { --gModuleLocks; }

HRESULT ServerCanUnloadNow() { return gModuleLocks == 0 ? S_OK : S_FALSE; }
