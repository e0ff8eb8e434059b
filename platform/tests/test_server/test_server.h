#pragma once
// The class of the test server library, as its callers see it: identifiers and the
// dual interface. Tests include this header but never link the library.

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

inline constexpr CLSID CLSID_LomuxTestServer =
    GuidLiteral("{6F1C2B4A-3D5E-4F60-8A7B-9C0D1E2F3A4B}");
inline constexpr IID IID_ILomuxTestServer = GuidLiteral("{0B7E5C2D-81A4-4C3F-9E6D-2A5B8C1D7E90}");
inline constexpr char kTestServerProgId[] = "Lomux.TestServer.1";
inline constexpr char kTestServerIndependentProgId[] = "Lomux.TestServer";
inline constexpr GUID LIBID_LomuxTestServer = GuidLiteral("{8ED5DE37-2B93-402F-B656-48A52300698A}");
inline constexpr char kTestServerLibraryName[] = "LomuxTestServer";
inline constexpr char kTestServerLibraryVersion[] = "1.0";
inline constexpr char kTestServerFailure[] = "the server failed on purpose";

struct ILomuxTestServer : IDispatch {
  // `text` `count` times (2 when omitted by name), joined by `separator` when one is
  // given (VT_ERROR when not).
  virtual HRESULT Repeat(BSTR text, LONG count, VARIANT separator, BSTR* result) = 0;
  // Writes "<value> doubled" to *text (freeing what it held) and value * 2 to *doubled.
  virtual HRESULT Describe(LONG value, BSTR* text, LONG* doubled) = 0;
  // Fails with E_FAIL and kTestServerFailure as error information.
  virtual HRESULT Fail() = 0;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
};
