#include "util/wininet_dll.h"

#include "util/gantry_strings.h"
#include "util/module_path.h"

#include <dlfcn.h>

#include <string>

namespace Gantry {

namespace {

// "WININET.DLL" as this system names it. It lies beside this library, and is looked
// for there by its whole path: a bare name would depend on the search path of
// whichever object the loader takes for the caller.
void* OpenLibrary() {
  std::string folder;
  if (!GetModulePath(internal::GantryModule(), folder)) return nullptr;
  return dlopen((folder + "WININET.so").c_str(), RTLD_NOW | RTLD_LOCAL);
}

template <typename Function>
bool LookUp(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

WinInetDll::WinInetDll() {
  m_bOneInst = true;
  Load();
}

WinInetDll::WinInetDll(const WinInetDll&) : WinInetDll() {}

WinInetDll::~WinInetDll() { Unload(); }

bool WinInetDll::Load() {
  if (m_hmodLib != nullptr) {
    ++m_nLoadCount;
    holdsLibrary_ = true;
    return true;
  }
  // An object made while the library is missing holds nothing, so that its end
  // cannot free the library that a later object loads.
  m_hmodLib = OpenLibrary();
  if (m_hmodLib == nullptr) return false;
  ++m_nLoadCount;
  holdsLibrary_ = true;
  return LookUp(m_hmodLib, "InternetOpenA", pfnInternetOpen) &&
         LookUp(m_hmodLib, "InternetOpenUrlA", pfnInternetOpenUrl) &&
         LookUp(m_hmodLib, "InternetReadFile", pfnInternetReadFile) &&
         LookUp(m_hmodLib, "InternetCloseHandle", pfnInternetCloseHandle);
}

void WinInetDll::Unload() {
  if (!holdsLibrary_) return;
  holdsLibrary_ = false;
  // Every live object is counted, so the library goes only with the last of them.
  if (--m_nLoadCount > 0) return;
  dlclose(m_hmodLib);
  m_hmodLib = nullptr;
  pfnInternetOpen = nullptr;
  pfnInternetOpenUrl = nullptr;
  pfnInternetReadFile = nullptr;
  pfnInternetCloseHandle = nullptr;
}

}  // namespace Gantry
