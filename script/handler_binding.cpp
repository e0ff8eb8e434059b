/*
 * Loads a collection handler's shared library, binds its exports by name and checks its version,
 * so that a constructed binding has every required export; only deleteReference_ may stay null.
 */
#include "script/handler_binding.h"

#include <dlfcn.h>

#include <string>

#include "script/error_code.h"

namespace Tolk {
namespace {

// As the system's library loader does, a bare name gets the default extension.
std::string LibraryFileName(const char* name) {
  std::string file = name ? name : "";
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0. Dots in directories do not
  // count: "lib.d/rows" becomes "lib.d/rows.so".
  const std::size_t nameStart = file.find_last_of('/') + 1;
  if (file.find('.', nameStart) == std::string::npos) file += ".so";
  return file;
}

template <typename Export>
Export Lookup(void* library, const char* name) {
  return reinterpret_cast<Export>(dlsym(library, name));
}

}  // namespace

CHandlerBinding::CHandlerBinding(const char* libraryName)
    : library_(dlopen(LibraryFileName(libraryName).c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!library_) throw kHandlerLoadFailed;
  loadCollection_ = Lookup<AbsLoadCollectionExport>(library_, "LoadCollection");
  destroyCollection_ = Lookup<AbsDestroyCollectionExport>(library_, "DestroyCollection");
  sendCommand_ = Lookup<AbsSendCommandExport>(library_, "AbsSendCommand");
  deleteReference_ = Lookup<AbsReferenceExport>(library_, "DeleteReference");
  const auto getVersion = Lookup<AbsGetVersionExport>(library_, "GetAbsVersion");
  // Comes before the checks because Release calls DeleteReference when they fail too.
  if (const auto addReference = Lookup<AbsReferenceExport>(library_, "AddReference")) {
    addReference();
  }
  if (!loadCollection_ || !destroyCollection_ || !sendCommand_ || !getVersion) {
    ReleaseAndThrow(kNotAHandler);
  }
  if (getVersion() != kAbsVersion) ReleaseAndThrow(kHandlerWrongVersion);
}

CHandlerBinding::~CHandlerBinding() { Release(); }

// A constructor that throws gets no destructor call, so the library has to be released here.
void CHandlerBinding::ReleaseAndThrow(ErrorCode failure) {
  Release();
  throw failure;
}

void CHandlerBinding::Release() {
  // This code lives in the library, so it must run before dlclose.
  if (deleteReference_) deleteReference_();
  dlclose(library_);
}

}  // namespace Tolk
