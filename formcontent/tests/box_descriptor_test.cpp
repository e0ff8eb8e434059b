// Box descriptors: every kind of token, and failures that keep what came before them.

#include "formcontent/box_descriptor.h"

#include <gtest/gtest.h>

namespace {

// The box identifier, the type number, then the flags that are set.
std::string Summary(const CBoxDescriptor& d) {
  std::string summary = "[" + d.boxId + "] " + std::to_string(d.type);
  // The number is printed even when it is 0, so "1{G}" gives "G0" and differs from a box with no
  // group.
  if (d.groupFlag) summary += " G" + std::to_string(d.groupNumber);
  if (d.multiFlag) summary += " M";
  if (d.equalsFlag) summary += " =" + d.equalsText;
  if (d.formFlag) summary += " FORM=" + d.formName;
  if (d.dozFlag) summary += " DOZ";
  return summary;
}

TEST(BoxDescriptorTest, ParsesEveryToken) {
  struct Case {
    const char* text;
    bool parsed;
    const char* summary;
  };
  // Tokens take effect one by one, and a later type word replaces an earlier one: "5{A,P}" ends as
  // 11, not 2. A token counts only once a comma or brace ends it, so "1{R,C" fails but keeps type
  // 3 from "R", while "1{R" fails with type 0.
  const Case kCases[] = {
      {"", true, "[] 0"},
      {"F250", true, "[F250] 0"},
      {"3.5{DD,G2}", true, "[3.5] 8 G2"},
      {"1{G}", true, "[1] 0 G0"},
      {"1{G12x}", true, "[1] 0 G12"},
      {"1{M,=Yes}", true, "[1] 0 M =Yes"},
      {"2{FORM=SA101,DOZX}", true, "[2] 0 FORM=SA101 DOZ"},
      {"{R}", true, "[] 3"},
      {"4{C}ignored", true, "[4] 4"},
      {"5{A,P}", true, "[5] 11"},
      {"1{X}", false, "[1] 0"},
      {"1{R", false, "[1] 0"},
      {"1{R,C", false, "[1] 3"},
      {"1{r}", false, "[1] 0"},
      {"1{M,Q,G3}", false, "[1] 0 M"},
  };
  for (const Case& c : kCases) {
    CBoxDescriptor descriptor;
    descriptor.Parse("9{SIG,G7,M,=x,FORM=y,DOZ}");  // every field set, to see them reset
    EXPECT_EQ(descriptor.Parse(c.text), c.parsed) << c.text;
    EXPECT_EQ(Summary(descriptor), c.summary) << c.text;
  }
}

TEST(BoxDescriptorTest, KnowsTheFifteenTypeWords) {
  const char* const kWords[] = {"+",  "A",  "R", "C",  "Y",  "N",  "TR", "DD",
                                "MM", "YY", "P", "ET", "MS", "NI", "SIG"};
  // A word's number is its place in the list counted from 1, so "DD" at index 7 is type 8, as in
  // the "3.5{DD,G2}" case above.
  for (std::int32_t number = 1; number <= 15; ++number) {
    CBoxDescriptor descriptor;
    const std::string text = std::string("1{") + kWords[number - 1] + "}";
    EXPECT_TRUE(descriptor.Parse(text)) << text;
    EXPECT_EQ(descriptor.type, number) << text;
  }
}

}  // namespace
