#pragma once
// Gantry::WinInetDll, the WinInet download calls loaded at run time from the library
// "WININET.DLL" (WININET.so here). While any WinInetDll object lives, the library stays
// loaded and its four entry points are in the public pointers, which users call
// directly; when the last object goes, the library is freed and the pointers cleared.

#include "platform/net/wininet.h"
#include "platform/win/types.h"

namespace Gantry {

class WinInetDll {
 public:
  using InternetOpenFunction = HINTERNET (*)(LPCSTR, DWORD, LPCSTR, LPCSTR, DWORD);
  using InternetOpenUrlFunction = HINTERNET (*)(HINTERNET, LPCSTR, LPCSTR, DWORD, DWORD,
                                                DWORD_PTR);
  using InternetReadFileFunction = BOOL (*)(HINTERNET, LPVOID, DWORD, LPDWORD);
  using InternetCloseHandleFunction = BOOL (*)(HINTERNET);

  WinInetDll();
  // A copy is one more user of the library.
  WinInetDll(const WinInetDll&);
  ~WinInetDll();
  WinInetDll& operator=(const WinInetDll&) { return *this; }

  static bool IsLoaded() { return m_nLoadCount > 0; }

  static inline InternetOpenFunction pfnInternetOpen = nullptr;
  static inline InternetOpenUrlFunction pfnInternetOpenUrl = nullptr;
  static inline InternetReadFileFunction pfnInternetReadFile = nullptr;
  static inline InternetCloseHandleFunction pfnInternetCloseHandle = nullptr;

 private:
  // Makes this object a holder of the library, loading it when it is not loaded yet.
  // False when it is missing or lacks an entry point (it then stays loaded and held).
  bool Load();
  void Unload();

  static inline bool m_bOneInst = false;
  // The live objects that hold the loaded library.
  static inline unsigned m_nLoadCount = 0;
  static inline void* m_hmodLib = nullptr;

  bool holdsLibrary_ = false;
};

}  // namespace Gantry
