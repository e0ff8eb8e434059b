// The test server, registered by the real regsvr tool and created through the
// registry by code that does not link it.

#include "platform/com/classes_root.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/invoke_by_name.h"
#include "platform/com/runtime.h"
#include "platform/com/server_exports.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/tests/hive_lock_holder.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"
#include "platform/tests/test_server/test_server.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A class the test server does not register; tests give it a factory or a library path of their
// own.
constexpr CLSID kOtherClsid = GuidLiteral("{1D2C3B4A-5F6E-4D7C-8B9A-0F1E2D3C4B5A}");

// Runs the registration tool as a command of its own, so what it registers reaches the tests only
// through the registry.
ProcessResult Regsvr(const std::string& arguments) {
  return RunCommand(Quoted(LOMUX_REGSVR) + " " + arguments);
}

std::string Text(BSTR text) { return AnsiFromBstr(text); }

// GetErrorInfo empties the thread's error slot, so a second call in a row gives the fallback text.
std::string ErrorDescription() {
  ComPtr<IErrorInfo> errorInfo;
  if (GetErrorInfo(0, errorInfo.Out()) != S_OK) return "(no error information)";
  BstrHolder description;
  errorInfo->GetDescription(description.Out());
  return Text(description.Get());
}

// Points at the caller's variable without owning it: the target must outlive the call and be of
// the kind `type` says.
VARIANT Reference(VARTYPE type, void* target) {
  VARIANT reference = {};
  reference.vt = type | VT_BYREF;
  reference.byref = target;
  return reference;
}

// An optional argument left out, as COM callers pass it. The function itself also serves as an
// argument maker in the table of calls by name.
VariantHolder Missing() {
  VariantHolder missing;
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  return missing;
}

// Gives each test a registered server and one live object, held both by its own interface and by
// IDispatch. registry_ is a member, so it is in place before SetUp registers anything and goes
// only after TearDown.
class ComServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // A failed ASSERT in SetUp makes gtest skip the test body but still run TearDown.
    const ProcessResult registered = Regsvr(Quoted(LOMUX_TEST_SERVER));
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
    EXPECT_NE(registered.output.find("DllRegisterServer"), std::string::npos) << registered.output;
    ASSERT_EQ(CoCreateInstance(CLSID_LomuxTestServer, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ILomuxTestServer, server_.OutVoid()),
              S_OK)
        << ErrorDescription();
    dispatch_ = ComPtr<IDispatch>(server_.Get());
  }
  void TearDown() override {
    // Both references must go before CoUninitialize, since no COM object may be used after it.
    dispatch_.Reset();
    server_.Reset();
    CoUninitialize();
  }

  TempRegistry registry_;
  ComPtr<ILomuxTestServer> server_;
  ComPtr<IDispatch> dispatch_;
};

// "TypeLib\{...}", where COM keeps the test server's type library, and the key of
// one version below it.
std::string TypeLibraryKey(std::string_view version = {}) {
  std::string key = "TypeLib\\" + TextFromGuid(LIBID_LomuxTestServer);
  if (!version.empty()) key.append("\\").append(version);
  return key;
}

TEST_F(ComServerTest, RegistersTheClassItsProgIdsAndItsTypeLibrary) {
  const std::string clsid = TextFromGuid(CLSID_LomuxTestServer);
  // The registration is expected to hold the normalized path, so the build's path is normalized
  // before it is compared.
  const std::string library = std::filesystem::path(LOMUX_TEST_SERVER).lexically_normal().string();
  // Each row is a key below HKEY_CLASSES_ROOT, a value name (null for the default value) and its
  // expected text. The path appears twice: for the class and for the type library.
  const struct {
    std::string key;
    const char* valueName;
    std::string expected;
  } kValues[] = {
      {ClassKey(CLSID_LomuxTestServer), nullptr, "Lomux test server"},
      {ClassKey(CLSID_LomuxTestServer, "InprocServer32"), nullptr, library},
      {ClassKey(CLSID_LomuxTestServer, "InprocServer32"), "ThreadingModel", "Apartment"},
      {ClassKey(CLSID_LomuxTestServer, "ProgID"), nullptr, kTestServerProgId},
      {ClassKey(CLSID_LomuxTestServer, "VersionIndependentProgID"), nullptr,
       kTestServerIndependentProgId},
      {std::string(kTestServerProgId) + "\\CLSID", nullptr, clsid},
      {std::string(kTestServerIndependentProgId) + "\\CLSID", nullptr, clsid},
      {std::string(kTestServerIndependentProgId) + "\\CurVer", nullptr, kTestServerProgId},
      {ClassKey(CLSID_LomuxTestServer, "TypeLib"), nullptr, TextFromGuid(LIBID_LomuxTestServer)},
      {ClassKey(CLSID_LomuxTestServer, "Version"), nullptr, kTestServerLibraryVersion},
      {TypeLibraryKey(kTestServerLibraryVersion), nullptr, kTestServerLibraryName},
      {TypeLibraryKey(kTestServerLibraryVersion) + "\\0\\win64", nullptr, library},
  };
  // EXPECT, not ASSERT, so that one wrong key does not hide the state of the others.
  for (const auto& value : kValues) {
    std::string text;
    EXPECT_EQ(ReadClassesRootText(value.key, value.valueName, text), ERROR_SUCCESS) << value.key;
    EXPECT_EQ(text, value.expected) << value.key;
  }

  // The versioned ProgID and the version-independent one lead to the same class; the second is in
  // lower case because the lookup must ignore case.
  for (const char16_t* progId : {u"Lomux.TestServer.1", u"lomux.testserver"}) {
    CLSID found;
    EXPECT_EQ(CLSIDFromProgID(progId, &found), S_OK);
    EXPECT_EQ(found, CLSID_LomuxTestServer);
  }
  LPOLESTR progId = nullptr;
  ASSERT_EQ(ProgIDFromCLSID(CLSID_LomuxTestServer, &progId), S_OK);
  EXPECT_EQ(std::u16string(progId), u"Lomux.TestServer.1");
  // The string was allocated for the caller, who has to free it.
  CoTaskMemFree(progId);
}

// A server's registration is one commit: a program creating its class meanwhile finds
// all of its keys or none.
TEST(ServerRegistration, IsOneCommit) {
  TempRegistry registry;
  // Left loaded, as COM leaves every server it has loaded.
  void* library = dlopen(LOMUX_TEST_SERVER, RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  // The entry point is called in this process, not through regsvr, because RegistryCommitCount
  // counts the commits of its own process only.
  auto* registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
  ASSERT_NE(registerServer, nullptr);
  // Taken right before the call, so the difference below is what the registration alone cost.
  const std::uint64_t commits = RegistryCommitCount();
  EXPECT_EQ(registerServer(), S_OK);
  EXPECT_EQ(RegistryCommitCount(), commits + 1);
  std::string text;
  // Reads a key back, to show that the one commit carried the registration and was not an empty
  // one.
  EXPECT_EQ(ReadClassesRootText(std::string(kTestServerIndependentProgId) + "\\CurVer", nullptr,
                                text),
            ERROR_SUCCESS);
  EXPECT_EQ(text, kTestServerProgId);
}

TEST_F(ComServerTest, CallsThroughTheVtable) {
  BstrHolder repeated;
  const BstrHolder text(u"ab");
  // A left-out separator joins the copies directly. With "-" it stands between the copies only, so
  // two copies give "ab-ab" with no dash at the end.
  EXPECT_EQ(server_->Repeat(text.Get(), 3, Missing(), repeated.Out()), S_OK);
  EXPECT_EQ(repeated.View(), u"ababab");
  EXPECT_EQ(server_->Repeat(text.Get(), 2, VariantHolder("-"), repeated.Out()), S_OK);
  EXPECT_EQ(repeated.View(), u"ab-ab");

  BstrHolder description(u"old text, freed by the server");
  LONG doubled = 0;
  // The text goes in and out through one BSTR: the holder gives up ownership, the server frees the
  // old string and stores a new one, and Attach takes that over. A holder that still owned the old
  // string would free it a second time.
  BSTR written = description.Detach();
  EXPECT_EQ(server_->Describe(21, &written, &doubled), S_OK);
  description = BstrHolder::Attach(written);
  EXPECT_EQ(description.View(), u"21 doubled");
  EXPECT_EQ(doubled, 42);

  EXPECT_EQ(server_->Fail(), E_FAIL);
  ComPtr<IErrorInfo> errorInfo;
  // The HRESULT says only that the call failed; who failed and why comes through the thread's
  // error slot.
  ASSERT_EQ(GetErrorInfo(0, errorInfo.Out()), S_OK);
  BstrHolder source;
  errorInfo->GetSource(source.Out());
  BstrHolder failure;
  errorInfo->GetDescription(failure.Out());
  EXPECT_EQ(Text(source.Get()), "Lomux.TestServer");
  EXPECT_EQ(Text(failure.Get()), kTestServerFailure);
}

TEST_F(ComServerTest, CreatesByProgIdAndCountsLiveObjects) {
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(u"Lomux.TestServer", &clsid), S_OK);
  ComPtr<IDispatch> second;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, second.OutVoid()), S_OK);

  // RTLD_NOLOAD gives a handle only when the library is loaded already, so the question below goes
  // to the very copy that made the objects and counts them.
  void* library = dlopen(LOMUX_TEST_SERVER, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << "the server library is not loaded";
  auto canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(library, "DllCanUnloadNow"));
  ASSERT_NE(canUnloadNow, nullptr);
  // Two objects are alive here: the fixture's, held by two references, and the second one.
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  second.Reset();
  // The server gives S_OK only once its last object is gone, so the fixture's references are
  // dropped as well.
  dispatch_.Reset();
  server_.Reset();
  EXPECT_EQ(canUnloadNow(), S_OK);
  dlclose(library);  // only drops the count this lookup added
}

TEST_F(ComServerTest, CallsByNameWithDefaultsAndConversions) {
  struct Case {
    const char* name;
    // Functions that make the arguments, so that each case starts from fresh values. Missing and
    // lambdas without captures both convert to this pointer type.
    std::vector<VariantHolder (*)()> args;
    HRESULT expected;
    const char* result;
  };
  auto ab = [] { return VariantHolder("ab"); };
  auto three = [] { return VariantHolder(3); };
  auto threeAsText = [] { return VariantHolder("3"); };
  auto dash = [] { return VariantHolder("-"); };
  auto x = [] { return VariantHolder("x"); };
  auto twelve = [] { return VariantHolder(12.0); };
  auto zero = [] { return VariantHolder(0); };
  auto huge = [] { return VariantHolder(1e10); };
  // The first row shows the defaults: count 2 and no separator. A Missing count takes the default
  // too, hence "ab-ab". Numbers become text where text is wanted: 12.0, 3 and 0 give "12", three
  // times, joined by "0", which is "12012012". 1e10 is a number but too large for the count, so it
  // overflows where "x" is a type mismatch. Describe is refused because plain values cannot
  // receive its results.
  const Case kCases[] = {
      {"Repeat", {ab}, S_OK, "abab"},
      {"REPEAT", {ab, three}, S_OK, "ababab"},
      {"Repeat", {ab, threeAsText}, S_OK, "ababab"},
      {"Repeat", {ab, Missing, dash}, S_OK, "ab-ab"},
      {"Repeat", {twelve, zero}, S_OK, ""},
      {"Repeat", {twelve, three, zero}, S_OK, "12012012"},
      {"Repeat", {}, DISP_E_BADPARAMCOUNT, nullptr},
      {"Repeat", {ab, three, dash, dash}, DISP_E_BADPARAMCOUNT, nullptr},
      {"Repeat", {Missing}, DISP_E_PARAMNOTOPTIONAL, nullptr},
      {"Repeat", {ab, x}, DISP_E_TYPEMISMATCH, nullptr},
      {"Repeat", {ab, huge}, DISP_E_OVERFLOW, nullptr},
      {"Describe", {three, x, x}, DISP_E_TYPEMISMATCH, nullptr},
      {"NoSuchMember", {}, DISP_E_UNKNOWNNAME, nullptr},
  };
  for (const Case& c : kCases) {
    std::vector<VariantHolder> values;
    for (auto make : c.args) values.push_back(make());
    std::vector<VARIANT*> args;
    // Pointers are taken only when `values` is complete, because a growing vector moves its
    // elements and would leave earlier pointers dangling.
    for (VariantHolder& value : values) args.push_back(&value);
    VariantHolder result;
    EXPECT_EQ(InvokeByName(dispatch_.Get(), c.name, DISPATCH_METHOD, args, &result, nullptr),
              c.expected)
        << c.name << " with " << c.args.size() << " arguments";
    // A null `result` marks a call that must fail, for which only the HRESULT counts.
    if (c.result) {
      EXPECT_EQ(result.vt, VT_BSTR);
      EXPECT_EQ(Text(result.bstrVal), c.result) << c.name << " with " << c.args.size();
    }
  }
}

TEST_F(ComServerTest, WritesBackByReferenceArguments) {
  VariantHolder value(21);
  // A bare BSTR, not a holder: the server replaces the string through the reference, and Attach
  // below becomes the owner of the new one.
  BSTR text = SysAllocString(u"old text, freed by the server");
  VARIANT textRef = Reference(VT_BSTR, &text);
  VariantHolder doubled;  // empty: the server's LONG is written into it
  // Through VT_VARIANT the callee also sets the type, so the empty variant comes back as VT_I4
  // with 42.
  VARIANT doubledRef = Reference(VT_VARIANT, &doubled);
  EXPECT_EQ(InvokeByName(dispatch_.Get(), "Describe", DISPATCH_METHOD,
                         {&value, &textRef, &doubledRef}, nullptr, nullptr),
            S_OK);
  const BstrHolder written = BstrHolder::Attach(text);
  EXPECT_EQ(written.View(), u"21 doubled");
  EXPECT_EQ(doubled.vt, VT_I4);
  EXPECT_EQ(doubled.lVal, 42);
}

TEST_F(ComServerTest, PutsAndGetsAProperty) {
  VariantHolder name("Ada");
  ASSERT_EQ(InvokeByName(dispatch_.Get(), "Name", DISPATCH_PROPERTYPUT, {&name}, nullptr, nullptr),
            S_OK);
  VariantHolder result;
  // Asks for method and property at once, as a late-bound caller does when its syntax cannot tell
  // them apart. The other letter case must reach the same member.
  ASSERT_EQ(InvokeByName(dispatch_.Get(), "name", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {},
                         &result, nullptr),
            S_OK);
  EXPECT_EQ(Text(result.bstrVal), "Ada");
}

TEST_F(ComServerTest, ServerErrorsReachTheCallerByName) {
  EXCEPINFO excepInfo = {};
  EXPECT_EQ(InvokeByName(dispatch_.Get(), "Fail", DISPATCH_METHOD, {}, nullptr, &excepInfo),
            DISP_E_EXCEPTION);
  // The strings in an EXCEPINFO belong to the caller; helpFile is attached only so that it is
  // freed.
  const BstrHolder source = BstrHolder::Attach(excepInfo.bstrSource);
  const BstrHolder description = BstrHolder::Attach(excepInfo.bstrDescription);
  const BstrHolder helpFile = BstrHolder::Attach(excepInfo.bstrHelpFile);
  EXPECT_EQ(excepInfo.scode, E_FAIL);
  EXPECT_EQ(Text(source.Get()), "Lomux.TestServer");
  EXPECT_EQ(Text(description.Get()), kTestServerFailure);

  // Without an EXCEPINFO the failure comes back as it is, its information left in the slot.
  EXPECT_EQ(InvokeByName(dispatch_.Get(), "Fail", DISPATCH_METHOD, {}, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(ErrorDescription(), kTestServerFailure);
}

TEST_F(ComServerTest, InvokeNamesTheBadArgumentAndUnknownMembers) {
  VariantHolder text("ab");
  VariantHolder count("x");
  // DISPPARAMS holds arguments in reverse, so the count "x" is at index 0, the index argErr must
  // name. The array holds plain copies; `count` and `text` still own the strings and must outlive
  // the calls.
  VARIANT args[] = {count, text};  // last argument first
  DISPPARAMS params = {args, nullptr, 2, 0};
  // Starts at a value that cannot be the answer, so that the 0 below is known to have been
  // written.
  UINT argErr = 99;
  EXPECT_EQ(dispatch_->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                              nullptr, &argErr),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 0u);

  DISPPARAMS noArgs = {nullptr, nullptr, 0, 0};
  // These calls go by dispatch id, without the name lookup of InvokeByName; 99 is an id that no
  // member has.
  EXPECT_EQ(dispatch_->Invoke(99, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &noArgs,
                              nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  // A property put needs its value named DISPID_PROPERTYPUT.
  DISPPARAMS unnamedValue = {args, nullptr, 1, 0};
  EXPECT_EQ(dispatch_->Invoke(4, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                              &unnamedValue, nullptr, nullptr, nullptr),
            DISP_E_PARAMNOTFOUND);
}

TEST_F(ComServerTest, UnregisteringRemovesTheKeys) {
  const ProcessResult unregistered = Regsvr("-u " + Quoted(LOMUX_TEST_SERVER));
  ASSERT_EQ(unregistered.exitCode, 0) << unregistered.output;
  // TypeLibraryKey() has no version here: with its only version gone, the library's whole key must
  // go too.
  for (const std::string& key : {ClassKey(CLSID_LomuxTestServer), std::string(kTestServerProgId),
                                 std::string(kTestServerIndependentProgId), TypeLibraryKey()}) {
    std::string text;
    EXPECT_EQ(ReadClassesRootText(key, nullptr, text), ERROR_FILE_NOT_FOUND) << key;
  }
  ComPtr<IUnknown> object;
  // The fixture still holds a live object, so the library is loaded; the class must be missing all
  // the same, because the registry decides.
  EXPECT_EQ(CoCreateInstance(CLSID_LomuxTestServer, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             object.OutVoid()),
            REGDB_E_CLASSNOTREG);
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(u"Lomux.TestServer.1", &clsid), CO_E_CLASSSTRING);
}

// A registry another program holds past the lock wait says nothing of what is registered:
// the class and its ProgID are in use, not missing.
TEST_F(ComServerTest, ARegistrationInARegistryHeldByAnotherProgramIsInUseNotMissing) {
  // The lock must keep out readers too: under one that stops only writers, both lookups would
  // succeed. It is taken after SetUp, which still had to write the registration.
  const HiveLockHolder holder(registry_.Folder(), "classes_root.db", "BEGIN EXCLUSIVE");
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(u"Lomux.TestServer.1", &clsid), kRegistryInUse);
  ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(CLSID_LomuxTestServer, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             object.OutVoid()),
            kRegistryInUse);
  // The text names the class and the reason, so a user can tell a busy registry from a server that
  // was never installed.
  EXPECT_EQ(ErrorDescription(), "cannot read the registration of class " +
                                    TextFromGuid(CLSID_LomuxTestServer) +
                                    " (the registry is in use by another program; try again "
                                    "when that program has finished)");
}

// Another version of the type library, registered by some other server, is left alone.
TEST_F(ComServerTest, UnregisteringKeepsOtherVersionsOfTheTypeLibrary) {
  // The same library id with another version puts this key beside the server's own, below one
  // "TypeLib\{...}" key.
  const std::string otherVersion = TypeLibraryKey("0.9");
  ASSERT_EQ(WriteClassesRootText(otherVersion, nullptr, "an older library"), ERROR_SUCCESS);
  const ProcessResult unregistered = Regsvr("-u " + Quoted(LOMUX_TEST_SERVER));
  ASSERT_EQ(unregistered.exitCode, 0) << unregistered.output;
  std::string text;
  EXPECT_EQ(ReadClassesRootText(TypeLibraryKey(kTestServerLibraryVersion), nullptr, text),
            ERROR_FILE_NOT_FOUND);
  // The shared key above has to survive as well, since a version is still below it.
  EXPECT_EQ(ReadClassesRootText(otherVersion, nullptr, text), ERROR_SUCCESS);
  EXPECT_EQ(text, "an older library");
}

TEST_F(ComServerTest, ClassObjectsRegisteredInTheProcessComeFirst) {
  ComPtr<IClassFactory> factory;
  // Borrows the test server's factory for kOtherClsid. That class has no registry entry, so
  // creating it can succeed only through the registration made in this process.
  ASSERT_EQ(CoGetClassObject(CLSID_LomuxTestServer, CLSCTX_INPROC_SERVER, nullptr,
                             IID_IClassFactory, factory.OutVoid()),
            S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kOtherClsid, factory.Get(), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  ComPtr<IDispatch> object;
  EXPECT_EQ(CoCreateInstance(kOtherClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             object.OutVoid()),
            S_OK);

  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  // With the factory revoked, the search falls through to the registry, which does not know the
  // class.
  EXPECT_EQ(CoCreateInstance(kOtherClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             object.OutVoid()),
            REGDB_E_CLASSNOTREG);
  // A cookie is good for one revocation.
  EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
}

TEST_F(ComServerTest, ServerLibrariesThatFailToLoadAreReported) {
  const std::string notALibrary = registry_.Folder() + "/not-a-library.so";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // anything tries to load it.
  std::ofstream(notALibrary) << "plain text\n";
  // One case for each stage of loading: no file, a file that is no library, and a real library
  // without the entry point COM needs.
  const struct {
    std::string path;
    HRESULT expected;
    const char* message;
  } kCases[] = {
      {registry_.Folder() + "/missing.so", CO_E_DLLNOTFOUND, "not found"},
      {notALibrary, CO_E_ERRORINDLL, "cannot load server library"},
      {LOMUX_PLATFORM_LIBRARY, CO_E_ERRORINDLL, "does not export DllGetClassObject"},
  };
  for (const auto& c : kCases) {
    // Each round overwrites the same value, so the class points at this case's library only.
    ASSERT_EQ(WriteClassesRootText(ClassKey(kOtherClsid, "InprocServer32"), nullptr, c.path),
              ERROR_SUCCESS);
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(kOtherClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               object.OutVoid()),
              c.expected)
        << c.path;
    // Fetched once and kept, because reading the error empties the slot and both checks need the
    // text.
    const std::string description = ErrorDescription();
    EXPECT_NE(description.find(c.path), std::string::npos) << description;
    EXPECT_NE(description.find(c.message), std::string::npos) << description;
  }
}

}  // namespace
