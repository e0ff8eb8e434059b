#pragma once
// The base of a server object with one dual interface: reference counting, a module
// lock for its lifetime, QueryInterface for IUnknown, IDispatch and the interface, and
// IDispatch answered from a member table.
//
//   class Thing final : public DispatchObject<IThing> {
//    public:
//     Thing() : DispatchObject(IID_IThing, kThingMembers) {}
//     HRESULT Run(...) override;
//   };
//
// An object starts with one reference, which `new`'s caller takes over.

#include "platform/com/dispatch.h"
#include "platform/com/server.h"

#include <atomic>
#include <span>

// QueryInterface of such an object, shared by every instantiation.
HRESULT QueryDispatchObject(IDispatch* self, REFIID ownIid, REFIID iid, void** object);

template <class Interface>
class DispatchObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return QueryDispatchObject(this, iid_, iid, object);
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override {
    if (typeInfo) *typeInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID,
                        DISPID* ids) override {
    return DispatchGetIDsOfNames(members_, iid, names, nameCount, ids);
  }
  HRESULT Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excepInfo, UINT* argErr) override {
    return DispatchInvoke(members_, this, id, iid, flags, params, result, excepInfo, argErr);
  }

 protected:
  DispatchObject(REFIID iid, std::span<const DispatchMember> members)
      : iid_(iid), members_(members) {}
  virtual ~DispatchObject() = default;

 private:
  std::atomic<ULONG> references_{1};
  const IID iid_;
  const std::span<const DispatchMember> members_;
  ModuleLock lock_;
};
