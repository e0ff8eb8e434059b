/*
 * Creates objects in this process from class identifiers. CoCreateInstance gets a factory from
 * CoGetClassObject, which looks in the process-wide table of registered classes and, failing that,
 * asks GetInprocClassObject for a library's. Initialization is only a counter per thread: it gates
 * lookup and registration, while the table is shared by all threads under its mutex.
 */
#include "platform/com/runtime.h"

#include "platform/com/com_ptr.h"
#include "platform/com/inproc_server.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

thread_local int tInitializeCount = 0;

struct RegisteredClass {
  CLSID clsid;
  ComPtr<IUnknown> classObject;
  DWORD cookie;
};

struct ClassTable {
  std::mutex mutex;
  std::vector<RegisteredClass> classes;
  DWORD lastCookie = 0;
};

// Built on first use, so code that runs during static initialization can reach the table too.
ClassTable& Classes() {
  static ClassTable table;
  return table;
}

// Returns an owning pointer, so a revocation on another thread cannot free the object once the
// lock is gone; of several entries for one class the earliest wins.
ComPtr<IUnknown> FindRegisteredClass(REFCLSID clsid) {
  ClassTable& table = Classes();
  const std::lock_guard lock(table.mutex);
  for (const RegisteredClass& entry : table.classes) {
    if (entry.clsid == clsid) return entry.classObject;
  }
  return nullptr;
}

}  // namespace

HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(LPVOID, DWORD) { return tInitializeCount++ == 0 ? S_OK : S_FALSE; }

HRESULT OleInitialize(LPVOID reserved) { return CoInitialize(reserved); }

void CoUninitialize() {
  // An extra call is ignored; a negative count would pass the == 0 tests as initialized.
  if (tInitializeCount > 0) --tInitializeCount;
}

void OleUninitialize() { CoUninitialize(); }

HRESULT CoGetClassObject(REFCLSID clsid, DWORD, void*, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (tInitializeCount == 0) return CO_E_NOTINITIALIZED;
  // FindRegisteredClass has dropped the lock by now, so QueryInterface may itself register or
  // revoke classes.
  if (const ComPtr<IUnknown> registered = FindRegisteredClass(clsid)) {
    return registered->QueryInterface(iid, object);
  }
  return GetInprocClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid,
                         LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  ComPtr<IClassFactory> factory;
  const HRESULT result = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory,
                                          factory.OutVoid());
  if (FAILED(result)) return result;
  return factory->CreateInstance(outer, iid, object);
}

HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject, DWORD, DWORD,
                              LPDWORD cookie) {
  if (!classObject || !cookie) return E_INVALIDARG;
  if (tInitializeCount == 0) return CO_E_NOTINITIALIZED;
  ClassTable& table = Classes();
  const std::lock_guard lock(table.mutex);
  *cookie = ++table.lastCookie;
  table.classes.push_back({clsid, ComPtr<IUnknown>(classObject), *cookie});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  ComPtr<IUnknown> revoked;  // released after the lock, in case its release calls back
  ClassTable& table = Classes();
  const std::lock_guard lock(table.mutex);
  for (auto entry = table.classes.begin(); entry != table.classes.end(); ++entry) {
    if (entry->cookie == cookie) {
      // Moved out first, since erasing the entry would otherwise release the object under the
      // lock.
      revoked = std::move(entry->classObject);
      table.classes.erase(entry);
      return S_OK;
    }
  }
  return CO_E_OBJNOTREG;
}

HRESULT OleRun(LPUNKNOWN object) { return object ? S_OK : E_INVALIDARG; }

LPVOID CoTaskMemAlloc(std::size_t size) { return std::malloc(size); }

// Matches the malloc in CoTaskMemAlloc; null is allowed.
void CoTaskMemFree(LPVOID memory) { std::free(memory); }
