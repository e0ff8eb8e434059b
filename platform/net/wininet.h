#pragma once
// The WinInet download calls: open a session, open a URL, read it in pieces, close.
// Synchronous only. InternetOpenUrlA fetches the whole answer before it returns, with
// the same TLS rules and largest answer as every request of ours (curl_transfer.h); as
// in WinInet, an HTTP error status still opens the URL and its body is what
// InternetReadFile reads.
// Programs that look the calls up by name at run time find them in the library
// WININET.so (wininet_exports.cpp), which hands each call on to these.

#include "platform/net/net_result.h"
#include "platform/win/types.h"

#include <cstdint>

using HINTERNET = void*;
using DWORD_PTR = std::uintptr_t;

constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
constexpr DWORD INTERNET_FLAG_ASYNC = 0x10000000;
constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;

namespace net {

// accessType PRECONFIG uses the environment's proxy settings, DIRECT none; other
// access types and INTERNET_FLAG_ASYNC are refused (null result).
HINTERNET InternetOpenA(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass,
                        DWORD flags);
// headers must be null or empty. Cache and certificate-relaxing flags are ignored:
// there is no cache, and certificates are always checked.
HINTERNET InternetOpenUrlA(HINTERNET internet, LPCSTR url, LPCSTR headers, DWORD headersLength,
                           DWORD flags, DWORD_PTR context);
// Not a WinInet call: InternetOpenUrlA for a caller that knows how large the file may
// be. A larger one is refused as it arrives, so that no more than maxBytes is held.
// When the result is null, `failure` says why (NetError::AnswerTooLarge for the size).
HINTERNET InternetOpenUrlOfAtMost(HINTERNET internet, LPCSTR url, DWORD flags,
                                  std::uint64_t maxBytes, NetResult& failure);
// Copies up to bytesToRead bytes; *bytesRead is 0 at the end of the data.
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);
// Closes a session or a URL handle, in any order.
BOOL InternetCloseHandle(HINTERNET internet);

}  // namespace net
