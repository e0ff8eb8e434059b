// Messages written from the test control folders, each showing one rule of the control
// files, compared with golden files.

#include "filing/tests/converter_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr char kHeadline[] = "A problem occurred while preparing your tax return for transmission";

class MessageGoldenTest : public ConverterTest {};

TEST_F(MessageGoldenTest, WritesTheEnvelopeAndItsThreeParts) {
  UseCase("common");
  EXPECT_EQ(ConvertQxToXML(), kConversionWritten);
  EXPECT_EQ(MessageText(), Golden("common", "expected.xml"));
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(MessageGoldenTest, SetsAttributesAndReadsQuotedAndWrappedLines) {
  UseCase("attributes");
  window_.SetBox("SA100|X", "x");
  window_.SetBox("SA100|N", "n");
  window_.SetBox("SA100|S", "s");
  ConvertQxToXML();
  EXPECT_EQ(MessageText(), Golden("attributes", "expected.xml"));
}

TEST_F(MessageGoldenTest, RepeatsABlockOncePerInstance) {
  UseCase("repeat");
  for (int i = 0; i < 3; ++i) {
    window_.SetBox("SA101|E1", "Employer " + std::to_string(i), i);
    window_.SetBox("SA101|E2", std::to_string(100 * (i + 1)) + (i == 1 ? ".5" : ""), i);
  }
  window_.SetBox("SA102|P1", "10", 0);
  window_.SetBox("SA102|P1", "20", 1);
  window_.SetCount("SA102", 2);
  const struct {
    LRESULT instances;
    bool debug;
    const char* golden;
  } kCases[] = {
      {0, false, "expected-0.xml"},
      {1, false, "expected-1.xml"},
      {3, false, "expected-3.xml"},
      // A debug conversion writes a block of no instances once, as instance 0; it stays
      // a debug one, so it comes last.
      {0, true, "expected-debug-0.xml"},
  };
  for (const auto& c : kCases) {
    window_.SetCount("SA101", c.instances);
    SHORT result = -1;
    VariantHolder target(Message());
    if (c.debug) {
      EXPECT_EQ(converter_->ConvertQxToXMLDebugEx(target, &result), S_OK);
    } else {
      EXPECT_EQ(converter_->ConvertQxToXML(target, &result), S_OK);
    }
    EXPECT_EQ(MessageText(), Golden("repeat", c.golden)) << c.golden;
  }
}

// 32767, the largest count a form or a box may have, writes every instance and ends.
TEST_F(MessageGoldenTest, WritesEveryInstanceOfTheLargestCount) {
  UseCase("largestcount");
  const auto occurrences = [](const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  };
  const struct {
    const char* formsData;
    std::size_t boxes;
    std::size_t boxesReadingLast;
    std::size_t blockInstances;
  } kCases[] = {
      {"main SA100\ncount SA102 32767\nboxes SA102 2.43 1\nbox SA102 32766 2.43 last\n", 32767,
       1, 32767},
      {"main SA100\ncount SA102 1\nboxes SA102 2.43 32767\nbox SA102 0 2.43 last\n", 32767,
       32767, 1},
  };
  for (const auto& c : kCases) {
    WriteFileBytes(component_ / "return.txt", c.formsData);
    EXPECT_EQ(ConvertFFToXML(component_ / "return.txt", true), kConversionWritten);
    const std::string message = MessageText();
    EXPECT_EQ(occurrences(message, "<Box"), c.boxes) << c.formsData;
    EXPECT_EQ(occurrences(message, "<Box>last</Box>"), c.boxesReadingLast) << c.formsData;
    EXPECT_EQ(occurrences(message, "<End>end</End>"), c.blockInstances) << c.formsData;
  }
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(MessageGoldenTest, NestsBlocks) {
  UseCase("nested");
  window_.SetCount("SA101", 2);
  window_.SetCount("SA101.S", 2);
  window_.SetBox("SA101|NAME", "A", 0);
  window_.SetBox("SA101|NAME", "B", 1);
  window_.SetBox("SA101|END", "endA", 0);
  window_.SetBox("SA101|END", "endB", 1);
  window_.SetBox("SA101.S|V", "v0", 0);
  window_.SetBox("SA101.S|V", "v1", 1);
  window_.SetBox("SA100|AFTER", "after");
  ConvertQxToXML();
  EXPECT_EQ(MessageText(), Golden("nested", "expected.xml"));
}

// An ignored line ends no instance: each reads on to the next closing line. Looking for
// the end of the block reads every line, so the outer level goes on after it.
TEST_F(MessageGoldenTest, IgnoresStarredLinesButNotWhenSeekingTheEndOfABlock) {
  UseCase("ignored");
  window_.SetCount("SA101", 2);
  window_.SetBox("SA101|V", "v0", 0);
  window_.SetBox("SA101|V", "v1", 1);
  window_.SetBox("SA101|C", "c0", 0);
  window_.SetBox("SA101|C", "c1", 1);
  ConvertQxToXML();
  EXPECT_EQ(MessageText(), Golden("ignored", "expected.xml"));
  EXPECT_EQ(window_.Queries(), (std::vector<std::string>{"SA101", "SA101|V", "SA101|C", "SA101|V",
                                                         "SA101|C", "SA101|C"}));
}

TEST_F(MessageGoldenTest, WritesOptionalLinesOnlyWithoutAMarkerFile) {
  UseCase("optional");
  window_.SetBox("SA100|A", "a");
  window_.SetBox("SA100|S", "s");
  const struct {
    const char* marker;
    const char* golden;
  } kCases[] = {
      {nullptr, "with-optional.xml"},
      {"Govtalk", "without-optional.xml"},
      {"Govtalk.tst", "without-optional.xml"},
      // The first file named so decides, and only its exact name counts.
      {"GOVTALK.TST", "with-optional.xml"},
      {"Govtalk.xml", "with-optional.xml"},
  };
  for (const auto& c : kCases) {
    std::string marker;
    if (c.marker) {
      marker = component_ / c.marker;
      WriteFileBytes(marker, "");
    }
    ConvertQxToXML();
    EXPECT_EQ(MessageText(), Golden("optional", c.golden)) << (c.marker ? c.marker : "none");
    if (c.marker) std::filesystem::remove(marker);
  }
}

TEST_F(MessageGoldenTest, WritesOptionalLinesInADebugConversionDespiteTheMarker) {
  UseCase("optional");
  window_.SetBox("SA100|A", "a");
  window_.SetBox("SA100|S", "s");
  WriteFileBytes(component_ / "Govtalk", "");
  SHORT result = -1;
  VariantHolder target(Message());
  EXPECT_EQ(converter_->ConvertQxToXMLDebugEx(target, &result), S_OK);
  EXPECT_EQ(MessageText(), Golden("optional", "with-optional.xml"));
}

TEST_F(MessageGoldenTest, NeverWritesOptionalLinesFromFormsData) {
  UseCase("optional");
  ConvertFFToXML(component_ / "person.txt", true);
  EXPECT_EQ(MessageText(), Golden("optional", "without-optional.xml"));
}

TEST_F(MessageGoldenTest, CleansTheBodyButNotTheHeader) {
  UseCase("cleanup");
  window_.SetBox("SA100|VALUE", "v");
  ConvertQxToXML();
  EXPECT_EQ(MessageText(), Golden("cleanup", "expected.xml"));
}

TEST_F(MessageGoldenTest, ADebugConversionKeepsEmptyElementsFromThenOn) {
  UseCase("cleanup");
  window_.SetBox("SA100|VALUE", "v");
  SHORT result = -1;
  VariantHolder target(Message());
  EXPECT_EQ(converter_->ConvertQxToXMLDebugEx(target, &result), S_OK);
  EXPECT_EQ(MessageText(), Golden("cleanup", "expected-debug.xml"));
  ConvertQxToXML();
  EXPECT_EQ(MessageText(), Golden("cleanup", "expected-debug.xml"));
}

TEST_F(MessageGoldenTest, AMissingControlFileLeavesItsPartEmptyAndTheConversionGoesOn) {
  UseCase("missing");
  std::filesystem::remove(component_ / "Header.csv");
  EXPECT_EQ(ConvertQxToXML(), kConversionWritten);
  EXPECT_EQ(MessageText(), Golden("missing", "expected.xml"));
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "DOZ Error");
  EXPECT_EQ(dialogs_.Shown()[0].headline, kHeadline);
  EXPECT_EQ(dialogs_.Shown()[0].support,
            "Error number: 53\nSource: Skeiner\nWriteFromControlFile failed to open '" +
                (component_ / "Header.csv") + "' as 1 - File not found");
}

// A folder where a control file should be opens but cannot be read.
TEST_F(MessageGoldenTest, AFolderInPlaceOfAControlFileIsAnAccessError) {
  UseCase("missing");
  std::filesystem::remove(component_ / "Header.csv");
  std::filesystem::create_directory(component_ / "Header.csv");
  EXPECT_EQ(ConvertQxToXML(), kConversionWritten);
  EXPECT_EQ(MessageText(), Golden("missing", "expected.xml"));
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{
                "Error number: 75\nSource: Skeiner\nWriteFromControlFile failed to open '" +
                (component_ / "Header.csv") + "' as 1 - Path/File access error"});
}

// The year of assessment is read from the same file when the converter is made, and
// fails there first.
TEST_F(MessageGoldenTest, AShortRecordFailsAtItsReadStep) {
  UseCase("short");
  window_.SetBox("SA100|V", "v");
  ConvertQxToXML();
  EXPECT_EQ(MessageText(), Golden("short", "expected.xml"));
  const std::string cut = "' - Input past end of file";
  const std::string body = component_ / "Body.csv";
  EXPECT_EQ(
      dialogs_.Supports(),
      (std::vector<std::string>{
          "Error number: 62\nSource: Skeiner\nGetAssessmentYear failed to read '" + body + cut,
          "Error number: 62\nSource: Skeiner\nWriteFromControlFile failed to read '" + body +
              cut}));
}

// Without "Reserved.csv" the saved message cannot be repaired, and is kept as saved.
TEST_F(MessageGoldenTest, KeepsTheMessageWhenItCannotBeRepaired) {
  UseCase("common");
  std::filesystem::remove(component_ / "Reserved.csv");
  ConvertQxToXML();
  EXPECT_EQ(MessageText(), Golden("common", "expected.xml"));
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 53\nSource: Skeiner\nEscapedEncoded failed to "
                                     "open '" +
                                     (component_ / "Reserved.csv") + "' as 1 - File not found"});
}

// "£" and "&" become the texts "Reserved.csv" gives them, which the file then carries as
// references; what a user typed as a reference stays text; the file is UTF-8 throughout.
TEST_F(MessageGoldenTest, EncodesReservedCharactersAndKeepsTheFileUtf8) {
  UseCase("reserved");
  window_.SetBox("SA100|T",
                 "A&B \xA3"
                 "5 &#163; \xE9");
  ConvertQxToXML();
  EXPECT_EQ(MessageText(), Golden("reserved", "expected.xml"));
}

// The component reads its files once for each conversion, never once for all of them:
// an edited "Reserved.csv" counts from the next conversion on.
TEST_F(MessageGoldenTest, ReadsReservedCharactersAnewForEachConversion) {
  UseCase("reserved");
  window_.SetBox("SA100|T", "\xA3" "5");
  ConvertQxToXML();
  EXPECT_NE(MessageText().find("<Text>&#163;5</Text>"), std::string::npos) << MessageText();
  std::ofstream(component_ / "Reserved.csv", std::ios::binary) << "163,\"&#xA3;\"\r\n";
  ConvertQxToXML();
  EXPECT_NE(MessageText().find("<Text>&#xA3;5</Text>"), std::string::npos) << MessageText();
}

// What a control file was parsed into is kept only while its bytes stay the same: an
// edit of the same length counts from the next conversion on.
TEST_F(MessageGoldenTest, ReadsTheControlFilesAnewForEachConversion) {
  UseCase("common");
  ConvertQxToXML();
  EXPECT_NE(MessageText().find("<PeriodEnd>05/04/2004</PeriodEnd>"), std::string::npos);
  std::ofstream(component_ / "Body.csv", std::ios::binary)
      << "0,0,IRenvelope,1,0,E#1#\r\n1,0,PeriodEnd,1,0,SA100|05/04/2005|INLINE\r\n";
  ConvertQxToXML();
  EXPECT_NE(MessageText().find("<PeriodEnd>05/04/2005</PeriodEnd>"), std::string::npos)
      << MessageText();
}

}  // namespace
