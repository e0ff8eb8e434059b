// The program's road into the storage engine: what OpenStoreFile asks of the engine
// and makes of its answers, shown against a stand-in; then the whole road through
// the registry to the real engine.

#include "app/consumer/store_file.h"
#include "ostrel/tests/registered_engine.h"

#include <fstream>
#include <new>
#include <string>

namespace {

// Stands in for the engine: records the open call and answers as the test says.
// It lives on the test's stack, so Release only counts.
class StandInStore final : public IOstrelStore, public IOstrelOpen {
 public:
  // Answers for IOstrelOpen only while offersOpen is set, which lets a test act out a store that
  // cannot open files. IUnknown is answered through the IOstrelStore base, so that asking for it
  // gives the same pointer each time, as COM requires. A refused query leaves a null pointer and
  // adds no reference.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid == IID_IOstrelOpen && offersOpen) {
      *object = static_cast<IOstrelOpen*>(this);
    } else if (iid == IID_IUnknown || iid == IID_IOstrelStore) {
      *object = static_cast<IOstrelStore*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }

  // Records the call before it can throw, so the arguments can be checked in the exception case
  // too. The document pointer is only remembered, not written through.
  HRESULT OpenFile(BSTR path, BSTR reserved, BSTR password, LONG mode,
                   IOstrelDocument** document) override {
    call = AnsiFromBstr(path) + "|" + AnsiFromBstr(reserved) + "|" + AnsiFromBstr(password) +
           "|" + std::to_string(mode);
    // An empty text looks the same as a missing one in the joined string, so this flag records
    // separately that real BSTRs were passed.
    textsGiven = reserved && password;
    documentOut = document;
    if (throws) throw std::bad_alloc();
    return answer;
  }

  bool offersOpen = true;
  bool throws = false;
  HRESULT answer = S_OK;
  // Starts at 0 rather than the usual 1, so a balanced caller brings it back to 0.
  ULONG references = 0;
  std::string call;
  bool textsGiven = false;
  IOstrelDocument** documentOut = nullptr;
};

TEST(OpenStoreFile, PassesTheCallOnAndMapsTheAnswer) {
  struct Case {
    const char* label;
    HRESULT answer;
    bool throws;
    const char* password;  // null for none
    HRESULT expected;
    const char* call;
  };
  // The expected call reads path, reserved text, password and mode, so "/r/a b.qvz||secret|2" has
  // an empty reserved text and mode 2. Results pass through unchanged, S_FALSE included, with two
  // exceptions: OSTREL_E_VERSION becomes kStoreFileTooNew, and a thrown exception becomes E_FAIL
  // even though the answer was set to S_OK.
  const Case kCases[] = {
      {"opened", S_OK, false, nullptr, S_OK, "/r/a b.qvz|||2"},
      {"password", S_OK, false, "secret", S_OK, "/r/a b.qvz||secret|2"},
      {"success code", S_FALSE, false, nullptr, S_FALSE, "/r/a b.qvz|||2"},
      {"later version", OSTREL_E_VERSION, false, nullptr, kStoreFileTooNew, "/r/a b.qvz|||2"},
      {"other failure", OSTREL_E_FORMAT, false, nullptr, OSTREL_E_FORMAT, "/r/a b.qvz|||2"},
      {"exception", S_OK, true, nullptr, E_FAIL, "/r/a b.qvz|||2"},
  };
  for (const Case& c : kCases) {
    StandInStore store;
    store.answer = c.answer;
    store.throws = c.throws;
    const BstrHolder path(u"/r/a b.qvz");
    const BstrHolder password = c.password ? BstrFromAnsi(c.password) : BstrHolder();
    IOstrelDocument* document = nullptr;
    EXPECT_EQ(OpenStoreFile(path.Get(), kOstrelOpenRead, &document, password.Get(), &store),
              c.expected)
        << c.label;
    EXPECT_EQ(store.call, c.call) << c.label;
    EXPECT_TRUE(store.textsGiven) << c.label;
    EXPECT_EQ(store.documentOut, &document) << c.label;
    EXPECT_EQ(store.references, 0u) << c.label << ": IOstrelOpen not released";
  }
}

TEST(OpenStoreFile, GivesTheQueryFailureOfAStoreThatCannotOpen) {
  StandInStore store;
  store.offersOpen = false;
  IOstrelDocument* document = nullptr;
  EXPECT_EQ(OpenStoreFile(BstrHolder(u"/r/a.qvz").Get(), kOstrelOpenRead, &document, nullptr,
                          &store),
            E_NOINTERFACE);
  // An empty record shows that OpenFile was not reached once the query had failed.
  EXPECT_EQ(store.call, "");
  EXPECT_EQ(store.references, 0u);
}

using StoreFileTest = RegisteredEngineTest;

TEST_F(StoreFileTest, OpensAReturnAndWalksItThroughTheRegisteredEngine) {
  ComPtr<IOstrelStore> store;
  ASSERT_EQ(CreateStorageEngine(store.Out()), S_OK) << ErrorDescription();

  const std::string path = Folder() + "/My Return.qvz";
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the engine opens it.
  std::ofstream(path) << R"(<qvz version="1">
  <node id="5843" name="Tax Return">
    <field id="5110" type="whole">2</field>
    <node id="5844" name="Employment">
      <field id="5200" type="text">Acme</field>
      <field id="5201" type="real" present="0">0</field>
    </node>
  </node>
</qvz>)";
  ComPtr<IOstrelDocument> document;
  ASSERT_EQ(OpenStoreFile(BstrFromAnsi(path).Get(), kOstrelOpenRead, document.Out(), nullptr,
                          store.Get()),
            S_OK)
      << ErrorDescription();
  ComPtr<IOstrelCollection> root;
  ASSERT_EQ(GetRootNode(document.Get(), root.Out()), S_OK);

  ComPtr<IOstrelCollection> employment;
  VariantHolder first;
  // The index is a 16-bit integer variant. It serves twice, for child 0 of the root and then for
  // field 0 of that child.
  first.vt = VT_I2;
  first.iVal = 0;
  ASSERT_EQ(root->get_Child(first, employment.Out()), S_OK);
  LONG id = 0;
  SHORT fields = 0;
  EXPECT_EQ(employment->get_Id(&id), S_OK);
  EXPECT_EQ(employment->get_FieldCount(&fields), S_OK);
  EXPECT_EQ(id, 5844);
  // The field marked present="0" is counted as well.
  EXPECT_EQ(fields, 2);

  ComPtr<IOstrelField> employer;
  ASSERT_EQ(employment->get_Field(first, employer.Out()), S_OK);
  SHORT type = 0;
  VariantHolder value;
  EXPECT_EQ(employer->get_Type(&type), S_OK);
  EXPECT_EQ(employer->get_Value(&value), S_OK);
  EXPECT_EQ(type, kOstrelText);
  // Stops the test on a wrong type, because bstrVal is only meaningful when the variant holds a
  // BSTR.
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(AnsiFromBstr(value.bstrVal), "Acme");
}

TEST_F(StoreFileTest, FailsWhereTheProgramChecks) {
  ComPtr<IOstrelStore> store;
  ASSERT_EQ(CreateStorageEngine(store.Out()), S_OK) << ErrorDescription();
  struct Case {
    const char* content;
    HRESULT expected;
  };
  const Case kCases[] = {
      {"<qvz version=\"2\"><node id=\"1\"/></qvz>", kStoreFileTooNew},
      {"not a return", OSTREL_E_FORMAT},
  };
  for (const Case& c : kCases) {
    // Both cases use the same path; opening the stream for output replaces the earlier content.
    const std::string path = Folder() + "/bad.qvz";
    std::ofstream(path) << c.content;
    ComPtr<IOstrelDocument> document;
    EXPECT_EQ(OpenStoreFile(BstrFromAnsi(path).Get(), kOstrelOpenRead, document.Out(), nullptr,
                            store.Get()),
              c.expected)
        << c.content;
    EXPECT_FALSE(document) << c.content;
  }
  ComPtr<IOstrelCollection> root;
  EXPECT_EQ(GetRootNode(nullptr, root.Out()), E_POINTER);
}

TEST(CreateStorageEngine, FailsWhenTheEngineIsNotRegistered) {
  TempRegistry emptyRegistry;
  // COM has to be running, or the creation would fail for that reason instead of the missing
  // registration. The store is still null at CoUninitialize, so nothing is released after COM has
  // shut down.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  ComPtr<IOstrelStore> store;
  EXPECT_EQ(CreateStorageEngine(store.Out()), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(store);
  CoUninitialize();
}

}  // namespace
