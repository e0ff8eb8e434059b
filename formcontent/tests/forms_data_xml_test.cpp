// The XML forms-data file: the exact text written, what is read from hand-written
// files, the failures and their messages, and the encodings of files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "formcontent/form_filler_file_exception.h"
#include "formcontent/forms_data.h"
#include "util/tests/temp_folder.h"

namespace {

using Fields = std::map<CFormRecord::FieldKey, std::string>;

// Fills the members directly, without SetFieldValue, so a test decides exactly which entries the
// map holds, empty values included.
std::unique_ptr<CFormRecord> Record(const std::string& code, const std::string& templateName,
                                    Fields fields) {
  auto record = std::make_unique<CFormRecord>();
  record->formCode = code;
  record->templateName = templateName;
  record->fields = std::move(fields);
  return record;
}

// The attributes bring their own leading space, since they follow the element's name directly. The
// result has neither an XML declaration nor the namespace that GetXMLText writes, so the tests
// using it also show that loading needs neither.
std::string Wrapped(const std::string& body, const std::string& rootAttributes = " Version=\"3\"") {
  return "<MorvexFormsData" + rootAttributes + ">" + body + "</MorvexFormsData>";
}

// The message of the failure that loading `text` raises.
std::string LoadTextFailure(const std::string& text) {
  try {
    CFormsData().LoadXMLText(text);
  } catch (const CFormFillerFileException& e) {
    EXPECT_EQ(e.GetCause(), CFormFillerFileException::xmlError);
    return e.what();
  }
  // The expected messages all begin with "XML Error:-", so this text makes the caller's comparison
  // fail when a bad file loads.
  return "no failure";
}

TEST(FormsDataXmlTest, WritesTheWholeSetInItsOrder) {
  CFormsData data;
  // The three fields cover the forms an element can take: instance 0 is left out while 2 is
  // written, "&" becomes an entity, and an empty value gives a self-closing element. The template
  // keeps its full path here, unlike in the binary file.
  data.forms.push_back(Record("SA100", "C:\\Forms\\SA100.qvf",
                              {{{3, 0}, "A & B"}, {{7, 2}, "line1\r\nline2"}, {{9, 0}, ""}}));
  data.comment = "first\r\nsecond";
  // "]]>" would end the CDATA section early, so it is written as #x5D#x5D#x3d and turned back on
  // loading.
  data.SetAttachment("notes", "x]]>y");

  EXPECT_EQ(
      data.GetXMLText(),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<MorvexFormsData xmlns=\"http://www.morvexworks.co.uk/formfillerfile\" Version=\"3\">"
      "<Editable>1</Editable>"
      "<Form Name=\"C:\\Forms\\SA100.qvf\" TabName=\"SA100\" Version=\"\">"
      "<UpdateURL>http://www.morvexworks.co.uk/downloads/eforms</UpdateURL>"
      "<Field ID=\"3\">A &amp; B</Field>"
      "<Field ID=\"7\" Instance=\"2\">line1#xD#xAline2</Field>"
      "<Field ID=\"9\"/>"
      "</Form>"
      "<Comment>first#xD#xAsecond</Comment>"
      "<Attachment Content-type=\"text\" Name=\"notes\"><![CDATA[x#x5D#x5D#x3dy]]></Attachment>"
      "</MorvexFormsData>\r\n");
}

TEST(FormsDataXmlTest, EditableFollowsTheFirstForm) {
  // With no form to ask, the set counts as editable.
  CFormsData empty;
  EXPECT_EQ(empty.GetXMLText(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<MorvexFormsData xmlns=\"http://www.morvexworks.co.uk/formfillerfile\" Version=\"3\">"
            "<Editable>1</Editable><Comment/></MorvexFormsData>\r\n");

  // The file has one Editable element for the whole set, and loading passes it on to each form.
  CFormsData data;
  data.LoadXMLText(
      Wrapped("<Editable>0</Editable><Form Name=\"a.qvf\" TabName=\"A\"/>"
              "<Form Name=\"b.qvf\" TabName=\"B\"/>"));
  ASSERT_EQ(data.forms.size(), 2u);
  EXPECT_TRUE(data.forms[0]->readOnly);
  EXPECT_TRUE(data.forms[1]->readOnly);
  EXPECT_NE(data.GetXMLText().find("<Editable>0</Editable>"), std::string::npos);

  // The second form is still read-only, so the 1 written now can come only from the first.
  data.forms[0]->readOnly = false;
  EXPECT_NE(data.GetXMLText().find("<Editable>1</Editable>"), std::string::npos);
}

TEST(FormsDataXmlTest, ReadsHandWrittenFiles) {
  struct Case {
    const char* what;
    std::string body;
    std::string code;
    std::string templateName;
    Fields fields;
  };
  // An escaped line break comes back as CR LF, but a literal one reaches the field as LF, because
  // XML readers normalise line ends. An absent Instance and an Instance of 0 give the same key. If
  // either the tab name is exactly "SA104" or the template exactly "SA104.qvf", both code and
  // template are replaced: "Mine" with SA104.qvf becomes SA104F with SA104F.qvf.
  const Case kCases[] = {
      {"an escaped and a literal line break",
       "<Form Name=\"SA100.qvf\" TabName=\"SA100\"><Field ID=\"5\">a#xD#xAb</Field><Field "
       "ID=\"6\">c\r\nd</Field></Form>",
       "SA100",
       "SA100.qvf",
       {{{5, 0}, "a\r\nb"}, {{6, 0}, "c\nd"}}},
      {"instances absent, 0 and 3",
       "<Form Name=\"x.qvf\" TabName=\"X\"><Field ID=\"1\">a</Field><Field ID=\"2\" "
       "Instance=\"0\">b</Field>"
       "<Field ID=\"2\" Instance=\"3\">c</Field><Field ID=\"4\"/></Form>",
       "X",
       "x.qvf",
       {{{1, 0}, "a"}, {{2, 0}, "b"}, {{2, 3}, "c"}, {{4, 0}, ""}}},
      {"a value of blanks and entities",
       "<Form Name=\"x.qvf\" TabName=\"X\"><Field ID=\"1\">  </Field>"
       "<Field ID=\"2\">&lt;&amp;&gt;</Field></Form>",
       "X",
       "x.qvf",
       {{{1, 0}, "  "}, {{2, 0}, "<&>"}}},
      {"tab name SA104", "<Form Name=\"old.qvf\" TabName=\"SA104\"/>", "SA104F", "SA104F.qvf", {}},
      {"template SA104.qvf",
       "<Form Name=\"SA104.qvf\" TabName=\"Mine\"/>",
       "SA104F",
       "SA104F.qvf",
       {}},
      {"SA104 in other letter case stays",
       "<Form Name=\"sa104.qvf\" TabName=\"sa104\"/>",
       "sa104",
       "sa104.qvf",
       {}},
      {"a form nested deeper",
       "<Set><Form Name=\"n.qvf\" TabName=\"N\"><Field ID=\"9\">z</Field></Form></Set>",
       "N",
       "n.qvf",
       {{{9, 0}, "z"}}},
  };
  for (const Case& c : kCases) {
    CFormsData data;
    data.LoadXMLText(Wrapped(c.body));
    // Stops here on a wrong count, since the lines below index the first form.
    ASSERT_EQ(data.forms.size(), 1u) << c.what;
    EXPECT_EQ(data.forms[0]->formCode, c.code) << c.what;
    EXPECT_EQ(data.forms[0]->templateName, c.templateName) << c.what;
    EXPECT_FALSE(data.forms[0]->readOnly) << c.what;
    EXPECT_EQ(data.forms[0]->fields, c.fields) << c.what;
  }
}

TEST(FormsDataXmlTest, ReadsTheCommentAndAttachments) {
  CFormsData data;
  // The escapes are not undone everywhere: #xD#xA becomes a line break in the comment but stays as
  // written in attachment "b", which has no Content-type and no CDATA section.
  data.LoadXMLText(
      Wrapped("<Comment>one#xD#xAtwo</Comment>"
              "<Attachment Content-type=\"text\" Name=\"a\"><![CDATA[p#x5D#x5D#x3dq]]></Attachment>"
              "<Attachment Name=\"b\">plain#xD#xA</Attachment>"));
  EXPECT_EQ(data.comment, "one\r\ntwo");
  const std::map<std::string, std::string> expected = {{"a", "p]]>q"}, {"b", "plain#xD#xA"}};
  EXPECT_EQ(data.attachments, expected);
}

TEST(FormsDataXmlTest, RefusesWhatIsNotAFormsDataFile) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Versions are read as unsigned, so "-1" is reported as 4294967295. The instance 4294967296 is 2
  // to the power 32, the first number too large for 32 bits. The unclosed root is 17 characters
  // long, hence column 18, just past its end.
  const Case kCases[] = {
      {"<Other Version=\"3\"/>", "XML Error:- documentElement is not <MorvexFormsData> (Other)\n"},
      {Wrapped("", " Version=\"4\""), "XML Error:- Bad Version Number 4"},
      {Wrapped("", " Version=\"-1\""), "XML Error:- Bad Version Number 4294967295"},
      {Wrapped("<Form Name=\"a\" TabName=\"A\"><Field ID=\"x\"/></Form>"),
       "XML Error:- Failed to read XML element:\nA Field's ID is not a 32-bit number: 'x'"},
      {Wrapped("<Form Name=\"a\" TabName=\"A\"><Field/></Form>"),
       "XML Error:- Failed to read XML element:\nA Field has no ID."},
      {Wrapped("<Form Name=\"a\" TabName=\"A\"><Field ID=\"1\" Instance=\"4294967296\"/></Form>"),
       "XML Error:- Failed to read XML element:\nA Field's Instance is not a 32-bit number: '4294967296'"},
      {"<MorvexFormsData>",
       "XML Error:- Failed to load :\nUnexpected end of input\nLine 1 Column 18\n"},
  };
  for (const Case& c : kCases) EXPECT_EQ(LoadTextFailure(c.text), c.message) << c.text;
}

std::string Repeated(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

TEST(FormsDataXmlTest, RefusesElementsNestedDeeperThanEightLevels) {
  const std::string form = "<Form Name=\"n.qvf\" TabName=\"N\"><Field ID=\"9\">z</Field></Form>";
  // The root, five wrappers, the form and its field: as deep as a file may go.
  CFormsData deepest;
  // Counted from the root as level 1, the wrappers take levels 2 to 6, the form 7 and the field 8.
  deepest.LoadXMLText(Wrapped(Repeated("<Set>", 5) + form + Repeated("</Set>", 5)));
  ASSERT_EQ(deepest.forms.size(), 1u);
  EXPECT_EQ(deepest.forms[0]->fields, (Fields{{{9, 0}, "z"}}));

  struct Case {
    const char* what;
    std::string text;
    const char* first;
  };
  // Each text first breaks the limit at level 9, and the message names the element found there. A
  // sixth wrapper pushes the field to 9. With the form at level 2, seven nested fields reach from
  // 3 to 9. Forms nested directly under the root start at 2, so the eighth is the first too deep.
  // The texts with 100,000 levels must end in the same message and not exhaust the stack.
  const Case kCases[] = {
      {"one wrapper more", Wrapped(Repeated("<Set>", 6) + form + Repeated("</Set>", 6)), "Field"},
      {"a field within a field at level 9",
       Wrapped("<Form Name=\"n.qvf\" TabName=\"N\">" + Repeated("<Field ID=\"1\">x", 7) +
               Repeated("</Field>", 7) + "</Form>"),
       "Field"},
      {"100,000 nested fields",
       Wrapped("<Form Name=\"n.qvf\" TabName=\"N\">" + Repeated("<Field ID=\"1\">x", 100000) +
               Repeated("</Field>", 100000) + "</Form>"),
       "Field"},
      {"100,000 nested forms",
       Wrapped(Repeated("<Form Name=\"n.qvf\" TabName=\"N\">", 100000) +
               Repeated("</Form>", 100000)),
       "Form"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(LoadTextFailure(c.text),
              std::string("XML Error:- Unable to open file\nIts elements nest more than 8 levels "
                          "deep, first at <") +
                  c.first + ">\n")
        << c.what;
  }
}

// The file's own message stays; where and why the text stops being XML follow it.
TEST(FormsDataXmlTest, AFileCutShortOrMalformedSaysWhere) {
  TempFolder folder;
  const std::string lines = "<?xml version=\"1.0\"?>\r\n<MorvexFormsData Version=\"3\">\r\n";
  struct Case {
    std::string bytes;
    std::string where;
  };
  // The cut line has 46 characters, so the end is met at column 47. In the second file "<Form>"
  // fills columns 1 to 6 and "</" 7 and 8, so column 9 is where the wrong name starts.
  const Case kCases[] = {
      {lines + "<Form Name=\"a.qvf\" TabName=\"A\"><Field ID=\"1\">5",
       "Unexpected end of input at line 3, column 47"},
      {lines + "<Form></Field></MorvexFormsData>", "Start-end tags mismatch at line 3, column 9"},
  };
  for (const Case& c : kCases) {
    const std::string path = folder.Write("set.qvx", c.bytes);
    try {
      CFormsData().LoadXMLFile(path);
      ADD_FAILURE() << "loaded: " << c.bytes;
    } catch (const CFormFillerFileException& e) {
      EXPECT_EQ(std::string(e.what()),
                "XML Error:- Unable to open file\nThe file is cut short or malformed: " + c.where +
                    "\n");
    }
  }
}

TEST(FormsDataXmlTest, FilesRoundTripInUtf8) {
  TempFolder folder;
  CFormsData data;
  // In memory the pound sign is the single byte A3. The literal is split after it because a hex
  // escape takes in all hex digits that follow, and "\xA35" would be read as one character.
  data.forms.push_back(Record("SA100", "SA100.qvf",
                              {{{1, 0},
                                "\xA3"
                                "5 & more\r\nnext"}}));
  data.comment = "\xA3";
  // Attachments keep no CR: an XML reader turns CR LF into LF.
  data.SetAttachment("a&b", "\xA3 ]]> \n");

  const std::string saved = folder / "set.qvx";
  data.SaveXMLFile(saved);
  // The .qvx name makes the archive store XML, which must equal byte for byte what SaveXMLFile put
  // on disk.
  CArchive archive(folder / "stored.qvx");
  data.Serialize(archive);
  EXPECT_EQ(archive.Stored(), ReadBytes(saved));
  // In the file the pound sign is C2 A3, its UTF-8 form, so the single byte held in memory was
  // converted.
  EXPECT_NE(archive.Stored().find("\xC2\xA3"
                                  "5 &amp; more#xD#xAnext"),
            std::string::npos);

  CFormsData fromFile;
  fromFile.LoadXMLFile(saved);
  CFormsData fromArchive;
  // Named .qvd although it holds XML: loading through an archive has to recognise the format from
  // the content.
  CArchive loading(folder / "set.qvd", archive.Stored());
  fromArchive.Serialize(loading);
  for (const CFormsData* read : {&fromFile, &fromArchive}) {
    ASSERT_EQ(read->forms.size(), 1u);
    EXPECT_EQ(read->forms[0]->fields, data.forms[0]->fields);
    EXPECT_EQ(read->comment, data.comment);
    EXPECT_EQ(read->attachments, data.attachments);
  }
}

TEST(FormsDataXmlTest, ReadsSingleByteFilesThatNameNoEncoding) {
  TempFolder folder;
  // A lone A3 byte cannot begin a UTF-8 character, so this body is readable only as single-byte
  // text.
  const std::string body = Wrapped(
      "<Form Name=\"a.qvf\" TabName=\"A\"><Field ID=\"1\">\xA3"
      "5</Field></Form>");
  struct Case {
    std::string bytes;
    bool reads;
  };
  // Without a stated encoding, with or without a declaration, the file is read as single-byte
  // text. One that declares UTF-8 is held to it and refused.
  const Case kCases[] = {
      {body, true},
      {"<?xml version=\"1.0\"?>\r\n" + body, true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body, false},
  };
  for (const Case& c : kCases) {
    const std::string path = folder.Write("old.qvx", c.bytes);
    CFormsData data;
    if (c.reads) {
      data.LoadXMLFile(path);
      ASSERT_EQ(data.forms.size(), 1u) << c.bytes;
      EXPECT_EQ(data.forms[0]->GetFieldValue(1, 0),
                "\xA3"
                "5");
    } else {
      try {
        data.LoadXMLFile(path);
        ADD_FAILURE() << "bytes that are not what the file declares loaded";
      } catch (const CFormFillerFileException& e) {
        EXPECT_STREQ(e.what(),
                     "XML Error:- Unable to open file\nThe file is cut short or malformed: Not a "
                     "UTF-8 character at line 2, column 75\n");
      }
    }
  }
}

TEST(FormsDataXmlTest, FilesThatCannotBeReadOrWrittenSaySo) {
  TempFolder folder;
  // The folder in this path does not exist, so opening the file fails for reading and for writing
  // alike; saving does not create the folder.
  const std::string missing = folder / "no folder/set.qvx";
  // Runs one step and gives the message of its failure, or a text that matches none of the
  // expectations below.
  const auto failure = [](const std::function<void()>& step) -> std::string {
    try {
      step();
    } catch (const CFormFillerFileException& e) {
      return e.what();
    }
    return "no failure";
  };
  // Only the first line of the message is compared here, not the reason that follows it.
  EXPECT_TRUE(failure([&] {
                CFormsData().LoadXMLFile(missing);
              }).starts_with("XML Error:- Failed to read XML file:\n"));
  EXPECT_TRUE(failure([&] {
                CFormsData().SaveXMLFile(missing);
              }).starts_with("XML Error:- Failed to save XML file:\n"));
  // Sparse, so that refusing it by its size is all the test can afford.
  const std::string huge = folder.Write("huge.qvx", "<?xml");
  // Extends the file to one byte over the limit. It still starts like XML, so its size is what
  // gets it refused.
  std::filesystem::resize_file(huge, CFormsData::kMaxFileBytes + 1);
  EXPECT_EQ(failure([&] { CFormsData().LoadXMLFile(huge); }),
            "XML Error:- Failed to read XML file:\nCannot read the file " + huge + ": File too large");
}

}  // namespace
