/*
 * Turns a class identifier into a class object: the registry gives the library's path, LoadServer
 * gives its DllGetClassObject, and that entry point answers the request. Failures found here come
 * with error information besides the result code, while the entry point's own result is passed on
 * as it is.
 */
#include "platform/com/inproc_server.h"

#include "platform/com/classes_root.h"
#include "platform/com/error_info.h"
#include "platform/com/server_exports.h"
#include "platform/registry/registry.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr std::string_view kSource = "CoGetClassObject";

// Libraries are loaded once and never unloaded: objects and class factories may
// outlive any count the caller keeps, and sanitizer reports stay readable.
HRESULT LoadServer(const std::string& path, LPFNGETCLASSOBJECT& entry) {
  static std::mutex mutex;
  static std::map<std::string, LPFNGETCLASSOBJECT> loaded;
  // Held through the load as well, so two threads asking for the same path cannot both load it;
  // the second finds the entry.
  const std::lock_guard lock(mutex);
  if (auto found = loaded.find(path); found != loaded.end()) {
    entry = found->second;
    return S_OK;
  }
  std::error_code error;
  // With an error_code the test reports trouble without throwing; a path that cannot be examined
  // counts as not found.
  if (!std::filesystem::exists(path, error)) {
    return ReportError(CO_E_DLLNOTFOUND, kSource, "server library " + path + " not found");
  }
  // Absolute, so that the loader never searches its own path for a bare name.
  const std::string absolute = std::filesystem::absolute(path, error).string();
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps a
  // server's symbols from serving other libraries.
  void* library = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    return ReportError(CO_E_ERRORINDLL, kSource,
                       "cannot load server library " + path + ": " + dlerror());
  }
  entry = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(library, "DllGetClassObject"));
  if (!entry) {
    return ReportError(CO_E_ERRORINDLL, kSource,
                       "server library " + path + " does not export DllGetClassObject");
  }
  // Failures are not remembered, so a later call tries again.
  loaded.emplace(path, entry);
  return S_OK;
}

}  // namespace

HRESULT GetInprocClassObject(REFCLSID clsid, REFIID iid, void** object) {
  std::string path;
  const LONG status = ReadClassesRootText(ClassKey(clsid, "InprocServer32"), nullptr, path);
  if (status == ERROR_FILE_NOT_FOUND) {
    return ReportError(REGDB_E_CLASSNOTREG, kSource,
                       "class " + TextFromGuid(clsid) + " is not registered");
  }
  if (status != ERROR_SUCCESS) {
    return ReportRegistrationUnread(REGDB_E_READREGDB, kSource, "class " + TextFromGuid(clsid),
                                    status);
  }
  if (path.empty()) {
    return ReportError(CO_E_DLLNOTFOUND, kSource,
                       "class " + TextFromGuid(clsid) + " names no server library");
  }
  LPFNGETCLASSOBJECT entry = nullptr;
  const HRESULT result = LoadServer(path, entry);
  if (FAILED(result)) return result;
  return entry(clsid, iid, object);
}
