/*
 * Translates between ProgIDs and class identifiers, each way with one registry read under the
 * classes root. Both functions clear the output before reading, and both separate a registry that
 * could not be read, which goes to ReportRegistrationUnread, from a missing entry, which gets a
 * plain code.
 */
#include "platform/com/classes_root.h"
#include "platform/com/runtime.h"
#include "platform/registry/registry.h"
#include "platform/text/encoding.h"

#include <cstring>

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  *clsid = CLSID_NULL;
  const std::string name = AnsiFromUtf16(progId);
  // A "\" would reach into another key rather than name a ProgID.
  if (name.empty() || name.find('\\') != std::string::npos) return CO_E_CLASSSTRING;
  std::string text;
  const LONG status = ReadClassesRootText(name + "\\CLSID", nullptr, text);
  if (SaysNothingOfRegistrations(status)) {
    return ReportRegistrationUnread(CO_E_CLASSSTRING, "CLSIDFromProgID", "ProgID " + name, status);
  }
  if (status != ERROR_SUCCESS) return CO_E_CLASSSTRING;
  // Parsed aside, so `clsid` stays null when the text is refused.
  GUID parsed;
  if (!GuidFromText(text, parsed)) return CO_E_CLASSSTRING;
  *clsid = parsed;
  return S_OK;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId) {
  if (!progId) return E_INVALIDARG;
  *progId = nullptr;
  std::string text;
  const LONG status = ReadClassesRootText(ClassKey(clsid, "ProgID"), nullptr, text);
  if (SaysNothingOfRegistrations(status)) {
    return ReportRegistrationUnread(REGDB_E_CLASSNOTREG, "ProgIDFromCLSID",
                                    "class " + TextFromGuid(clsid), status);
  }
  // An empty value counts as no ProgID.
  if (status != ERROR_SUCCESS || text.empty()) return REGDB_E_CLASSNOTREG;
  const std::u16string wide = Utf16FromAnsi(text);
  // Counts the closing 0, which c_str supplies: three characters take (3 + 1) * 2 = 8 bytes.
  const std::size_t bytes = (wide.size() + 1) * sizeof(OLECHAR);
  *progId = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (!*progId) return E_OUTOFMEMORY;
  std::memcpy(*progId, wide.c_str(), bytes);
  return S_OK;
}
