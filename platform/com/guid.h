#pragma once
// Globally unique identifiers of classes and interfaces, their "{...}" text form,
// and a way to write one as a compile-time constant:
//   constexpr CLSID CLSID_Thing = GuidLiteral("{12345678-9ABC-DEF0-1234-56789ABCDEF0}");

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/win/types.h"

#include <string>
#include <string_view>

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using LPIID = IID*;
using LPCLSID = CLSID*;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr GUID GUID_NULL = {};
constexpr IID IID_NULL = {};
constexpr CLSID CLSID_NULL = {};

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
constexpr bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

// Length of "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
constexpr std::size_t kGuidTextLength = 38;

// Reads exactly the braced form, hex digits in either case; false for anything else.
constexpr bool GuidFromText(std::string_view text, GUID& guid) {
  if (text.size() != kGuidTextLength || text.front() != '{' || text.back() != '}') return false;
  unsigned long long fields[5] = {};
  constexpr std::size_t kFieldDigits[5] = {8, 4, 4, 4, 12};
  std::size_t pos = 1;
  for (int field = 0; field < 5; ++field) {
    if (field > 0 && text[pos++] != '-') return false;
    for (std::size_t digit = 0; digit < kFieldDigits[field]; ++digit) {
      const char c = text[pos++];
      int value = 0;
      if (c >= '0' && c <= '9') {
        value = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
      } else {
        return false;
      }
      fields[field] = fields[field] * 16 + value;
    }
  }
  guid.Data1 = static_cast<DWORD>(fields[0]);
  guid.Data2 = static_cast<WORD>(fields[1]);
  guid.Data3 = static_cast<WORD>(fields[2]);
  guid.Data4[0] = static_cast<BYTE>(fields[3] >> 8);
  guid.Data4[1] = static_cast<BYTE>(fields[3]);
  for (int i = 0; i < 6; ++i) guid.Data4[2 + i] = static_cast<BYTE>(fields[4] >> (40 - 8 * i));
  return true;
}

// Bad text stops the compilation.
consteval GUID GuidLiteral(std::string_view text) {
  GUID guid = {};
  if (!GuidFromText(text, guid)) throw "GuidLiteral: not a braced GUID";
  return guid;
}

// Uppercase braced form, as Windows prints it.
std::string TextFromGuid(REFGUID guid);

// A new random GUID (version 4) from the system's random source; E_INVALIDARG for a
// null pointer, E_FAIL when the source cannot be read (the GUID is then null).
HRESULT CoCreateGuid(GUID* guid);

// Both read the braced form only; CO_E_CLASSSTRING for other text (the GUID is then null).
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
HRESULT IIDFromString(LPCOLESTR text, LPIID iid);
// Writes the braced form and its 0; returns the characters written with the 0,
// or 0 when `capacity` is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int capacity);
