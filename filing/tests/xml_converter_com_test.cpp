// XMLConverter as clients see it: created through COM by code that does not link it,
// called through its interface and by name.

#include "filing/tests/converter_fixture.h"
#include "platform/com/classes_root.h"
#include "platform/com/error_info.h"
#include "platform/com/invoke_by_name.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <set>

namespace {

// The variant only points at the caller's variable, so that variable must outlive it and have the
// type named in vt. Through it a method can write back, as the test that expects its handle zeroed
// relies on.
VARIANT Reference(VARTYPE type, void* target) {
  VARIANT reference = {};
  reference.vt = type | VT_BYREF;
  reference.byref = target;
  return reference;
}

// GetErrorInfo hands over the thread's error object and clears it, so this gives the description
// once, and only if it is called straight after the failing call. A second call would give the
// fallback text.
std::string ErrorDescription() {
  ComPtr<IErrorInfo> errorInfo;
  if (GetErrorInfo(0, errorInfo.Out()) != S_OK) return "(no error information)";
  BstrHolder description;
  errorInfo->GetDescription(description.Out());
  return AnsiFromBstr(description.Get());
}

class XMLConverterTest : public ConverterTest {
 protected:
  // The same object serves calls by name and calls through the interface, so a test can mix both
  // and see one state.
  IDispatch* Dispatch() const { return converter_.Get(); }
  // The check is EXPECT because the ASSERT macros of Google Test return without a value and cannot
  // stand in a function that returns a string. A failed call is recorded and the test goes on.
  std::string GetCurrentUTR() {
    BstrHolder utr;
    EXPECT_EQ(converter_->GetCurrentUTR(utr.Out()), S_OK);
    return AnsiFromBstr(utr.Get());
  }
};

TEST_F(XMLConverterTest, IsCreatedByClassIdentifierAndProgId) {
  UseCase("common");
  CLSID clsid = {};
  // ASSERT, because the creation below uses the identifier that this lookup fills in.
  ASSERT_EQ(CLSIDFromProgID(BstrFromAnsi(kXMLConverterProgId).Get(), &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_XMLConverter);
  ComPtr<IDispatch> byProgId;
  EXPECT_EQ(
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, byProgId.OutVoid()),
      S_OK);
  ComPtr<_XMLConverter> asInterface;
  // Clients that bind early need the class's own interface, so the object created as IDispatch is
  // asked for that one too.
  EXPECT_EQ(byProgId->QueryInterface(IID__XMLConverter, asInterface.OutVoid()), S_OK);
}

TEST_F(XMLConverterTest, RegistersItsTypeLibraryVersion) {
  UseCase("common");
  // The version is written twice, as a value under the class and as part of the type library's
  // key, so a change of version has to reach both rows.
  const struct {
    std::string key;
    const char* expected;
  } kValues[] = {
      {ClassKey(CLSID_XMLConverter, "Version"), "29.0"},
      {"TypeLib\\" + TextFromGuid(LIBID_Skeiner) + "\\29.0", "Skeiner"},
  };
  for (const auto& value : kValues) {
    std::string text;
    EXPECT_EQ(ReadClassesRootText(value.key, nullptr, text), ERROR_SUCCESS) << value.key;
    EXPECT_EQ(text, value.expected) << value.key;
  }
}

// Names are only resolved here, not invoked, so methods that convert, submit or poll have no
// effect in this test.
TEST_F(XMLConverterTest, AnswersEveryMethodByName) {
  UseCase("common");
  const char* const kMethods[] = {"ConvertFFToXML",
                                  "LoadIRMarkBoxes",
                                  "ConvertQxToXMLDebug",
                                  "ConvertQxToXMLDebugEx",
                                  "ConvertQxToXML",
                                  "ConvertFFToXMLEx",
                                  "CalculateFFIRMarkValue",
                                  "CalculateQxIRMarkValue",
                                  "ConvertQxToXMLEx",
                                  "SubmitReturn",
                                  "SubmitDirect",
                                  "SetVersion",
                                  "SetYearOfAssessment",
                                  "GetCurrentUTR",
                                  "DoGatewayPolling",
                                  "ParentHandlesErrors",
                                  "GetList"};
  // A set, so that two names answering with one identifier show up as a size below the 17 names
  // listed.
  std::set<DISPID> ids;
  for (const char* method : kMethods) {
    BstrHolder name = BstrFromAnsi(method);
    LPOLESTR names[] = {name.Get()};
    // A failed lookup normally leaves this value in place, so several failures would also shrink
    // the set.
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(Dispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK)
        << method;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), std::size(kMethods));
  // The counter-check: a name outside the interface must be refused, which shows that the lookups
  // above do not succeed for just any text.
  EXPECT_EQ(
      InvokeByName(Dispatch(), "GetNumBoxInstancesDOZ", DISPATCH_METHOD, {}, nullptr, nullptr),
      DISP_E_UNKNOWNNAME);
}

TEST_F(XMLConverterTest, OmittedOptionalArgumentsTakeTheirDefaults) {
  UseCase("optional");
  // Both boxes are filled in the fixture's window. The golden file with the optional content can
  // therefore match only if the call without a handle found that window.
  window_.SetBox("SA100|A", "a");
  window_.SetBox("SA100|S", "s");
  VariantHolder target(Message());
  VariantHolder result;
  // No window handle: the program's window is found by class and title; no debug file.
  ASSERT_EQ(
      InvokeByName(Dispatch(), "ConvertQxToXMLEx", DISPATCH_METHOD, {&target}, &result, nullptr),
      S_OK);
  // By name the result comes back in a variant, so its type is checked before iVal is read: a
  // SHORT result arrives as VT_I2.
  EXPECT_EQ(result.vt, VT_I2);
  EXPECT_EQ(result.iVal, kConversionWritten);
  EXPECT_EQ(MessageText(), Golden("optional", "with-optional.xml"));
  // The per-user debug file would appear under this folder, so an empty folder shows that leaving
  // out the debug argument wrote none.
  EXPECT_TRUE(std::filesystem::is_empty(state_.Path()));

  VariantHolder source(component_ / "person.txt");
  BstrHolder formsFolder = BstrFromAnsi(component_.Path());
  // Reference needs the address of a BSTR variable. This one borrows the string, and formsFolder
  // goes on owning it, so it must stay in scope for both calls.
  BSTR folder = formsFolder.Get();
  VARIANT_BOOL person = VARIANT_TRUE;
  VARIANT folderReference = Reference(VT_BSTR, &folder);
  VARIANT personReference = Reference(VT_BOOL, &person);
  for (const char* method : {"ConvertFFToXMLEx", "ConvertFFToXML"}) {
    // The message of the previous call is removed first; otherwise a method that wrote nothing
    // could pass on the file left behind.
    std::filesystem::remove(Message());
    ASSERT_EQ(
        InvokeByName(Dispatch(), method, DISPATCH_METHOD,
                     {&source, &target, &folderReference, &personReference}, &result, nullptr),
        S_OK)
        << method;
    EXPECT_EQ(MessageText(), Golden("optional", "without-optional.xml")) << method;
  }
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(XMLConverterTest, SendsBoxQueriesToTheWindowItIsGiven) {
  UseCase("optional");
  BoxQueryWindow other("OtherWindowClass", "Other");
  other.SetBox("SA100|A", "a");
  VariantHolder target(Message());
  // Windows keeps window handles within 32 significant bits even in 64-bit programs, so the cast
  // to LONG loses nothing.
  LONG handle = static_cast<LONG>(reinterpret_cast<std::intptr_t>(other.Handle()));
  VARIANT handleReference = Reference(VT_I4, &handle);
  VariantHolder result;
  ASSERT_EQ(InvokeByName(Dispatch(), "ConvertQxToXMLEx", DISPATCH_METHOD,
                         {&target, &handleReference}, &result, nullptr),
            S_OK);
  // The order of the queries counts as well as their text. SA100|S is asked for although the
  // window has no value for it, and the fixture's own window must hear nothing.
  EXPECT_EQ(other.Queries(), (std::vector<std::string>{"SA100|A", "SA100|S"}));
  EXPECT_TRUE(window_.Queries().empty());
}

// The IRmark method ignores the handle it is given, zeroes the caller's variable and
// asks the program's own window. This return never says which kind it is, so its mark
// is 0.
TEST_F(XMLConverterTest, CalculateQxIRMarkValueAsksTheProgramWindowAndZeroesTheHandle) {
  UseCase("optional");
  BoxQueryWindow other("OtherWindowClass", "Other");
  // The handle starts as that of a real window, so the zero found afterwards is the method's doing
  // and the silence of that window shows the handle was not used.
  LONG handle = static_cast<LONG>(reinterpret_cast<std::intptr_t>(other.Handle()));
  VARIANT handleReference = Reference(VT_I4, &handle);
  VariantHolder result;
  ASSERT_EQ(InvokeByName(Dispatch(), "CalculateQxIRMarkValue", DISPATCH_METHOD, {&handleReference},
                         &result, nullptr),
            S_OK);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(AnsiFromBstr(result.bstrVal), "0");
  EXPECT_EQ(window_.Queries(), (std::vector<std::string>{"SA100|A", "SA100|S"}));
  EXPECT_TRUE(other.Queries().empty());
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// Called by name with the file alone, as a script would, the method shows the filing
// dialog modally and returns when the user closes it. The Gateway methods are tested
// with the loopback Gateway (gateway_methods_com_test.cpp).
TEST_F(XMLConverterTest, SubmitReturnShowsTheFilingDialogUntilItIsClosed) {
  UseCase("common");
  std::string shownTitle;
  // SubmitReturn does not come back while the dialog is open, so the test cannot close it from the
  // next statement. The timer fires inside the dialog's own event loop. It is declared after
  // shownTitle, and so destroyed before the string its handler writes to.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // The timer repeats every 10 ms, so ticks that come before the dialog is visible pass over
      // it and a later one closes it.
      if (widget->objectName() != "frmLomux" || !widget->isVisible()) continue;
      // The title is read before the click, since the dialog may not outlast its closing.
      shownTitle = widget->windowTitle().toStdString();
      widget->findChild<QPushButton*>("btnClose")->click();
    }
  });
  closer.start(10);
  VariantHolder text("x");
  EXPECT_EQ(InvokeByName(Dispatch(), "SubmitReturn", DISPATCH_METHOD, {&text}, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(shownTitle, "Fendrake Lomux");
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// With the client handling errors, the failure reaches it as the failure of the method
// it called; the next report on the thread is built afresh.
TEST_F(XMLConverterTest, ParentHandlesErrorsRaisesFailuresToTheClient) {
  UseCase("missing");
  // The control file is taken away after UseCase has set the folder up, which makes each
  // conversion below fail at the same point with the same text.
  std::filesystem::remove(component_ / "Header.csv");
  const std::string expected = "WriteFromControlFile failed to open '" +
                               (component_ / "Header.csv") + "' as 1 - File not found";
  VariantHolder handles(LONG{1});
  ASSERT_EQ(converter_->ParentHandlesErrors(handles), S_OK);
  SHORT result = -1;
  VariantHolder target(Message());
  // The low word of the result carries the error number: 0x35 is 53, the number the dialog text
  // below shows for the same failure.
  EXPECT_EQ(converter_->ConvertQxToXML(target, &result), static_cast<HRESULT>(0x800A0035));
  EXPECT_EQ(ErrorDescription(), expected);
  EXPECT_TRUE(dialogs_.Shown().empty());

  VariantHolder shows(LONG{0});
  ASSERT_EQ(converter_->ParentHandlesErrors(shows), S_OK);
  // With the switch back at 0 the same failure goes to a dialog and the call itself returns S_OK,
  // so a client in this mode cannot tell from the HRESULT that the conversion failed.
  EXPECT_EQ(converter_->ConvertQxToXML(target, &result), S_OK);
  // Comparing the whole list shows that there was one report and that its text holds nothing left
  // over from the failure raised before.
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 53\nSource: Skeiner\n" + expected});
}

TEST_F(XMLConverterTest, AnInvalidTaxReferenceStillWritesTheMessage) {
  UseCase("taxreference");
  EXPECT_EQ(GetCurrentUTR(), "");
  // The order of the rows matters. The ten-digit reference is kept first, so the empty one
  // expected after the nine-digit row shows that a rejected reference also clears its predecessor.
  const struct {
    const char* reference;
    SHORT result;
    const char* golden;
    const char* currentReference;
  } kCases[] = {
      {"1234567890", kConversionWritten, "valid.xml", "1234567890"},
      {"123456789", kInvalidTaxReference, "invalid.xml", ""},
  };
  for (const auto& c : kCases) {
    window_.SetBox("SA100|UTR", c.reference);
    EXPECT_EQ(ConvertQxToXML(), c.result) << c.reference;
    EXPECT_EQ(MessageText(), Golden("taxreference", c.golden)) << c.reference;
    EXPECT_EQ(GetCurrentUTR(), c.currentReference) << c.reference;
  }
}

// Each return starts without a tax reference, so none ever keeps another's.
TEST_F(XMLConverterTest, CalculateFFIRMarkValueForgetsTheLastTaxReference) {
  UseCase("taxreference");
  window_.SetBox("SA100|UTR", "1234567890");
  ConvertQxToXML();
  // Without a reference held at this point, the empty one expected at the end would prove nothing.
  ASSERT_EQ(GetCurrentUTR(), "1234567890");
  VariantHolder source(component_ / "person.txt");
  BstrHolder formsFolder = BstrFromAnsi(component_.Path());
  BSTR folder = formsFolder.Get();
  VARIANT_BOOL person = VARIANT_TRUE;
  BstrHolder mark;
  EXPECT_EQ(converter_->CalculateFFIRMarkValue(source, &folder, &person, mark.Out()), S_OK);
  EXPECT_EQ(GetCurrentUTR(), "");
}

TEST_F(XMLConverterTest, ADebugConversionWritesThePerUserDebugFile) {
  UseCase("cleanup");
  window_.SetBox("SA100|VALUE", "v");
  SHORT result = -1;
  VariantHolder target(Message());
  ASSERT_EQ(converter_->ConvertQxToXMLDebugEx(target, &result), S_OK);
  // The call takes no path, so the file goes to a fixed place under the state folder. SA100|NONE|
  // is listed three times: repeated queries are each logged, not merged.
  EXPECT_EQ(
      ReadFileBytes(state_ / "morvex/Lomuxdbg.txt"),
      Lines({"No. Box Instances For SA100|NONE| => 1",
             "No. Box Instances For SA100|Lomux|INLINE => 1",
             "No. Box Instances For SA100|NONE| => 1", "No. Box Instances For SA100|VALUE| => 1",
             "No. Box Instances For SA100|NONE| => 1"}));
}

TEST_F(XMLConverterTest, TheCleanUpWritesWhatItDeletesToTheDebugFile) {
  UseCase("cleanup");
  window_.SetBox("SA100|VALUE", "v");
  const std::string debugPath = output_ / "debug.txt";
  // Old content is put there so that the exact comparison below shows the file is replaced and not
  // added to.
  WriteFileBytes(debugPath, "an earlier file\r\n");
  VariantHolder target(Message());
  BstrHolder debugText = BstrFromAnsi(debugPath);
  BSTR debug = debugText.Get();
  VARIANT debugReference = Reference(VT_BSTR, &debug);
  // This is how Automation marks an argument as left out. Two are needed, for the window handle
  // and the interim flag, so that the debug path keeps its fourth place.
  VARIANT missing = {};
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  VariantHolder result;
  ASSERT_EQ(InvokeByName(Dispatch(), "ConvertQxToXMLEx", DISPATCH_METHOD,
                         {&target, &missing, &missing, &debugReference}, &result, nullptr),
            S_OK);
  EXPECT_EQ(ReadFileBytes(debugPath),
            Lines({"Deleting #", "Deleting #Blank", "Deleting #Empty", "Deleting #Flag",
                   "Deleting #", "Deleting #Mandatory"}));
}

// A debug file that cannot be made is reported once, not again for every line.
TEST_F(XMLConverterTest, ADebugFileThatCannotBeMadeIsReportedOnce) {
  UseCase("cleanup");
  window_.SetBox("SA100|VALUE", "v");
  // The parent folder does not exist, so opening the file fails although the path itself is well
  // formed.
  const std::string debugPath = output_ / "no such folder/debug.txt";
  VariantHolder target(Message());
  LONG findWindow = 0;
  VARIANT_BOOL forInterim = VARIANT_TRUE;
  BstrHolder debugText = BstrFromAnsi(debugPath);
  BSTR debug = debugText.Get();
  SHORT result = -1;
  ASSERT_EQ(converter_->ConvertQxToXMLEx(target, &findWindow, &forInterim, &debug, &result), S_OK);
  // The same case writes six lines in the test above, so a single report here shows that later
  // lines do not try and report again.
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 75\nSource: Skeiner\nDebugOpenFile failed to "
                                     "open '" +
                                     debugPath + "' as 1 - Path/File access error"});
  // The debug file is a side product: failing to open it must leave the message complete.
  EXPECT_EQ(MessageText(), Golden("cleanup", "expected.xml"));
}

}  // namespace
