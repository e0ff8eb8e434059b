/*
 * Loads XML from text or a file with XMLReader, walks the nodes through XMLNodeCollection and
 * XMLNode, and checks what each gives back. Malformed input is reported as false, while using an
 * empty object raises a ComError whose code the tests compare. The tests also cover how copies
 * share the document and the list position, and how InitialiseCOM balances COM's start count.
 */
#include "platform/com/runtime.h"
#include "util/tests/temp_folder.h"
#include "util/xml_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each child of the document element as "name=text", or "name[attribute]=value".
std::vector<std::string> Children(XMLNodeCollection list, const char* attribute) {
  std::vector<std::string> seen;
  for (long i = 0; i < list.GetCount(); ++i) {
    XMLNode node;
    // Each call moves the list on by one, so the loop needs GetCount only to know when to stop.
    list.GetNext(node);
    std::string name;
    std::string text;
    node.GetName(name);
    if (attribute != nullptr) {
      node.GetAttribute(attribute, text);
      name = name + "[" + attribute + "]";
    } else {
      node.GetText(text);
    }
    seen.push_back(name + "=" + text);
  }
  return seen;
}

// Returns S_OK when nothing is raised, so a missing error shows up as a mismatch of codes;
// exceptions of other types pass through.
HRESULT ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ComError& error) {
    return error.Error();
  }
  return S_OK;
}

}  // namespace

TEST(XMLReader, ReadsTheChildrenOfTheDocumentElement) {
  using Seen = std::vector<std::string>;
  struct Case {
    const char* xml;
    bool loads;
    const char* attribute;
    Seen children;
  };
  // Text of nested elements is run together, so x and y give "12", and the blanks between elements
  // do not count as children. A missing attribute reads as empty. The \xA3 literal is split
  // because "\xA35" would be read as one longer escape.
  const Case kCases[] = {
      {"<r><a>1</a><b>two</b></r>", true, nullptr, {"a=1", "b=two"}},
      {"<r><a>1</b></r>", false, nullptr, {}},
      {"", false, nullptr, {}},
      {"<r/>", true, nullptr, {}},
      {"<r>\n  <a><x>1</x><y>2</y></a>\n  <b/>\n</r>", true, nullptr, {"a=12", "b="}},
      {"<r><a id=\"7\"/><b/></r>", true, "id", {"a[id]=7", "b[id]="}},
      {"<?xml version=\"1.0\"?><r><p>\xA3" "5</p></r>", true, nullptr, {"p=\xA3" "5"}},
  };
  for (const Case& c : kCases) {
    XMLReader reader;
    EXPECT_EQ(reader.SetXML(c.xml), c.loads) << c.xml;
    // A reader that loaded nothing cannot supply a list: building one raises E_POINTER.
    if (!c.loads) continue;
    EXPECT_EQ(Children(XMLNodeCollection(reader), c.attribute), c.children) << c.xml;
  }
}

TEST(XMLReader, OpensAFile) {
  TempFolder folder;
  const std::string path = folder.Write("a.xml", "<r><a>\xC2\xA3</a></r>");
  XMLReader reader;
  EXPECT_FALSE(reader.OpenFile((folder / "missing.xml").c_str()));
  ASSERT_TRUE(reader.OpenFile(path.c_str()));
  EXPECT_EQ(Children(XMLNodeCollection(reader), nullptr),
            std::vector<std::string>{"a=\xA3"}) << "UTF-8 in the file, the code page outside";
}

TEST(XMLReader, EmptyNodesAndMissingElementsRaise) {
  XMLReader reader;
  EXPECT_EQ(ErrorOf([&] { XMLNodeCollection list(reader); }), E_POINTER) << "nothing loaded";

  ASSERT_TRUE(reader.SetXML("<r><a>1</a>text</r>"));
  XMLNodeCollection list(reader);
  XMLNode node;
  list.GetNext(node);
  // The second child is the bare text after the element. It has a name, "#text", but asking it for
  // an attribute raises E_FAIL.
  list.GetNext(node);
  std::string value;
  EXPECT_EQ(ErrorOf([&] { node.GetAttribute("id", value); }), E_FAIL) << "a text node";
  node.GetName(value);
  EXPECT_EQ(value, "#text");

  // Moving past the end does not raise; it leaves the node empty, and the error comes when the
  // node is used.
  list.GetNext(node);
  EXPECT_EQ(ErrorOf([&] { node.GetName(value); }), E_POINTER) << "past the end";
  EXPECT_EQ(ErrorOf([&] { node.GetText(value); }), E_POINTER);
  EXPECT_EQ(ErrorOf([&] { XMLNodeCollection children(node); }), E_POINTER);
  list.GetNext(node);
  EXPECT_EQ(ErrorOf([&] { node.GetName(value); }), E_POINTER) << "still past the end";
}

TEST(XMLReader, CopiesOutliveTheirOriginals) {
  // Declared outside the block, so the reader, its copy, the list and the other nodes are all gone
  // when its children are read.
  XMLNode kept;
  {
    XMLReader reader;
    ASSERT_TRUE(reader.SetXML("<r><a><b>deep</b><c/></a></r>"));
    XMLReader copy = reader;
    XMLNodeCollection list(copy);
    XMLNode first;
    list.GetNext(first);
    XMLNode second = first;
    kept = second;
  }
  XMLNodeCollection children(kept);
  EXPECT_EQ(children.GetCount(), 2);
  XMLNodeCollection sameList = children;
  XMLNode node;
  // This step takes b, so the copy's first step already yields c.
  children.GetNext(node);
  sameList.GetNext(node);
  std::string name;
  node.GetName(name);
  EXPECT_EQ(name, "c") << "copies of a list share its position";
}

TEST(InitialiseCOM, StartsComForItsScope) {
  {
    InitialiseCOM com;
    // S_FALSE still counts as a start and needs its own CoUninitialize.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "already started on this thread";
    CoUninitialize();
  }
  // S_OK means that the count was back at zero, which holds only if nothing else has started COM
  // on this thread.
  EXPECT_EQ(CoInitialize(nullptr), S_OK) << "stopped again";
  CoUninitialize();
}
