// The engine's entry points: one class, created as IOstrelStore.

#include "ostrel/engine/store.h"
#include "platform/com/server.h"
#include "platform/com/server_exports.h"

namespace {

// The new store's single reference passes to the caller. The cast picks one of the two interfaces
// the store derives from, as each brings its own IUnknown.
IUnknown* CreateStore() { return static_cast<IOstrelStore*>(new Store); }

// Creation, registration and unregistration share this table, so they cover the same classes.
constexpr ServerClass kClasses[] = {
    {CLSID_Ostrel, "Ostrel storage engine", nullptr, "Apartment", nullptr, &CreateStore},
};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return ServerGetClassObject(kClasses, clsid, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return ServerCanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() { return ServerRegister(kClasses); }

extern "C" HRESULT DllUnregisterServer() { return ServerUnregister(kClasses); }
