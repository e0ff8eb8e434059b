// The IRmark: the mark from its total, multiplier, tax reference and year; the box list
// as its file gives it, and the list the component ships; the mark and the channel
// version written into a message.

#include "filing/converter/filing_error.h"
#include "filing/converter/ir_mark.h"
#include "filing/converter/module_state.h"
#include "filing/converter/routine.h"
#include "filing/converter/sequential_file.h"
#include "filing/tests/error_dialog_watcher.h"
#include "filing/tests/scratch_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Parses with EXPECT because a function returning a value cannot use ASSERT; a bad text fails the
// test but still returns an amount. COleCurrency holds four decimal places, which is why the
// totals and factors here go no finer.
COleCurrency Amount(const char* text) {
  COleCurrency amount;
  EXPECT_TRUE(amount.ParseCurrency(text)) << text;
  return amount;
}

// The mark draws on two places: total, multiplier and version are in mark_, while the tax
// reference and year are in the thread state. Dialogs raised by failures are gathered in dialogs_
// for the tests to check.
class IrMarkTest : public testing::Test {
 protected:
  // As a new converter finds it: failures are shown, not passed on.
  IrMarkTest() { InitialiseModuleState(); }
  // The thread state outlives the fixture, so a year or reference left here would enter the marks
  // of later tests on the same thread.
  void TearDown() override {
    ThisThreadState().yearOfAssessment = 0;
    ThisThreadState().currentTaxReference.clear();
  }

  // Sets all four inputs and leaves them set, so the writer tests call it just to prepare mark_
  // and ignore the text returned.
  std::string Mark(const char* taxReference, LONG year, const char* total, LONG multiplier) {
    ThisThreadState().currentTaxReference = taxReference;
    ThisThreadState().yearOfAssessment = year;
    mark_.total = Amount(total);
    mark_.multiplier = COleCurrency(multiplier, 0);
    return mark_.CalculateIRMark();
  }

  IrMark mark_;
  ErrorDialogWatcher dialogs_;
};

// The rows follow ((reference + year) x 3 + 2 x the year's 5 April as a number + total) x
// multiplier. With no reference, 2004 gives 6012 + 40080810 = 40086822, and times 100 the mark
// 4008682200. An empty reference counts as 0, and decimals appear only when there are some.
TEST_F(IrMarkTest, WorksOutTheMark) {
  const struct {
    const char* taxReference;
    LONG year;
    const char* total;
    LONG multiplier;
    const char* mark;
  } kCases[] = {
      {"1234567890", 2004, "1234.5678", 100, "374379172656.78"},
      {"1234567890", 2004, "1234.5678", 200, "748758345313.56"},
      {"1234567890", 2004, "0", 100, "374379049200"},
      {"", 2004, "0", 100, "4008682200"},
      {"", 2003, "0.0001", 100, "4006681900.01"},
      // A return that never said which kind it is.
      {"1234567890", 2004, "1234.5678", 0, "0"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Mark(c.taxReference, c.year, c.total, c.multiplier), c.mark)
        << c.taxReference << " " << c.year << " " << c.total << " " << c.multiplier;
  }
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(IrMarkTest, AMarkTooLargeIsReportedAndEmpty) {
  // The first total fits a currency amount, whose limit is about 922 million million, but not once
  // multiplied by 100. In the second row the year's end, 3000000405, is past 2147483647, the most
  // a LONG can hold, so the working stops at an earlier step.
  const struct {
    LONG year;
    const char* total;
    const char* support;
  } kCases[] = {
      {2004, "900000000000000", "CalculateIRMark failed to get IRMark - Overflow"},
      {300000, "0", "CalculateIRMark failed to get EndYear - Overflow"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Mark("", c.year, c.total, 100), "") << c.support;
  }
  // The count must be asserted before the loop, which indexes the dialogs by row; it also shows
  // that each failure was reported once.
  ASSERT_EQ(dialogs_.Shown().size(), std::size(kCases));
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_EQ(dialogs_.Shown()[i].support,
              std::string("Error number: 6\nSource: Skeiner\n") + kCases[i].support);
  }
}

// Failures are not caught here: a FilingError from the reading reaches the caller, which the
// damaged-list test relies on.
std::vector<IrMarkBox> ReadList(const std::string& path) {
  SequentialFile file(path);
  Routine routine("LoadIRMarkBoxes");
  return ReadIRMarkBoxes(file, path, routine);
}

class IrMarkBoxesTest : public testing::Test {
 protected:
  std::vector<IrMarkBox> Read(const std::string& text) {
    const std::string path = folder_ / kIRMarkBoxesFile;
    WriteFileBytes(path, text);
    return ReadList(path);
  }

  ScratchFolder folder_;
};

// Builds one form line and then count boxes with distinct names, each with factor 1: F1, F2 and so
// on.
std::string Pairs(std::size_t count) {
  std::string text = "FORM=SA100\r\n";
  for (std::size_t i = 1; i <= count; ++i) text += "F" + std::to_string(i) + ",1\r\n";
  return text;
}

TEST_F(IrMarkBoxesTest, ReadsFormsBoxesAndFactors) {
  struct Box {
    const char* form;
    const char* box;
    const char* factor;
  };
  // A box before any form line gets an empty form. Quotes keep commas inside a field, so "F2,50"
  // is one box name. Factors are rounded to four places: 1.23456 becomes 1.2346 and 0.00004
  // becomes 0.
  const struct {
    std::string text;
    std::vector<Box> boxes;
  } kCases[] = {
      {"FORM=SA100\r\nF250,1\r\nF251,0.5\r\n", {{"SA100", "F250", "1"}, {"SA100", "F251", "0.5"}}},
      // Only the text after the first "=" names the form.
      {"F1,2\nx=SA101=b\n  F2,  3\n", {{"", "F1", "2"}, {"SA101=b", "F2", "3"}}},
      {"\"FORM=SA 100, main\",\"F2,50\",2\r\n", {{"SA 100, main", "F2,50", "2"}}},
      {"FORM=SA100\r\nF250,1.23456\r\nF251,0.00004\r\n",
       {{"SA100", "F250", "1.2346"}, {"SA100", "F251", "0"}}},
      // A box without its factor at the end, and blank lines, count for nothing.
      {"FORM=SA100\r\n\r\nF250,1\r\n,\r\nF251\r\n\r\n", {{"SA100", "F250", "1"}}},
  };
  for (const auto& c : kCases) {
    const std::vector<IrMarkBox> boxes = Read(c.text);
    // Stops the test on a wrong count, as the loop below indexes both lists by the same number.
    ASSERT_EQ(boxes.size(), c.boxes.size()) << c.text;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].form, c.boxes[i].form) << c.text;
      EXPECT_EQ(boxes[i].box, c.boxes[i].box) << c.text;
      EXPECT_EQ(boxes[i].factor, Amount(c.boxes[i].factor)) << c.text;
    }
  }
}

TEST_F(IrMarkBoxesTest, ADamagedListFails) {
  // A list of exactly the greatest size must still be read; the first row below has one box more
  // and fails.
  EXPECT_EQ(Read(Pairs(kMostIRMarkBoxes)).size(), kMostIRMarkBoxes);
  // Box and factor are read as successive fields, whatever the line breaks. After F250 without a
  // factor, the next field, F251, is taken as its factor and is no number. An empty factor fails
  // likewise, and 1e300 is a number but too large for an amount.
  const struct {
    std::string text;
    LONG failure;
  } kCases[] = {
      {Pairs(kMostIRMarkBoxes + 1), static_cast<LONG>(Failure::SubscriptOutOfRange)},
      {"FORM=SA100\r\nF250\r\nF251,1\r\n", static_cast<LONG>(Failure::TypeMismatch)},
      {"FORM=SA100\r\nF250,\r\nF251,1\r\n", static_cast<LONG>(Failure::TypeMismatch)},
      {"FORM=SA100\r\nF250,1e300\r\n", static_cast<LONG>(Failure::Overflow)},
  };
  for (const auto& c : kCases) {
    try {
      Read(c.text);
      ADD_FAILURE() << "read " << c.text;
    } catch (const FilingError& failure) {
      EXPECT_EQ(failure.number, c.failure) << c.text;
    }
  }
}

// The list the component ships names only boxes its own body control file reads;
// boxes that only the tests' control files read belong with those tests.
TEST(ShippedIRMarkBoxes, ListsOnlyBoxesTheShippedBodyReads) {
  std::set<std::string> read;
  SequentialFile body(std::string(FILING_DATA) + "/Body.csv");
  while (!body.AtEnd()) {
    const std::string source = ReadControlLine(body).source;
    const std::size_t bar = source.find('|');
    // Sources without a bar name no form and box, and those ending in |INLINE are not counted as
    // boxes read.
    if (bar == std::string::npos || source.ends_with("|INLINE")) continue;
    // Keeps form and box and drops whatever follows a second bar: A|B|C is stored as A|B. With no
    // second bar, find gives npos and substr keeps the whole source.
    read.insert(source.substr(0, source.find('|', bar + 1)));
  }
  const std::vector<IrMarkBox> boxes = ReadList(std::string(FILING_DATA) + "/" + kIRMarkBoxesFile);
  // An empty list would pass the loop below without checking anything.
  EXPECT_FALSE(boxes.empty());
  for (const IrMarkBox& box : boxes) {
    const std::string key = box.form + "|" + box.box;
    EXPECT_TRUE(read.contains(key)) << key;
  }
}

class IrMarkWriterTest : public IrMarkTest {
 protected:
  // Takes the writer as a pointer to member so that one helper serves both. The message is parsed
  // anew on each call, so what one writer changed is not seen by the next.
  std::string Written(const std::string& xml, void (IrMark::*writer)(XmlDocument&) const) {
    XmlDocument document;
    EXPECT_TRUE(document.LoadXml(xml)) << xml;
    (mark_.*writer)(document);
    return document.Xml();
  }
};

TEST_F(IrMarkWriterTest, WritesTheMarkAndTheVersionIntoTheirSlots) {
  Mark("", 2004, "0", 100);
  mark_.version = "2.1";
  // ID and Version also stand under Other, with the same old text, to show that a slot is found by
  // its parent and not by its name alone. The gt: prefix on ChannelRouting does not hide it.
  const std::string kMessage =
      "<M><gt:ChannelRouting><ID>x</ID><Channel><Version>1</Version></Channel></gt:ChannelRouting>"
      "<Other><ID>x</ID><Version>1</Version></Other><B><IRmark>x</IRmark></B></M>";
  EXPECT_EQ(Written(kMessage, &IrMark::WriteIRMark),
            "<M><gt:ChannelRouting><ID>4008682200</ID><Channel><Version>1</Version></Channel>"
            "</gt:ChannelRouting><Other><ID>x</ID><Version>1</Version></Other>"
            "<B><IRmark>4008682200</IRmark></B></M>\r\n");
  EXPECT_EQ(Written(kMessage, &IrMark::WriteVersion),
            "<M><gt:ChannelRouting><ID>x</ID><Channel><Version>2.1</Version></Channel>"
            "</gt:ChannelRouting><Other><ID>x</ID><Version>1</Version></Other>"
            "<B><IRmark>x</IRmark></B></M>\r\n");
  // With no version set, the slot keeps its old text and nothing is reported.
  mark_.version.clear();
  EXPECT_EQ(Written(kMessage, &IrMark::WriteVersion), kMessage + "\r\n");
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(IrMarkWriterTest, ASlotWithoutTextIsReported) {
  Mark("", 2004, "0", 100);
  mark_.version = "2.1";
  // A writer replaces the text node already in the slot and does not create one. An empty element
  // has none, and the ID in the second row holds an element instead; both are reported and the
  // document stays as it was.
  const struct {
    const char* xml;
    void (IrMark::*writer)(XmlDocument&) const;
    const char* support;
  } kCases[] = {
      {"<B><IRmark/></B>", &IrMark::WriteIRMark, "WriteIRMark failed to nodeValue = '4008682200'"},
      {"<ChannelRouting><ID><X>y</X></ID></ChannelRouting>", &IrMark::WriteIRMark,
       "WriteIRMark failed to nodeValue = '4008682200'"},
      {"<Channel><Version/></Channel>", &IrMark::WriteVersion,
       "WriteVersion failed to nodeValue = '2.1'"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Written(c.xml, c.writer), std::string(c.xml) + "\r\n");
  }
  ASSERT_EQ(dialogs_.Shown().size(), std::size(kCases));
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_EQ(dialogs_.Shown()[i].support,
              std::string("Error number: 91\nSource: Skeiner\n") + kCases[i].support +
                  " - Object variable or With block variable not set");
  }
}

}  // namespace
