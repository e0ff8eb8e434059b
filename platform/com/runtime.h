#pragma once
// Starting COM on a thread and creating objects by class identifier or ProgID.
// Classes come first from those registered in this process, then from the
// in-process server named under HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32.

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"
#include "platform/registry/registry.h"
#include "platform/win/types.h"

#include <cstddef>

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// Counted per thread: the first call gives S_OK, later ones S_FALSE, and each needs
// its CoUninitialize. The threading model is accepted and not enforced.
HRESULT CoInitialize(LPVOID reserved);
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
HRESULT OleInitialize(LPVOID reserved);
void CoUninitialize();
void OleUninitialize();

// Every server runs in the caller's process, whatever context is asked for.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;
constexpr DWORD REGCLS_MULTI_SEPARATE = 2;

// The registry held by another program for longer than the lock wait, as the calls below
// that read a registration give it: it says nothing of whether the class or ProgID is
// registered, and trying again once that program has finished may succeed.
constexpr HRESULT kRegistryInUse = HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
// A registry that cannot be opened (its folder cannot be made, or is another user's), as
// those calls give it: it says nothing of what is registered either, and the error
// information names the folder and why.
constexpr HRESULT kRegistryUnusable = HRESULT_FROM_WIN32(ERROR_CANTOPEN);

// Before CoInitialize on this thread both fail with CO_E_NOTINITIALIZED. A class not
// registered gives REGDB_E_CLASSNOTREG; a server library that is missing gives
// CO_E_DLLNOTFOUND, one that does not load or lacks DllGetClassObject CO_E_ERRORINDLL,
// with the loader's message as error information; a registry in use gives kRegistryInUse,
// one that cannot be opened kRegistryUnusable.
// A loaded library stays loaded.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid,
                         LPVOID* object);
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid,
                         LPVOID* object);

// Makes `classObject` (usually an IClassFactory) the source of `clsid` in this process
// until revoked; registration flags are accepted and every use shares the object.
HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject, DWORD context,
                              DWORD flags, LPDWORD cookie);
// CO_E_OBJNOTREG for a cookie not (or no longer) registered.
HRESULT CoRevokeClassObject(DWORD cookie);

// Through HKEY_CLASSES_ROOT\<ProgID>\CLSID; CO_E_CLASSSTRING when not registered,
// kRegistryInUse when the registry is in use, kRegistryUnusable when it cannot be opened.
HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);
// Through HKEY_CLASSES_ROOT\CLSID\{...}\ProgID; the caller frees the text with
// CoTaskMemFree. REGDB_E_CLASSNOTREG when the class has no ProgID, kRegistryInUse when
// the registry is in use, kRegistryUnusable when it cannot be opened.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);

// An in-process object always runs.
HRESULT OleRun(LPUNKNOWN object);

LPVOID CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(LPVOID memory);
