// The document: an unopened professional database and the automation object.

#include "app/recordsets/client_set.h"
#include "app/shell/converter_doc.h"
#include "platform/com/invoke_by_name.h"
#include "platform/com/variant.h"
#include "platform/dao/database.h"
#include "platform/win/recording_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DocumentTest : public testing::Test {
 protected:
  void SetUp() override { SetPresenter(&presenter_); }
  // The fixture's members are destroyed after this runs, so clearing the pointer here keeps it
  // from outliving presenter_.
  void TearDown() override { SetPresenter(nullptr); }

  RecordingPresenter presenter_;
  CBrelConverterDoc document_;
};

}  // namespace

// A new document already holds a database object, but a closed one, and has no client set yet.
TEST_F(DocumentTest, MakesTheDatabaseButOpensNothing) {
  ASSERT_NE(document_.DocumentDatabase, nullptr);
  EXPECT_FALSE(document_.DocumentDatabase->IsOpen());
  EXPECT_EQ(document_.DocumentClientSet, nullptr);
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

// Each method is looked up and called by name through IDispatch; it puts its own name in a message
// box and returns an empty value of its result type.
TEST_F(DocumentTest, AutomationMethodsShowTheirNamesAndAnswerNothing) {
  ComPtr<IDispatch> automation = document_.GetIDispatch();
  ASSERT_TRUE(automation);

  VariantHolder key("SA100|F250");
  VariantHolder instance(LONG{0});
  VariantHolder row(LONG{1});
  struct Case {
    const char* name;
    DISPID id;
    std::vector<VARIANT*> args;
    VARTYPE resultType;
  };
  const Case kCases[] = {
      {"GetBoxContent", 1, {&key, &instance, &row}, VT_BSTR},
      {"GetNumFormInstances", 2, {&key}, VT_I4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Widens character by character, which is enough for these ASCII names; LPOLESTR needs the
    // writable buffer that data() gives.
    std::u16string wideName(c.name, c.name + std::char_traits<char>::length(c.name));
    LPOLESTR names[] = {wideName.data()};
    // Starts from an id that neither case expects, so a lookup that sets nothing cannot pass.
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(automation->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, c.id);

    VariantHolder result;
    ASSERT_EQ(InvokeByName(automation.Get(), c.name, DISPATCH_METHOD, std::span(c.args), &result,
                           nullptr),
              S_OK);
    // The type is asserted first because it tells which member of the VARIANT's union may be read.
    ASSERT_EQ(result.vt, c.resultType);
    if (c.resultType == VT_BSTR) {
      // SysStringLen gives 0 for a null BSTR too, so either form of empty string passes.
      EXPECT_EQ(SysStringLen(result.bstrVal), 0u);
    } else {
      EXPECT_EQ(result.lVal, 0);
    }
    // Stops the test here if nothing was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(presenter_.MessageBoxes().empty());
    EXPECT_EQ(presenter_.MessageBoxes().back().text, c.name);
    EXPECT_EQ(presenter_.MessageBoxes().back().buttons, MB_OK);
  }
  // The boxes add up over both cases, so a total of 2 means one for each call.
  EXPECT_EQ(presenter_.MessageBoxes().size(), 2u);
}
