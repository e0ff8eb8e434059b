// A partnership return on the forms-data road, end to end: the real FormContent on
// templates built for the test, the shipped partnership control files, and the
// message and IRmark the converter makes of them.

#include <filesystem>

#include "filing/tests/converter_fixture.h"

namespace {

class PartnershipRoadTest : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    // The real component in place of the stand-in, under the same class identifier.
    RegisterServer(CALYX_LIBRARY);
    UseCase("partnership");
    for (const auto& [stem, fileName] : {std::pair{"sa800", "SA80004.qvf"},
                                         {"sa800p", "SA800P04.qvf"},
                                         {"sa802", "SA80204.qvf"},
                                         {"sa803", "SA80304.qvf"},
                                         {"sa804", "SA80404.qvf"}}) {
      std::filesystem::copy_file(std::string(TEST_TEMPLATES) + "/" + stem + ".qvf",
                                 component_ / fileName);
    }
  }

  BstrHolder FormsFolder() const { return BstrFromAnsi(component_.Path()); }
};

TEST_F(PartnershipRoadTest, FilesEveryBoxOfThePartnershipView) {
  VariantHolder source(component_ / "partnership.xml");
  VariantHolder target(Message());
  BstrHolder formsFolder = FormsFolder();
  BSTR folder = formsFolder.Get();
  VARIANT_BOOL person = VARIANT_FALSE;
  VARIANT_BOOL interim = VARIANT_TRUE;
  VariantHolder debugPath("");
  SHORT result = -1;
  ASSERT_EQ(
      converter_->ConvertFFToXMLEx(source, target, &folder, &person, &interim, &debugPath, &result),
      S_OK);
  EXPECT_EQ(result, kConversionWritten);
  EXPECT_EQ(MessageText(), Golden("partnership", "expected.xml"));
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// No partnership box enters the weighted sum, so the mark is that of the reference and
// the year alone: ((1234567890 + 2004) x 3 + 2 x 20040405) x 100.
TEST_F(PartnershipRoadTest, MarkWithTheMultiplierOfAPartnership) {
  VariantHolder source(component_ / "partnership.xml");
  BstrHolder formsFolder = FormsFolder();
  BSTR folder = formsFolder.Get();
  VARIANT_BOOL person = VARIANT_FALSE;
  BstrHolder mark;
  ASSERT_EQ(converter_->CalculateFFIRMarkValue(source, &folder, &person, mark.Out()), S_OK);
  EXPECT_EQ(AnsiFromBstr(mark.Get()), "374379049200");
}

}  // namespace
