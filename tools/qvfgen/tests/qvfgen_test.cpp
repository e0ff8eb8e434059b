/*
 * Checks the path from an XML description to a saved template and back. The fixture tests call
 * BuildTemplate, SaveAs, LoadForm and DescribeTemplate in process, each stage feeding the next,
 * and judge success by comparing the Canonical text of the first and last descriptions. Refused
 * descriptions are judged by the exact message of the DescriptionError. The program tests run the
 * command-line tool on files in a temporary folder and judge its exit code and output.
 */
#include "platform/tests/own_mounts.h"
#include "platform/tests/run_command.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "platform/xml/xml_document.h"
#include "tools/qvfgen/build_template.h"
#include "tools/qvfgen/describe_template.h"
#include "tools/qvfgen/description_error.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// EXPECT_TRUE is used because a fatal ASSERT cannot stand in a function that returns a value.
// After a failed load the failure is recorded and the caller carries on with whatever the document
// holds.
XmlDocument ReadDescription(const std::string& path) {
  XmlDocument description;
  description.SetPreserveWhitespace(true);
  EXPECT_TRUE(description.Load(path)) << description.ParseError().reason;
  return description;
}

XmlDocument ParseDescription(const std::string& text) {
  XmlDocument description;
  description.SetPreserveWhitespace(true);
  EXPECT_TRUE(description.LoadXml(text)) << description.ParseError().reason;
  return description;
}

// The element as text that ignores attribute order and the white space between
// elements, so that two descriptions compare by what they say.
std::string Canonical(const XmlNode& node) {
  // A node that is not an element contributes its text unchanged, so blanks at either end of real
  // text still count in the comparison.
  if (node.Type() != XmlNodeType::Element) return node.Text();
  std::vector<XmlAttribute> attributes = node.Attributes();
  std::sort(attributes.begin(), attributes.end(),
            [](const XmlAttribute& a, const XmlAttribute& b) { return a.name < b.name; });
  // For example, <rect top='0' left='1'/> becomes "<rect left=[1] top=[0]></rect>". An empty
  // element and an open and close pair with nothing between them come out the same.
  std::string text = "<" + node.Name();
  for (const XmlAttribute& attribute : attributes) {
    text += " " + attribute.name + "=[" + attribute.value + "]";
  }
  text += ">";
  for (const XmlNode& child : node.ChildNodes()) {
    // Only text made up wholly of blanks is dropped. "x " keeps its trailing space, while an
    // element holding just spaces compares equal to an empty one.
    const bool blank = child.Type() == XmlNodeType::Text &&
                       child.Text().find_first_not_of(" \t\r\n") == std::string::npos;
    if (!blank) text += Canonical(child);
  }
  return text + "</" + node.Name() + ">";
}

// Puts a recording presenter in place for each test, so that a test can ask which message boxes
// were raised. The global pointer is cleared in TearDown because presenter_ dies with the fixture.
class QvfgenTest : public testing::Test {
 protected:
  void SetUp() override { SetPresenter(&presenter_); }
  void TearDown() override { SetPresenter(nullptr); }

  RecordingPresenter presenter_;
};

TEST_F(QvfgenTest, EveryFieldBuildsLoadsInBothModesAndDescribesBackEqual) {
  const XmlDocument description = ReadDescription(EVERY_FIELD_DESCRIPTION);
  TempFolder folder;
  const std::string path = folder / "every.qvf";
  {
    // The building form lives only in this block, so the loads below can get their content from
    // nowhere but the saved file.
    DescribedForm form;
    BuildTemplate(description, form);
    ASSERT_EQ(form.SaveAs(path.c_str()), 1);
  }

  DescribedForm dataOnly(CFormInvisible::DataOnly);
  ASSERT_EQ(dataOnly.LoadForm(path.c_str(), false), 1);
  std::vector<unsigned> boxes;
  // The cursor starts at 0 and carries the enumeration's position from one call to the next.
  unsigned long cursor = 0;
  CFormInvisible::CBoxDetails details{};
  while (dataOnly.EnumBoxDetails(cursor, details)) boxes.push_back(details.boxId * 10 + details.page);
  // Each entry packs a box as boxId * 10 + page: 10010 is box 1001 with page 0, and 10012 is box
  // 1001 with page 2. This stays unambiguous only while pages are below 10. The order of
  // enumeration is checked as well.
  EXPECT_EQ(boxes, (std::vector<unsigned>{10010, 10020, 10012})) << "the flag-2 box is no fill-in box";
  ASSERT_EQ(dataOnly.GetBoxDetails(1001, 1, details), 1);
  EXPECT_STREQ(details.irId, "SA100.1.1");
  EXPECT_STREQ(details.script, "if (Box(1001) < 0) Error(\"negative\");");
  EXPECT_EQ(details.validationType, 3u);
  EXPECT_EQ(details.scheduleId, 7u);
  // The cast carries -2 through an unsigned parameter, where it arrives as a very large number.
  EXPECT_EQ(dataOnly.GetBoxRightJustify(1002, static_cast<unsigned>(-2)), 0u);

  DescribedForm full;
  ASSERT_EQ(full.LoadForm(path.c_str(), false), 1);
  // Comparing whole documents means that a field lost or altered by the builder, the file format,
  // the loader or the describer shows up here without an assertion of its own.
  EXPECT_EQ(Canonical(DescribeTemplate(full).DocumentElement()),
            Canonical(description.DocumentElement()));
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

// The description names no fonts, no palette and no font for its text, so the values checked here
// are the ones BuildTemplate supplies by itself.
TEST_F(QvfgenTest, DefaultsGiveTheCompatibilityFontsAndANewFormsPalette) {
  const XmlDocument description = ParseDescription(
      "<template><page><text left='1' top='2' right='3' bottom='4'>x</text></page></template>");
  DescribedForm form;
  BuildTemplate(description, form);
  const CDocInfo& doc = *form.GetDocInfo();
  // ASSERT rather than EXPECT, since the next check indexes entry 7.
  ASSERT_EQ(doc.fonts.GetSize(), 10u);
  EXPECT_STREQ(doc.fonts[7].logFont.lfFaceName, "Widgebats");
  EXPECT_EQ(doc.palette.GetSize(), 2u);
  const CShape& text = doc.pages[0].shapes[0];
  EXPECT_EQ(text.FontHeight(), 12 * 37);
  // In this literal the octal escape ends at the x, so the expected pool text is a byte of value 4
  // followed by "x".
  EXPECT_STREQ(doc.pages[0].pool.GetText(text.textOffset), "\4x");

  TempFolder folder;
  const std::string path = folder / "plain.qvf";
  ASSERT_EQ(form.SaveAs(path.c_str()), 1);
  DescribedForm loaded;
  ASSERT_EQ(loaded.LoadForm(path.c_str(), false), 1);
  // Since the source has neither fonts nor palette, equality also requires the describer to leave
  // out defaults instead of spelling them out.
  EXPECT_EQ(Canonical(DescribeTemplate(loaded).DocumentElement()),
            Canonical(description.DocumentElement()))
      << "the fonts read back with their fix-ups are still the default ones";
}

TEST_F(QvfgenTest, RefusesWhatNoTemplateCanHold) {
  struct Case {
    const char* description;
    const char* message;
  };
  // The first two cases show that an id and instance pair must be unique across the whole form,
  // not just its page, and that a missing instance counts as 0. The value 128 is the first one
  // above the range of a signed byte. Pages and shapes are numbered from 1 in the messages.
  const Case kCases[] = {
      {"<template><page><box left='0' top='0' right='1' bottom='1' id='5' instance='1'/>"
       "<box left='0' top='0' right='1' bottom='1' id='5' instance='1'/></page></template>",
       "page 1, shape 2 <box>: box 5 instance 1 is already on the form"},
      {"<template><page><box left='0' top='0' right='1' bottom='1' id='5'/></page>"
       "<page><box left='0' top='0' right='1' bottom='1' id='5'/></page></template>",
       "page 2, shape 1 <box>: box 5 instance 0 is already on the form"},
      {"<template><page><box left='0' top='0' right='1' bottom='1' instance='1'/></page></template>",
       "page 1, shape 1 <box>: needs id"},
      {"<template><page><box left='0' top='0' right='1' bottom='1' id='5' instance='128'/></page>"
       "</template>",
       "page 1, shape 1 <box>: instance \"128\" is not a whole number from -128 to 127"},
      {"<template><page><rect left='0' top='0' right='1' bottom='1' id='5'/></page></template>",
       "page 1, shape 1 <rect>: has no attribute id"},
      {"<template><page><oval left='0' top='0' right='1' bottom='1'/></page></template>",
       "page 1, shape 1 <oval>: is no shape"},
      {"<template><palette><colour rgb='#000000'/><colour rgb='#000000'/></palette></template>",
       "<palette> <colour>: #000000 is already in the palette"},
      {"<template><page name='ABCDE'/></template>", "page 1: name has more than 4 characters"},
      {"<form/>", "a description is a <template> element"},
  };
  for (const Case& c : kCases) {
    // A fresh form for each case keeps the boxes of one from clashing with those of the next;
    // several cases use id 5.
    DescribedForm form;
    try {
      BuildTemplate(ParseDescription(c.description), form);
      // Reached only when BuildTemplate returns without throwing, which is the failure this test
      // looks for.
      ADD_FAILURE() << "built: " << c.description;
    } catch (const DescriptionError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(QvfgenProgramTest, BuildsAndDescribesFilesAndNamesWhatIsWrong) {
  TempFolder folder;
  const std::string qvf = folder / "every.qvf";
  const std::string xml = folder / "every.xml";
  const std::string program = Quoted(QVFGEN_PROGRAM);

  const ProcessResult built =
      RunCommand(program + " build " + Quoted(EVERY_FIELD_DESCRIPTION) + " " + Quoted(qvf));
  ASSERT_EQ(built.exitCode, 0) << built.output;
  const ProcessResult described = RunCommand(program + " describe " + Quoted(qvf) + " " + Quoted(xml));
  ASSERT_EQ(described.exitCode, 0) << described.output;
  EXPECT_EQ(Canonical(ReadDescription(xml).DocumentElement()),
            Canonical(ReadDescription(EVERY_FIELD_DESCRIPTION).DocumentElement()));

  // This <oval> has no rectangle either, yet the expected message is about its name: the element
  // is looked up before its attributes are judged.
  const std::string bad = folder.Write("bad.xml", "<template><page><oval/></page></template>");
  const ProcessResult refused = RunCommand(program + " build " + Quoted(bad) + " " + Quoted(qvf));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.output, "qvfgen: page 1, shape 1 <oval>: is no shape\n");

  const std::string damaged = folder.Write("damaged.qvf", "not a template, but 32 bytes long");
  const ProcessResult unread = RunCommand(program + " describe " + Quoted(damaged) + " " + Quoted(xml));
  EXPECT_EQ(unread.exitCode, 1);
  // Only part of the output is matched, so the text around this phrase may vary.
  EXPECT_NE(unread.output.find("An error occured while loading"), std::string::npos) << unread.output;
}

// A template that cannot be saved says why: the limit of the file it passes, or the
// system's text.
TEST(QvfgenProgramTest, SaysWhyATemplateCannotBeSaved) {
  TempFolder folder;
  const std::string program = Quoted(QVFGEN_PROGRAM);
  std::string shapes;
  // 70000 is above 65535, the largest unsigned 16-bit number. Every rectangle is valid in itself,
  // so the refusal comes from saving and not from reading the description.
  for (int i = 0; i < 70000; ++i) shapes += "<rect left='0' top='0' right='1' bottom='1'/>";
  const std::string crowded =
      folder.Write("crowded.xml", "<template><page>" + shapes + "</page></template>");
  const std::string qvf = folder / "crowded.qvf";
  const ProcessResult built = RunCommand(program + " build " + Quoted(crowded) + " " + Quoted(qvf));
  EXPECT_EQ(built.exitCode, 1);
  EXPECT_EQ(built.output, "qvfgen: " + qvf +
                              " could not be saved: the shape count of page 1 (70000) is outside "
                              "the template's range 0 to 65535\n");

  // A folder on a file system mounted read-only holds back a privileged user too.
  if (!CanMountADiskOfItsOwn()) {
    // The skip comes after the shape count checks, so those run on every machine.
    GTEST_SKIP() << "this machine lets no test mount a file system of its own";
  }
  // The mount covers this second folder only. The input stays in the first one, where the program
  // can still read it.
  TempFolder readOnly;
  const std::string small = folder.Write("small.xml", "<template><page/></template>");
  const std::string target = readOnly / "small.qvf";
  // Mount and build share one command so that the program sees the mount, and && keeps it from
  // running when the mount failed.
  const ProcessResult refused =
      RunCommandWithMountsOfItsOwn("mount -t tmpfs -o ro tmpfs " + Quoted(readOnly.Path()) +
                                   " && " + program + " build " + Quoted(small) + " " +
                                   Quoted(target));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.output, "qvfgen: " + target + " could not be saved: Read-only file system\n");
}

}  // namespace
