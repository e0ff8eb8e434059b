#pragma once
// What an in-process server library needs, so that its exported entry points are
// one line each. A server lists its classes once:
//
//   constexpr ServerClass kClasses[] = {
//       {CLSID_Thing, "Thing", "Vendor.Thing.1", "Apartment", nullptr, &CreateThing},
//   };
//   extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
//     return ServerGetClassObject(kClasses, clsid, iid, object);
//   }
//   extern "C" HRESULT DllCanUnloadNow() { return ServerCanUnloadNow(); }
//   extern "C" HRESULT DllRegisterServer() { return ServerRegister(kClasses); }
//   extern "C" HRESULT DllUnregisterServer() { return ServerUnregister(kClasses); }

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

#include <span>

// A new object holding one reference, which the caller takes over; null when it
// cannot be made.
using CreateObjectFunction = IUnknown* (*)();

// A type library as COM keeps it, under HKEY_CLASSES_ROOT\TypeLib\{libid}\<version>.
struct TypeLibrary {
  const GUID& libid;
  const char* name;
  const char* version;  // "major.minor"
  // The version key's text, which tools show; the name when null.
  const char* helpString = nullptr;
};

// What the class key holds beside the standard entries: the type library's "Version",
// or the empty "Programmable" key that marks a class of automation objects.
enum class ClassKeyStyle { WithVersion, Programmable };

struct ServerClass {
  const CLSID& clsid;
  const char* description;
  // "Vendor.Component.1" also registers "Vendor.Component" with CurVer; null for none.
  const char* progId;
  // "Apartment", "Both" or "Free".
  const char* threadingModel;
  // The type library that describes the class, or null.
  const TypeLibrary* typeLib;
  CreateObjectFunction create;
  ClassKeyStyle keyStyle = ClassKeyStyle::WithVersion;
};

// A class factory for `clsid` from `classes`; CLASS_E_CLASSNOTAVAILABLE for others.
HRESULT ServerGetClassObject(std::span<const ServerClass> classes, REFCLSID clsid, REFIID iid,
                             void** object);

// Objects alive and IClassFactory::LockServer locks. The count is the process's, so
// DllCanUnloadNow says S_OK only when no server anywhere has an object alive: a safe
// answer, and libraries are never unloaded anyway.
void LockModule();
void UnlockModule();
HRESULT ServerCanUnloadNow();

// Holds a module lock for its own lifetime; a member of every server object.
class ModuleLock {
 public:
  ModuleLock() { LockModule(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
  ~ModuleLock() { UnlockModule(); }
};

// Writes HKEY_CLASSES_ROOT\CLSID\{...} with InprocServer32 (the library holding
// `classes`, found from the table's own address), ProgID, VersionIndependentProgID,
// TypeLib and Version or Programmable, the ProgID keys, and the type library's version key with its
// name and the library's path. On failure, SELFREG_E_CLASS with error information.
HRESULT ServerRegister(std::span<const ServerClass> classes);
// Removes the same keys, and the type library's key once no other version is left
// under it; keys already gone are not an error.
HRESULT ServerUnregister(std::span<const ServerClass> classes);
