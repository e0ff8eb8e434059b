/*
 * Fills 16 bytes from the system's random source, spreads them over the fields and then fixes the
 * version and variant bits.
 */
#include "platform/com/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

HRESULT CoCreateGuid(GUID* guid) {
  if (guid == nullptr) return E_INVALIDARG;
  *guid = GUID_NULL;
  BYTE bytes[16];
  std::size_t got = 0;
  // getrandom may be interrupted or give fewer bytes than asked.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return E_FAIL;
    got += static_cast<std::size_t>(n);
  }
  GUID made;
  std::memcpy(&made.Data1, bytes, 4);
  std::memcpy(&made.Data2, bytes + 4, 2);
  std::memcpy(&made.Data3, bytes + 6, 2);
  std::memcpy(made.Data4, bytes + 8, 8);
  // The version and variant bits say "random", as RFC 4122 lays them out.
  made.Data3 = static_cast<WORD>((made.Data3 & 0x0FFF) | 0x4000);
  // Keeps six random bits: 0xFF becomes 0xBF, 0x00 becomes 0x80.
  made.Data4[0] = static_cast<BYTE>((made.Data4[0] & 0x3F) | 0x80);
  *guid = made;
  return S_OK;
}
