/*
 * Converts identifiers to their braced text and back. Parsing is left to GuidFromText, so the
 * functions taking 16-bit characters only narrow the text and turn a refusal into an HRESULT;
 * printing goes through TextFromGuid and is widened afterwards.
 */
#include "platform/com/guid.h"

#include <cstdio>

std::string TextFromGuid(REFGUID guid) {
  char text[kGuidTextLength + 1];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return text;
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
  if (!clsid) return E_INVALIDARG;
  *clsid = CLSID_NULL;
  if (!text) return CO_E_CLASSSTRING;
  // Read one character past a GUID's length at most: a longer text is wrong anyway.
  std::string narrow;
  for (std::size_t i = 0; i <= kGuidTextLength && text[i] != 0; ++i) {
    // A plain cast would turn U+0141 into 'A' (0x41) and accept it as a digit; '?' makes
    // GuidFromText refuse it.
    narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
  }
  GUID parsed;
  if (!GuidFromText(narrow, parsed)) return CO_E_CLASSSTRING;
  *clsid = parsed;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, LPIID iid) { return CLSIDFromString(text, iid); }

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int capacity) {
  // Needs room for 38 characters and the 0, so 38 is refused and 39 accepted.
  if (!buffer || capacity < static_cast<int>(kGuidTextLength + 1)) return 0;
  const std::string text = TextFromGuid(guid);
  for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<OLECHAR>(text[i]);
  buffer[text.size()] = 0;
  return static_cast<int>(text.size() + 1);
}
