/*
 * Exercises the XML document and node classes from building and parsing through XPath selection to
 * saving. Texts are passed in and out as Windows-1252 while files hold UTF-8, so many expectations
 * compare the two forms of one character. Tests that touch the disk work in a temporary folder
 * that removes itself. Two scoped helpers make file writes or pugixml allocations fail, and both
 * change state of the whole process, so they must end before the results are inspected.
 */
#include "platform/xml/xml_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A fresh folder for one test, deleted with its contents at the end of the scope. Copying is off
// because two owners would both delete it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lomux-xml-XXXXXX").string();
    // mkdtemp replaces the X characters in the pattern's own buffer and returns a pointer to it,
    // so the name has to be copied into the member.
    folder_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which matters inside a
    // destructor.
    std::filesystem::remove_all(folder_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  // The order of directory entries is unspecified, so an exact comparison of the result only works
  // for a single file.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::string folder_;
};

// Opened in binary mode so that line ends are compared byte for byte. A file that cannot be opened
// reads as empty.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete for the next step.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Makes writes past `bytes` fail, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the code under test can handle.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
  }

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = nullptr;
};

// pugixml's own allocations fail while the holder lives, as once memory has run out;
// everything else allocates as before.
class PugixmlMemoryRunsOut {
 public:
  // The original functions are already stored at this point, since member initializers run before
  // the constructor body. Freeing keeps its real function, because memory obtained earlier may
  // still be released.
  PugixmlMemoryRunsOut() { pugi::set_memory_management_functions(Refuse, free_); }
  ~PugixmlMemoryRunsOut() { pugi::set_memory_management_functions(allocate_, free_); }
  PugixmlMemoryRunsOut(const PugixmlMemoryRunsOut&) = delete;
  PugixmlMemoryRunsOut& operator=(const PugixmlMemoryRunsOut&) = delete;

 private:
  static void* Refuse(std::size_t) { return nullptr; }
  pugi::allocation_function allocate_ = pugi::get_memory_allocation_function();
  pugi::deallocation_function free_ = pugi::get_memory_deallocation_function();
};

std::vector<std::string> TextsOf(const std::vector<XmlNode>& nodes) {
  std::vector<std::string> texts;
  for (const XmlNode& node : nodes) texts.push_back(node.Text());
  return texts;
}

TEST(XmlDocument, SavesUtf8AndReadsBackWindows1252) {
  TempFolder folder;
  const std::string path = folder.Path("price.xml");
  XmlDocument built;
  XmlNode price = built.DocumentNode().AppendChild(built.CreateElement("Price"));
  // 0xA3 is the pound sign in Windows-1252; the saved file must hold it as the UTF-8 pair C2 A3.
  price.SetAttribute("currency", "\xA3");
  // The literal is split because a hex escape takes in each hex digit that follows, and "\xA35"
  // would be one escape.
  price.SetText("\xA3" "5");
  built.Save(path);
  EXPECT_EQ(ReadFile(path), "<Price currency=\"\xC2\xA3\">\xC2\xA3" "5</Price>\r\n");

  XmlDocument loaded;
  ASSERT_TRUE(loaded.Load(path)) << loaded.ParseError().reason;
  EXPECT_EQ(loaded.DocumentElement().Text(), "\xA3" "5");
  EXPECT_EQ(loaded.DocumentElement().GetAttribute("currency"), "\xA3");
  EXPECT_EQ(loaded.Xml(), built.Xml());
}

// A reader turns a raw CR into LF; only exact line ends bring a CR of a text back.
TEST(XmlDocument, ExactLineEndsKeepCarriageReturnsOfTexts) {
  TempFolder folder;
  const std::string path = folder.Path("note.xml");
  // The Windows form ends the file with CR LF and writes a CR of the text raw, so a reader turns
  // both CR LF and the lone CR into LF. The exact form writes a CR as &#13;, which survives
  // reading, and ends the file with a bare LF.
  const struct {
    XmlLineEnds lineEnds;
    const char* file;
    const char* readBack;
  } kCases[] = {
      {XmlLineEnds::Windows, "<Note>a\r\nb\rc</Note>\r\n", "a\nb\nc"},
      {XmlLineEnds::Exact, "<Note>a&#13;\nb&#13;c</Note>\n", "a\r\nb\rc"},
  };
  for (const auto& c : kCases) {
    XmlDocument built;
    built.DocumentNode().AppendChild(built.CreateElement("Note")).SetText("a\r\nb\rc");
    built.Save(path, c.lineEnds);
    EXPECT_EQ(ReadFile(path), c.file);
    XmlDocument loaded;
    ASSERT_TRUE(loaded.Load(path)) << loaded.ParseError().reason;
    EXPECT_EQ(loaded.DocumentElement().Text(), c.readBack) << c.file;
  }
}

TEST(XmlDocument, KeepsCharactersThatWindows1252Lacks) {
  TempFolder folder;
  const std::string path = folder.Path("name.xml");
  const std::string kCyrillic = "<Name>\xD0\x96</Name>\r\n";
  WriteFile(path, "\xEF\xBB\xBF" + kCyrillic);  // with a byte-order mark
  XmlDocument doc;
  ASSERT_TRUE(doc.Load(path)) << doc.ParseError().reason;
  // The replacement mark appears only in the text handed out; the save below still writes the
  // original two bytes.
  EXPECT_EQ(doc.DocumentElement().Text(), "?");
  doc.Save(path);
  // The byte-order mark is accepted on loading but not written back.
  EXPECT_EQ(ReadFile(path), kCyrillic);
}

TEST(XmlDocument, ReportsWhyInputIsNotADocument) {
  struct Case {
    const char* name;
    const char* bytes;  // null: no file at all
    const char* reason;
    long line;
    long column;
  };
  // Lines and columns count from 1, and 0 means there was no input to point at. In the truncated
  // case the second line has 7 characters, so the end is reported at column 8. For the mismatched
  // tags column 6 is the name inside the end tag.
  const Case kCases[] = {
      {"missing file", nullptr, "Cannot read", 0, 0},
      {"empty", "", "No document element", 1, 1},
      {"truncated", "<a>\n  <b>te", "Unexpected end of input", 2, 8},
      {"Windows-1252 byte", "<a>\n  \xA3" "5</a>", "Not a UTF-8 character", 2, 3},
      {"mismatched tags", "<a></b>", "Start-end tags mismatch", 1, 6},
      {"two elements", "<a/><b/>", "More than one top-level element", 1, 5},
      {"text outside", "<a/>x", "Text outside the document element", 1, 5},
      {"late declaration", "<a/><?xml version=\"1.0\"?>", "XML declaration not at the start", 1, 5},
  };
  TempFolder folder;
  for (const Case& c : kCases) {
    const std::string path = folder.Path(c.name);
    if (c.bytes != nullptr) WriteFile(path, c.bytes);
    XmlDocument doc;
    // Gives the document content first, so that the null element at the end of the loop shows that
    // a failed load also discards what was there before.
    ASSERT_TRUE(doc.LoadXml("<old/>"));
    EXPECT_FALSE(doc.Load(path)) << c.name;
    EXPECT_THAT(doc.ParseError().reason, HasSubstr(c.reason)) << c.name;
    EXPECT_EQ(doc.ParseError().line, c.line) << c.name;
    EXPECT_EQ(doc.ParseError().column, c.column) << c.name;
    EXPECT_TRUE(doc.DocumentElement().IsNull()) << c.name;
  }
}

TEST(XmlDocument, BuildsTheExactText) {
  XmlDocument doc;
  XmlNode top = doc.DocumentNode();
  top.AppendChild(doc.CreateProcessingInstruction("xml", "version=\"1.0\""));
  XmlNode root = top.AppendChild(doc.CreateElement("MorvexFormsData"));
  root.SetAttribute("xmlns", "http://example.com/formfillerfile");
  root.SetAttribute("Version", "3");
  XmlNode form = root.AppendChild(doc.CreateElement("Form"));
  // Covers the characters an attribute value must escape, the ampersand and the double quote; the
  // text node further down covers angle brackets.
  form.SetAttribute("Name", "A&B \"1\"");
  XmlNode field = form.AppendChild(doc.CreateElement("Field"));
  field.SetAttribute("ID", "10");
  field.AppendChild(doc.CreateTextNode("<1 & 2>"));
  form.AppendChild(doc.CreateElement("Empty"));
  // A CDATA section keeps its "<" unescaped in the expected output.
  root.AppendChild(doc.CreateElement("Attachment"))
      .AppendChild(doc.CreateCdataSection("a < b"));

  const std::string kForm =
      "<Form Name=\"A&amp;B &quot;1&quot;\"><Field ID=\"10\">&lt;1 &amp; 2&gt;</Field>"
      "<Empty/></Form>";
  EXPECT_EQ(form.Xml(), kForm);
  EXPECT_EQ(doc.Xml(),
            "<?xml version=\"1.0\"?>\r\n"
            "<MorvexFormsData xmlns=\"http://example.com/formfillerfile\" Version=\"3\">" +
                kForm + "<Attachment><![CDATA[a < b]]></Attachment></MorvexFormsData>\r\n");

  XmlDocument again;
  ASSERT_TRUE(again.LoadXml(doc.Xml())) << again.ParseError().reason;
  // Reading the text and writing it again must change nothing, including the declaration and the
  // namespace attribute.
  EXPECT_EQ(again.Xml(), doc.Xml());
}

TEST(XmlNode, NewChildrenAreAppendedInPlace) {
  XmlDocument doc;
  XmlNode root = doc.DocumentNode().AppendNewElement("Root");
  root.AppendNewText("a & \xA3");
  XmlNode empty = root.AppendNewElement("Empty");
  // An empty text still becomes a child node, which is why the output has a start and an end tag
  // and not the short form.
  empty.AppendNewText("");
  EXPECT_EQ(empty.Parent(), root);
  // Xml() returns Windows-1252 like the other texts, so the pound sign is the single byte A3 here
  // and not the pair found in a saved file.
  EXPECT_EQ(doc.Xml(), "<Root>a &amp; \xA3<Empty></Empty></Root>\r\n");
}

// Two default namespaces, one on the outer element and another on IRenvelope, so that the queries
// have to match names in either one without a prefix.
constexpr const char* kMessage =
    R"(<GovTalkMessage xmlns="http://www.govtalk.gov.uk/CM/envelope">)"
    R"(<Header><MessageDetails><Class>HMRC-SA</Class></MessageDetails></Header>)"
    R"(<GovTalkDetails><ChannelRouting><Channel><Version>1</Version></Channel><ID>0</ID>)"
    R"(</ChannelRouting></GovTalkDetails>)"
    R"(<Body><IRenvelope xmlns="http://www.govtalk.gov.uk/taxation/SA"><IRheader>)"
    R"(<IRmark Type="generic">0</IRmark></IRheader></IRenvelope></Body></GovTalkMessage>)";

TEST(XmlNode, SelectsByNameInsideADefaultNamespace) {
  struct Case {
    const char* xpath;
    std::vector<std::string> texts;
  };
  // Results come in document order, not in the order of the expression: the union names Version
  // first, yet Class stands earlier in the message and is returned first.
  const Case kCases[] = {
      {"//ID", {"0"}},
      {"/GovTalkMessage/Header/MessageDetails/Class", {"HMRC-SA"}},
      {"//IRmark[@Type='generic']", {"0"}},
      {"//*[local-name()='Channel']/Version", {"1"}},
      {"//Version | //Class", {"HMRC-SA", "1"}},
      {"//Missing", {}},
  };
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml(kMessage)) << doc.ParseError().reason;
  for (const Case& c : kCases) {
    EXPECT_EQ(TextsOf(doc.SelectNodes(c.xpath)), c.texts) << c.xpath;
  }

  XmlNode body = doc.DocumentElement().SelectSingleNode("Body");
  // The first child of IRmark is its text node "0", so SetText here replaces the value of that
  // node and the element's text follows.
  body.SelectSingleNode("IRenvelope/IRheader/IRmark").FirstChild().SetText("374379049200");
  EXPECT_EQ(doc.SelectSingleNode("//IRmark").Text(), "374379049200");
  // A relative path starts at the node it is called on; Header is a sibling of Body, not a child.
  EXPECT_TRUE(body.SelectSingleNode("Header").IsNull());
}

TEST(XmlNode, InvalidXPathIsAnError) {
  // In turn: a syntax error, a result that is a number, a result that is an attribute and not a
  // node, and an unbound variable.
  const char* const kExpressions[] = {"//[", "count(//ID)", "//IRmark/@Type", "$undefined"};
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml(kMessage));
  for (const char* xpath : kExpressions) {
    EXPECT_THROW(doc.SelectNodes(xpath), XmlError) << xpath;
  }
}

TEST(XmlNode, RemovedNodeStaysUsableOutsideTheTree) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<Body><A>1</A><B><C/></B></Body>"));
  XmlNode body = doc.DocumentElement();
  // The returned handle stays the way to reach the subtree, which keeps its children while outside
  // the document.
  XmlNode removed = body.RemoveChild(body.SelectSingleNode("B"));

  EXPECT_EQ(doc.Xml(), "<Body><A>1</A></Body>\r\n");
  EXPECT_TRUE(removed.Parent().IsNull());
  EXPECT_EQ(removed.Xml(), "<B><C/></B>");
  EXPECT_TRUE(doc.SelectNodes("//C").empty());
  // A relative query still works from the removed node, although the document's own search no
  // longer finds C.
  EXPECT_EQ(removed.SelectNodes("C").size(), 1u);

  body.InsertBefore(removed, body.FirstChild());
  EXPECT_EQ(doc.Xml(), "<Body><B><C/></B><A>1</A></Body>\r\n");
  EXPECT_EQ(removed.Parent(), body);
}

TEST(XmlNode, HandlesFollowTheirDocument) {
  XmlNode survivor;
  {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<a>kept</a>"));
    // The handle outlives the local document object, and the tree has to stay alive with it.
    survivor = doc.DocumentElement();
  }
  EXPECT_EQ(survivor.Text(), "kept");

  // OwnerDocument gives access to the same tree, not a copy, so loading through it replaces what
  // the handle points into. The handle must then throw and not read the old content.
  XmlDocument doc = survivor.OwnerDocument();
  ASSERT_TRUE(doc.LoadXml("<b/>"));
  EXPECT_THROW(survivor.Text(), XmlError);
  EXPECT_THROW(survivor.HasText(), XmlError);
  EXPECT_THROW(XmlNode().Text(), XmlError);
  EXPECT_THROW(XmlNode().HasText(), XmlError);
}

TEST(XmlNode, RefusesWhatWouldNotReadBack) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<a><b>text</b></a>"));
  XmlDocument other;
  XmlNode a = doc.DocumentElement();
  XmlNode b = a.FirstChild();
  XmlNode text = b.FirstChild();
  // The misuses run one after another on the same document, so none may leave a trace: the
  // comparison at the end expects the text as it was loaded.
  const std::pair<const char*, std::function<void()>> kMisuses[] = {
      {"second element", [&] { doc.DocumentNode().AppendChild(doc.CreateElement("c")); }},
      {"text beside the element", [&] { doc.DocumentNode().AppendChild(doc.CreateTextNode("t")); }},
      {"inside itself", [&] { b.AppendChild(a); }},
      {"from another document", [&] { a.AppendChild(other.CreateElement("c")); }},
      {"child of text", [&] { text.AppendChild(doc.CreateElement("c")); }},
      {"name with a blank", [&] { doc.CreateElement("a b"); }},
      {"name with a digit first", [&] { a.SetAttribute("1x", "v"); }},
      {"CDATA end in CDATA", [&] { doc.CreateCdataSection("x]]>y"); }},
      {"not a child", [&] { b.RemoveChild(a); }},
      {"reference not a child", [&] { a.InsertBefore(doc.CreateElement("c"), text); }},
      {"attribute of text", [&] { text.SetAttribute("x", "1"); }},
      {"new element named with a blank", [&] { a.AppendNewElement("a b"); }},
      {"new element under text", [&] { text.AppendNewElement("c"); }},
      {"new second element", [&] { doc.DocumentNode().AppendNewElement("c"); }},
      {"new text holding NUL", [&] { a.AppendNewText(std::string_view("x\0y", 3)); }},
  };
  for (const auto& [name, misuse] : kMisuses) {
    EXPECT_THROW(misuse(), XmlError) << name;
  }
  EXPECT_EQ(doc.Xml(), "<a><b>text</b></a>\r\n");
}

TEST(XmlNode, HasChildNodesWhenFirstChildIsANode) {
  XmlDocument doc;
  // Created through the document but not yet placed in it.
  XmlNode a = doc.CreateElement("a");
  EXPECT_FALSE(doc.DocumentNode().HasChildNodes());  // a created node is not in the tree
  doc.DocumentNode().AppendChild(a);
  EXPECT_TRUE(doc.DocumentNode().HasChildNodes());
  EXPECT_FALSE(a.HasChildNodes());
  a.AppendChild(doc.CreateTextNode("t"));
  EXPECT_TRUE(a.HasChildNodes());
  EXPECT_FALSE(a.FirstChild().HasChildNodes());
}

TEST(XmlNode, TextJoinsDescendantsAndSetTextReplacesChildren) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<a>1<b>2<![CDATA[3]]></b><!--not text-->4</a>"));
  XmlNode a = doc.DocumentElement();
  XmlNode b = a.SelectSingleNode("b");
  // Element text and CDATA count in document order, "1", "2", "3" and "4", while the comment is
  // skipped.
  EXPECT_EQ(a.Text(), "1234");
  EXPECT_TRUE(a.HasText());

  a.SetText("new");
  EXPECT_EQ(a.Xml(), "<a>new</a>");
  // Replacing the children detaches the old ones; a handle to such a child stays usable and just
  // has no parent.
  EXPECT_TRUE(b.Parent().IsNull());
  a.SetText("");
  // Setting an empty text leaves no child at all, unlike AppendNewText, which adds an empty text
  // node.
  EXPECT_TRUE(a.ChildNodes().empty());
}

TEST(XmlNode, HasTextWhenTextIsNotEmpty) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<a><b><c/><!--not text--></b><d>x</d><e><![CDATA[y]]></e></a>"));
  // A comment asked directly has text, but it adds none to the element around it, so b has no text
  // although its comment does.
  const struct {
    const char* xpath;
    bool hasText;
  } kCases[] = {{"/a", true}, {"//b", false}, {"//c", false}, {"//b/comment()", true},
                {"//d", true}, {"//e", true}, {"//e/node()", true}};
  for (const auto& c : kCases) {
    const XmlNode node = doc.SelectSingleNode(c.xpath);
    EXPECT_EQ(node.HasText(), c.hasText) << c.xpath;
    // Ties the quick question to the full text: the two must agree for each kind of node in the
    // table.
    EXPECT_EQ(node.HasText(), !node.Text().empty()) << c.xpath;
  }
  XmlNode empty = doc.DocumentElement().AppendNewElement("f");
  empty.AppendNewText("");
  EXPECT_FALSE(empty.HasText());
  // What was removed is no text of the tree.
  doc.DocumentElement().RemoveChild(doc.SelectSingleNode("//d"));
  doc.DocumentElement().RemoveChild(doc.SelectSingleNode("//e"));
  // What is left is b with an empty element and a comment, and f with an empty text node, none of
  // which adds a character.
  EXPECT_FALSE(doc.DocumentElement().HasText());
  EXPECT_FALSE(doc.DocumentNode().HasText());
}

TEST(XmlDocument, PreserveWhitespaceKeepsBlankText) {
  struct Case {
    bool preserve;
    std::vector<std::string> children;
  };
  // Without the setting, the blank run before b is dropped, but " x " keeps its text node because
  // it is more than white space. With it, both runs are nodes.
  const Case kCases[] = {
      {false, {"b", "#text"}},
      {true, {"#text", "b", "#text"}},
  };
  for (const Case& c : kCases) {
    XmlDocument doc;
    doc.SetPreserveWhitespace(c.preserve);
    ASSERT_TRUE(doc.LoadXml("\n<a>\n  <b/> x </a>\n"));
    std::vector<std::string> names;
    for (const XmlNode& child : doc.DocumentElement().ChildNodes()) names.push_back(child.Name());
    EXPECT_EQ(names, c.children) << c.preserve;
    // White space outside the document element does not become a node under either setting.
    EXPECT_EQ(doc.DocumentNode().ChildNodes().size(), 1u) << c.preserve;
  }
}

TEST(XmlDocument, SaveReplacesTheFileThroughARename) {
  TempFolder folder;
  const std::string path = folder.Path("doc.xml");
  WriteFile(path, "<old/>");
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<new/>"));
  doc.Save(path);
  EXPECT_EQ(ReadFile(path), "<new/>\r\n");
  // Nothing besides the target may remain, so a temporary file used for the save has to be gone.
  EXPECT_THAT(folder.Files(), ElementsAre("doc.xml"));
}

TEST(XmlDocument, FailedSaveKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder.Path("doc.xml");
  WriteFile(path, "<old/>");
  XmlDocument doc;
  // Far larger than the 4096 bytes allowed below, so the save is bound to fail partway.
  ASSERT_TRUE(doc.LoadXml("<big>" + std::string(100000, 'x') + "</big>"));
  {
    // The block ends the limit before the remaining checks, so that the next failure comes from
    // the absent folder alone.
    FileSizeLimit full(4096);
    EXPECT_THROW(doc.Save(path), XmlError);
  }
  EXPECT_THROW(doc.Save(folder.Path("missing/doc.xml")), XmlError);
  EXPECT_EQ(ReadFile(path), "<old/>");
  // A failed save must clean up its partial file as well as leave the old one untouched.
  EXPECT_THAT(folder.Files(), ElementsAre("doc.xml"));
}

// Memory running out while a node is made is std::bad_alloc, as for any allocation, not a
// null node met later or a value dropped; the document keeps only whole nodes.
TEST(XmlNode, RunningOutOfMemoryIsBadAllocAndLeavesNoHalfMadeNode) {
  struct Case {
    const char* name;
    // The number makes names differ from one call to the next, which matters for attributes:
    // setting the same name again would change the existing one and not make another.
    std::function<void(XmlDocument&, XmlNode&, int)> make;
  };
  const Case kCases[] = {
      {"a new element",
       [](XmlDocument&, XmlNode& root, int i) { root.AppendNewElement("e" + std::to_string(i)); }},
      {"a new text", [](XmlDocument&, XmlNode& root, int) { root.AppendNewText("text"); }},
      {"an attribute",
       [](XmlDocument&, XmlNode& root, int i) { root.SetAttribute("a" + std::to_string(i), "v"); }},
      {"a created element",
       [](XmlDocument& doc, XmlNode& root, int) { root.AppendChild(doc.CreateElement("c")); }},
      {"a set text",
       [](XmlDocument&, XmlNode& root, int i) {
         root.AppendNewElement("s").SetText("text " + std::to_string(i));
       }},
  };
  for (const Case& c : kCases) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<root/>"));
    XmlNode root = doc.DocumentElement();
    bool ranOut = false;
    {
      // Ends with this block, because writing the document out and parsing it again below need
      // memory.
      PugixmlMemoryRunsOut full;
      // pugixml takes memory in larger blocks, so the first calls still succeed from a block it
      // already has. The loop repeats until that is used up, and the bound ends it if the failure
      // never shows.
      for (int i = 0; i < 100000 && !ranOut; ++i) {
        try {
          c.make(doc, root, i);
        } catch (const std::bad_alloc&) {
          ranOut = true;
        }
      }
    }
    EXPECT_TRUE(ranOut) << c.name;
    XmlDocument copy;
    // A half-made node, such as an element without a name, would make the text unreadable or
    // change it on the way back.
    EXPECT_TRUE(copy.LoadXml(doc.Xml())) << c.name << ": " << doc.Xml();
    EXPECT_EQ(copy.Xml(), doc.Xml()) << c.name;
    // An attribute that got its name but not its value would still parse, so the values are
    // checked separately.
    for (const XmlAttribute& attribute : root.Attributes()) EXPECT_EQ(attribute.value, "v");
  }
}

}  // namespace
