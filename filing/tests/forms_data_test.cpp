// The forms-data road: the return read through FormContent (here its stand-in,
// registered under its class identifier).

#include "filing/tests/converter_fixture.h"

#include <filesystem>

namespace {

// Converts whole forms-data files and compares the message written with a stored one, or the
// dialog with the expected report. SetUp runs the base fixture first and then chooses the "forms"
// case; component_ holds the source files and also serves as the forms folder. A failed conversion
// still returns S_OK: it shows in the result 0, the dialog text and the absence of a message file.
class FormsDataTest : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    UseCase("forms");
  }
};

TEST_F(FormsDataTest, ReadsAPersonsReturnWithItsRepeatingForms) {
  EXPECT_EQ(ConvertFFToXML(component_ / "person.txt", true), kConversionWritten);
  EXPECT_EQ(MessageText(), Golden("forms", "expected-person.xml"));
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(FormsDataTest, APartnershipReturnUsesThePartnershipControlFiles) {
  // The flag is false for a partnership, which makes SA800 the main form to look for in place of
  // SA100.
  EXPECT_EQ(ConvertFFToXML(component_ / "partnership.txt", false), kConversionWritten);
  EXPECT_EQ(MessageText(), Golden("forms", "expected-partnership.xml"));
}

// The object of the first conversion holds its file open; the second one works on a
// new object, or setting the forms folder would fail with "A file is open".
TEST_F(FormsDataTest, EachConversionOpensItsFileInANewObject) {
  // Only the file this conversion leaves open matters here. Both write to the same target, so the
  // message compared must be wholly that of the person.
  ConvertFFToXML(component_ / "partnership.txt", false);
  ConvertFFToXML(component_ / "person.txt", true);
  EXPECT_EQ(MessageText(), Golden("forms", "expected-person.xml"));
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(FormsDataTest, FormContentFailuresAreQuotedAtTheirStep) {
  const std::string missing = component_ / "missing.txt";
  const std::string person = component_ / "person.txt";
  // The cases fail at successive points: the file is not found, the forms folder is not set, the
  // main form is wrong, and last a good SA100 file is asked for SA800. The folder is checked only
  // on opening, so its error is reported at the source file step.
  const struct {
    std::string file;
    std::string formsFolder;
    bool person;
    std::string report;
  } kCases[] = {
      {missing, component_.Path(), true,
       "set source file to '" + missing + "' - Unable to open Form Filler data file '" + missing +
           "' because - not found"},
      {person, "", true, "set source file to '" + person + "' - The FormsFolder must be set"},
      {component_ / "no-main-form.txt", component_.Path(), true,
       "set source file to '" + (component_ / "no-main-form.txt") +
           "' - The file does not contain a SA100"},
      {person, component_.Path(), false, "set current form - Unable to set form 'SA800'"},
  };
  for (const auto& c : kCases) {
    const std::size_t shownBefore = dialogs_.Shown().size();
    // Starts at -1 so that the 0 expected below proves the call has written it.
    SHORT result = -1;
    VariantHolder source(c.file);
    VariantHolder target(Message());
    BstrHolder formsFolder = BstrFromAnsi(c.formsFolder);
    // Only borrows the string, because the call wants the address of a BSTR; formsFolder owns it
    // and must outlive the call.
    BSTR folder = formsFolder.Get();
    VARIANT_BOOL isPerson = c.person ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT_BOOL dummy = VARIANT_FALSE;
    EXPECT_EQ(converter_->ConvertFFToXML(source, target, &folder, &isPerson, &dummy, &result),
              S_OK);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(Message()));
    ASSERT_EQ(dialogs_.Shown().size(), shownBefore + 1) << c.report;
    // -2147467259 is E_FAIL, 80004005, read as a signed number. The report names ConvertFFToXMLEx
    // although ConvertFFToXML was called, as the work is done there.
    EXPECT_EQ(
        dialogs_.Shown().back().support,
        "Error number: -2147467259 (80004005)\nSource: \nConvertFFToXMLEx failed to " + c.report);
  }
}

// A conversion that ends on a failure still leaves its debug file, with what it wrote.
TEST_F(FormsDataTest, AFailedConversionStillLeavesItsDebugFile) {
  const std::string debugPath = output_ / "debug.txt";
  VariantHolder source(component_ / "missing.txt");
  VariantHolder target(Message());
  BstrHolder formsFolder = BstrFromAnsi(component_.Path());
  BSTR folder = formsFolder.Get();
  VARIANT_BOOL person = VARIANT_TRUE;
  VARIANT_BOOL forInterim = VARIANT_TRUE;
  VariantHolder debug(debugPath);
  SHORT result = -1;
  ASSERT_EQ(
      converter_->ConvertFFToXMLEx(source, target, &folder, &person, &forInterim, &debug, &result),
      S_OK);
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(debugPath));
  // The debug file is the only entry in the output folder, so the failed conversion has left no
  // message or other file there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(output_.Path()), {}), 1);
}

}  // namespace
