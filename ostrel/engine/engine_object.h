#pragma once
// The base of the engine's objects: reference counting, a module lock for the
// object's lifetime, and QueryInterface for IUnknown and the interfaces listed.
//
//   class Document final : public EngineObject<IOstrelDocument> { ... };
//
// An object starts with one reference, which `new`'s caller takes over.

#include "ostrel/ostrel_interfaces.h"
#include "platform/com/server.h"

#include <atomic>

// The identifier of each interface; an interface without one here does not compile.
constexpr const IID& InterfaceId(const IOstrelStore*) { return IID_IOstrelStore; }
constexpr const IID& InterfaceId(const IOstrelOpen*) { return IID_IOstrelOpen; }
constexpr const IID& InterfaceId(const IOstrelDocument*) { return IID_IOstrelDocument; }
constexpr const IID& InterfaceId(const IOstrelCollection*) { return IID_IOstrelCollection; }
constexpr const IID& InterfaceId(const IOstrelField*) { return IID_IOstrelField; }

template <class First, class... Others>
class EngineObject : public First, public Others... {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IID_IUnknown ? static_cast<First*>(this) : Find<First, Others...>(iid);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  EngineObject() = default;
  virtual ~EngineObject() = default;

 private:
  template <class Interface, class... Rest>
  void* Find(REFIID iid) {
    Interface* self = this;
    if (iid == InterfaceId(self)) return self;
    if constexpr (sizeof...(Rest) > 0) {
      return Find<Rest...>(iid);
    } else {
      return nullptr;
    }
  }

  std::atomic<ULONG> references_{1};
  ModuleLock lock_;
};
