// An in-process server for the COM tests: one class with a dual interface.

#include "platform/tests/test_server/test_server.h"

#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"
#include "platform/com/server.h"
#include "platform/com/server_exports.h"

#include <string>

namespace {

// Named as the source in the error information that Repeat and Fail leave.
constexpr char kSource[] = "Lomux.TestServer";

// The cast is unchecked, so a thunk may only be called with an object that implements
// ILomuxTestServer.
ILomuxTestServer* Server(IDispatch* self) { return static_cast<ILomuxTestServer*>(self); }

// The thunks read the union fields without looking at vt, so the arguments must already have the
// types and the count that kMembers declares. They come in declared order, the text first. Just
// bstrVal of the result is filled; its type stands in the table.
HRESULT RepeatThunk(IDispatch* self, std::span<const VARIANT> args, VARIANT* result) {
  return Server(self)->Repeat(args[0].bstrVal, args[1].lVal, args[2], &result->bstrVal);
}

// The by-reference arguments hold pointers to the caller's variables, so Describe writes straight
// into those.
HRESULT DescribeThunk(IDispatch* self, std::span<const VARIANT> args, VARIANT*) {
  return Server(self)->Describe(args[0].lVal, args[1].pbstrVal, args[2].plVal);
}

HRESULT FailThunk(IDispatch* self, std::span<const VARIANT>, VARIANT*) {
  return Server(self)->Fail();
}

HRESULT GetNameThunk(IDispatch* self, std::span<const VARIANT>, VARIANT* result) {
  return Server(self)->get_Name(&result->bstrVal);
}

HRESULT PutNameThunk(IDispatch* self, std::span<const VARIANT> args, VARIANT*) {
  return Server(self)->put_Name(args[0].bstrVal);
}

// The parameter types here must match the fields that the thunks read. Name has two entries under
// one id, 4, told apart by the property-get and property-put flags.
constexpr DispatchMember kMembers[] = {
    {"Repeat", 1, DISPATCH_METHOD,
     {DispatchParam::ByValue(VT_BSTR), DispatchParam::Optional(VT_I4, "2"),
      DispatchParam::Optional(VT_BSTR)},
     VT_BSTR, &RepeatThunk},
    {"Describe", 2, DISPATCH_METHOD,
     {DispatchParam::ByValue(VT_I4), DispatchParam::ByReference(VT_BSTR),
      DispatchParam::ByReference(VT_I4)},
     VT_EMPTY, &DescribeThunk},
    {"Fail", 3, DISPATCH_METHOD, {}, VT_EMPTY, &FailThunk},
    {"Name", 4, DISPATCH_PROPERTYGET, {}, VT_BSTR, &GetNameThunk},
    {"Name", 4, DISPATCH_PROPERTYPUT, {DispatchParam::ByValue(VT_BSTR)}, VT_EMPTY, &PutNameThunk},
};

class TestServer final : public DispatchObject<ILomuxTestServer> {
 public:
  TestServer() : DispatchObject(IID_ILomuxTestServer, kMembers) {}

  HRESULT Repeat(BSTR text, LONG count, VARIANT separator, BSTR* result) override {
    if (!result) return E_POINTER;
    // Refused before anything is allocated, so *result stays as it was.
    if (count < 0) return ReportError(E_INVALIDARG, kSource, "the count is negative");
    std::u16string joined;
    for (LONG i = 0; i < count; ++i) {
      // The separator goes between copies only: "ab" three times with "-" gives "ab-ab-ab". Any
      // type other than VT_BSTR, such as the VT_ERROR of an omitted argument, means no separator.
      // A count of 0 gives an empty string, not an error.
      if (i > 0 && separator.vt == VT_BSTR) joined += BstrView(separator.bstrVal);
      joined += BstrView(text);
    }
    *result = SysAllocStringLen(joined.data(), static_cast<UINT>(joined.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT Describe(LONG value, BSTR* text, LONG* doubled) override {
    if (!text || !doubled) return E_POINTER;
    const std::string description = std::to_string(value) + " doubled";
    // The old string in *text is freed and replaced, so it must be null or a valid BSTR on entry.
    // The temporary from BstrFromAnsi lives until the call is over. When memory runs out, *doubled
    // is not written.
    if (!SysReAllocString(text, BstrFromAnsi(description).Get())) return E_OUTOFMEMORY;
    *doubled = value * 2;
    return S_OK;
  }

  HRESULT Fail() override { return ReportError(E_FAIL, kSource, kTestServerFailure); }

  HRESULT get_Name(BSTR* name) override {
    // The caller receives a string of its own and must free it; later changes to the name do not
    // reach it.
    if (!name) return E_POINTER;
    *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT put_Name(BSTR name) override {
    // Stores a copy, so the caller keeps ownership of its string.
    name_ = BstrView(name);
    return S_OK;
  }

 private:
  std::u16string name_;
};

IUnknown* CreateTestServer() { return static_cast<ILomuxTestServer*>(new TestServer); }

constexpr TypeLibrary kTestServerLibrary = {LIBID_LomuxTestServer, kTestServerLibraryName,
                                            kTestServerLibraryVersion};

// Creation, registration and unregistration all read this one table, so they agree on the classes.
constexpr ServerClass kClasses[] = {
    {CLSID_LomuxTestServer, "Lomux test server", kTestServerProgId, "Apartment",
     &kTestServerLibrary, &CreateTestServer},
};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return ServerGetClassObject(kClasses, clsid, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return ServerCanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() { return ServerRegister(kClasses); }

extern "C" HRESULT DllUnregisterServer() { return ServerUnregister(kClasses); }
