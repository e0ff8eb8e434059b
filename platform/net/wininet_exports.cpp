// WININET.so, the library that programs load by name for the WinInet download calls:
// its four exports hand each call on to ours (wininet.h).

#include "platform/net/wininet.h"

extern "C" {

HINTERNET InternetOpenA(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass,
                        DWORD flags) {
  return net::InternetOpenA(agent, accessType, proxy, proxyBypass, flags);
}

HINTERNET InternetOpenUrlA(HINTERNET internet, LPCSTR url, LPCSTR headers, DWORD headersLength,
                           DWORD flags, DWORD_PTR context) {
  return net::InternetOpenUrlA(internet, url, headers, headersLength, flags, context);
}

BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
  return net::InternetReadFile(file, buffer, bytesToRead, bytesRead);
}

BOOL InternetCloseHandle(HINTERNET internet) { return net::InternetCloseHandle(internet); }

}
