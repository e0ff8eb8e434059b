// The IRmark as clients see it: asked for by CalculateQxIRMarkValue and written into a
// converted message, from the boxes the program's window answers and the box list
// beside the component.

#include "filing/tests/converter_fixture.h"

#include <string>

namespace {

// A return of 2004 without a tax reference: 2004 x 3 + 2 x 20040405, to which the
// boxes add; the multiplier is 100, as box 19B.2 does not say "yes".
constexpr LONGLONG kWithoutBoxes = 40086822;

std::string MarkWith(LONGLONG totalOfBoxes) {
  return std::to_string((kWithoutBoxes + totalOfBoxes) * 100);
}

class IrMarkComTest : public ConverterTest {
 protected:
  std::string CalculateQxIRMarkValue() {
    LONG handle = 0;
    BstrHolder mark;
    EXPECT_EQ(converter_->CalculateQxIRMarkValue(&handle, mark.Out()), S_OK);
    return AnsiFromBstr(mark.Get());
  }
  void LoadIRMarkBoxes(const std::string& list) {
    WriteFileBytes(component_ / "IRMarkBoxes.txt", list);
    EXPECT_EQ(converter_->LoadIRMarkBoxes(), S_OK);
  }
};

TEST_F(IrMarkComTest, TheMarkAskedForIsTheMarkInTheMessage) {
  UseCase("irmark");
  window_.SetBox("SA100|UTR", "1234567890");
  window_.SetBox("SA100|19B.2", "Y");
  window_.SetBox("SA100|VALUE", "-0.5");
  window_.SetBox("SA100|V", "1234.5678");
  VariantHolder version("2.1");
  ASSERT_EQ(converter_->SetVersion(version), S_OK);

  EXPECT_EQ(ConvertQxToXML(), kConversionWritten);
  // ((1234567890 + 2004) x 3 + 2 x 20040405 + 1234.5678 + 0.5) x 200
  EXPECT_EQ(CalculateQxIRMarkValue(), "748758345413.56");
  EXPECT_EQ(MessageText(), Golden("irmark", "expected.xml"));
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// Only the first entry of a box counts, on its own form; every amount counts by its size.
TEST_F(IrMarkComTest, ListedBoxesAddTheirAmountsTimesTheirFactors) {
  UseCase("irmark");
  LoadIRMarkBoxes("FORM=SA100\r\nV,2\r\nV,3\r\nFORM=SA101\r\nVALUE,5\r\n");
  window_.SetBox("SA100|VALUE", "7");
  const struct {
    const char* text;
    LONGLONG totalOfBoxes;
  } kCases[] = {
      {"-250", 500}, {"1,250.00", 2500}, {"(2.5)", 5}, {"abc", 0}, {"", 0},
  };
  for (const auto& c : kCases) {
    window_.SetBox("SA100|V", c.text);
    EXPECT_EQ(CalculateQxIRMarkValue(), MarkWith(c.totalOfBoxes)) << c.text;
  }
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// A box's entry is found anew in every list loaded, wherever the new list puts it.
TEST_F(IrMarkComTest, EachListLoadedCountsItsOwnFactors) {
  UseCase("irmark");
  window_.SetBox("SA100|V", "10");
  const struct {
    const char* list;
    LONGLONG totalOfBoxes;
  } kCases[] = {
      {"FORM=SA100\r\nV,2\r\n", 20},
      {"FORM=SA100\r\nVALUE,1\r\nV,3\r\n", 30},
      {"FORM=SA101\r\nV,5\r\n", 0},
      {"FORM=SA100\r\nV,2\r\n", 20},
  };
  for (const auto& c : kCases) {
    LoadIRMarkBoxes(c.list);
    EXPECT_EQ(CalculateQxIRMarkValue(), MarkWith(c.totalOfBoxes)) << c.list;
  }
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// A list that cannot be read whole is reported and leaves no box listed, so no earlier
// list goes on counting.
TEST_F(IrMarkComTest, AListThatCannotBeReadLeavesNoBoxListed) {
  UseCase("irmark");
  window_.SetBox("SA100|V", "10");
  const std::string path = component_ / "IRMarkBoxes.txt";
  std::string tooMany = "FORM=SA100\r\n";
  for (int i = 0; i <= 200; ++i) tooMany += "V,1\r\n";
  const struct {
    const char* list;  // none: the file is missing
    std::string support;
  } kCases[] = {
      {nullptr, "Error number: 53\nSource: Skeiner\nLoadIRMarkBoxes failed to open '" + path +
                    "' as 1 - File not found"},
      {tooMany.c_str(),
       "Error number: 9\nSource: Skeiner\nLoadIRMarkBoxes failed to update data 0 - Subscript "
       "out of range"},
      {"FORM=SA100\r\nV\r\nVALUE,1\r\n",
       "Error number: 13\nSource: Skeiner\nLoadIRMarkBoxes failed to update data again - Type "
       "mismatch"},
  };
  for (const auto& c : kCases) {
    LoadIRMarkBoxes("FORM=SA100\r\nV,1\r\n");
    ASSERT_EQ(CalculateQxIRMarkValue(), MarkWith(10));
    if (c.list) {
      LoadIRMarkBoxes(c.list);
    } else {
      std::filesystem::remove(path);
      EXPECT_EQ(converter_->LoadIRMarkBoxes(), S_OK);
    }
    EXPECT_EQ(CalculateQxIRMarkValue(), MarkWith(0)) << c.support;
    ASSERT_FALSE(dialogs_.Shown().empty());
    EXPECT_EQ(dialogs_.Shown().back().support, c.support);
  }
}

// An amount too large to count is reported; the total keeps what counted before and
// the return goes on to be read.
TEST_F(IrMarkComTest, AnAmountTooLargeIsReportedAndLeftOut) {
  UseCase("irmark");
  LoadIRMarkBoxes("FORM=SA100\r\nV,100000\r\nVALUE,1\r\n");
  window_.SetBox("SA100|VALUE", "2");
  window_.SetBox("SA100|V", "900000000000000");
  EXPECT_EQ(CalculateQxIRMarkValue(), MarkWith(2));
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 6\nSource: Skeiner\nUpdateIRMarkValueC failed "
                                     "to calculate value 1 for form 'SA100' box 'V' contents "
                                     "'900000000000000' - Overflow"});
}

// A number past the range of amounts fails as the overflow of one that fits but makes the
// total too large: reported, with the total keeping what counted before.
TEST_F(IrMarkComTest, ANumberPastTheRangeOfAmountsIsReportedAsAnOverflow) {
  UseCase("irmark");
  LoadIRMarkBoxes("FORM=SA100\r\nV,1\r\nVALUE,1\r\n");
  window_.SetBox("SA100|VALUE", "2");
  const struct {
    const char* text;
    const char* step;
  } kCases[] = {
      {"999999999999999.99", "calculate"},
      {"922337203685477.58", "accumulate"},
  };
  const std::string kFailed = "Error number: 6\nSource: Skeiner\nUpdateIRMarkValueC failed to ";
  std::vector<std::string> supports;
  for (const auto& c : kCases) {
    window_.SetBox("SA100|V", c.text);
    EXPECT_EQ(CalculateQxIRMarkValue(), MarkWith(2)) << c.text;
    supports.push_back(kFailed + c.step + " value 1 for form 'SA100' box 'V' contents '" + c.text +
                       "' - Overflow");
  }
  EXPECT_EQ(dialogs_.Supports(), supports);
}

}  // namespace
