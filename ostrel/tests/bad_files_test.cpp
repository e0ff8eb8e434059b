// What the engine refuses: files that are not in the format, with a result code and
// error information that say why, and requests it cannot answer.

#include "ostrel/tests/engine_test.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

using BadFilesTest = EngineTest;

// A one-field return whose field element is `field`.
std::string WithField(const std::string& field) {
  // The text is pasted in unescaped, so a case can also put there what is no field at all, such as
  // loose text or a box element.
  return "<qvz version=\"1\"><node id=\"1\">" + field + "</node></qvz>";
}

// The depth counts the root node, so Nested(2) is a root with one node in it. With the 102 used
// below, the innermost node lies 101 levels under the root, whose own depth is 0.
std::string Nested(int depth) {
  std::string xml = "<qvz version=\"1\">";
  for (int i = 0; i < depth; ++i) xml += "<node id=\"1\">";
  for (int i = 0; i < depth; ++i) xml += "</node>";
  return xml + "</qvz>";
}

TEST_F(BadFilesTest, RefusesFilesNotInTheFormat) {
  struct Case {
    std::string content;
    HRESULT expected;
    // A part of the error description, not the whole of it, so the engine may put the place of the
    // fault around it.
    const char* message;
  };
  // The second row gives its length, 16, because the text holds zero bytes and a plain literal
  // would end at the first. The id 4294967296 is 2 to the power 32, one more than 32 bits hold;
  // 40000 is a good i4 but over the i2 maximum of 32767. Where a row names no variant, the message
  // shows the one its type implies, such as i4 for whole.
  const Case kCases[] = {
      {"Dear taxpayer,\nplease find enclosed...", OSTREL_E_FORMAT, "not even XML"},
      {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), OSTREL_E_FORMAT, "not even XML"},
      {"<qvz version=\"1\"><node id=\"1\"><field id=\"2\" type=\"whole\">5</fie", OSTREL_E_FORMAT,
       "not even XML"},
      {"<html><body/></html>", OSTREL_E_FORMAT, "the top element is <html>"},
      {"<qvz version=\"2\"><node id=\"1\"/></qvz>", OSTREL_E_VERSION, "version 2 is later"},
      {"<qvz version=\"0\"><node id=\"1\"/></qvz>", OSTREL_E_FORMAT, "no such version"},
      {"<qvz><node id=\"1\"/></qvz>", OSTREL_E_FORMAT, "no 'version'"},
      {"<qvz version=\"1\"/>", OSTREL_E_FORMAT, "must hold one root <node>"},
      {"<qvz version=\"1\"><node id=\"1\"/><node id=\"2\"/></qvz>", OSTREL_E_FORMAT,
       "must hold one root <node>"},
      {"<qvz version=\"1\"><node/></qvz>", OSTREL_E_FORMAT, "node: no 'id'"},
      {"<qvz version=\"1\"><node id=\"4294967296\"/></qvz>", OSTREL_E_FORMAT,
       "'id' is not a whole number in range"},
      {"<qvz version=\"1\"><node id=\"1\" colour=\"red\"/></qvz>", OSTREL_E_FORMAT,
       "node 1: unknown attribute 'colour'"},
      {WithField("<box id=\"2\"/>"), OSTREL_E_FORMAT, "unknown element <box>"},
      {WithField("loose text"), OSTREL_E_FORMAT, "text outside a field"},
      {Nested(102), OSTREL_E_FORMAT, "nodes nest deeper than 100"},
      {WithField("<field id=\"2\">5</field>"), OSTREL_E_FORMAT, "field 2: no 'type'"},
      {WithField("<field id=\"2\" type=\"money\">5</field>"), OSTREL_E_FORMAT,
       "unknown type 'money'"},
      {WithField("<field id=\"2\" type=\"9\">5</field>"), OSTREL_E_FORMAT, "needs a 'variant'"},
      {WithField("<field id=\"2\" type=\"text\" variant=\"blob\">5</field>"), OSTREL_E_FORMAT,
       "unknown variant 'blob'"},
      {WithField("<field id=\"2\" type=\"text\"><b/></field>"), OSTREL_E_FORMAT,
       "a field holds no elements"},
      {WithField("<field id=\"2\" type=\"whole\" present=\"yes\">5</field>"), OSTREL_E_FORMAT,
       "'present' is not a whole number"},
      {WithField("<field id=\"2\" type=\"whole\">1.5</field>"), OSTREL_E_FORMAT,
       "'1.5' is not a value of variant i4"},
      {WithField("<field id=\"2\" type=\"whole\" variant=\"i2\">40000</field>"), OSTREL_E_FORMAT,
       "'40000' is not a value of variant i2"},
      {WithField("<field id=\"2\" type=\"real\">inf</field>"), OSTREL_E_FORMAT,
       "'inf' is not a value of variant r8"},
      {WithField("<field id=\"2\" type=\"real\" variant=\"cy\">1.2.3</field>"), OSTREL_E_FORMAT,
       "'1.2.3' is not a value of variant cy"},
      {WithField("<field id=\"2\" type=\"date\">2004-02-30</field>"), OSTREL_E_FORMAT,
       "'2004-02-30' is not a value of variant date"},
      {WithField("<field id=\"2\" type=\"date\">05/04/2004</field>"), OSTREL_E_FORMAT,
       "'05/04/2004' is not a value of variant date"},
      {WithField("<field id=\"2\" type=\"yesno\">yes</field>"), OSTREL_E_FORMAT,
       "'yes' is not a value of variant bool"},
      {WithField("<field id=\"2\" type=\"text\" variant=\"empty\">x</field>"), OSTREL_E_FORMAT,
       "'x' is not a value of variant empty"},
      {WithField("<field id=\"2\" type=\"text\" fail=\"explode\"/>"), OSTREL_E_FORMAT,
       "field 2: cannot fail at 'explode' here"},
      {WithField("<field id=\"2\" type=\"text\" fail=\"child-count\"/>"), OSTREL_E_FORMAT,
       "cannot fail at 'child-count' here"},
      {"<qvz version=\"1\"><node id=\"1\" fail=\"fetch\"/></qvz>", OSTREL_E_FORMAT,
       "the root node is not fetched"},
      {"<qvz version=\"1\" fail-result=\"1\"><node id=\"1\"/></qvz>", OSTREL_E_FORMAT,
       "'fail-result' without 'fail'"},
      {"<qvz version=\"1\" fail=\"root\" fail-result=\"0xZZ\"><node id=\"1\"/></qvz>",
       OSTREL_E_FORMAT, "'fail-result' is not a result code"},
  };
  for (const Case& c : kCases) {
    ComPtr<IOstrelDocument> document;
    EXPECT_EQ(Open(WriteFile(c.content), document), c.expected) << c.content;
    EXPECT_FALSE(document) << c.content;
    // Without error information ErrorDescription gives a fixed text that holds none of these
    // messages, so a refusal that states no reason fails here too.
    EXPECT_NE(ErrorDescription().find(c.message), std::string::npos) << c.content;
  }
}

// The same good file is refused for mode 1 and opened for kOstrelOpenRead, which shows that the
// mode alone made the difference.
TEST_F(BadFilesTest, RefusesWhatItCannotRead) {
  struct Case {
    std::string path;
    LONG mode;
    HRESULT expected;
  };
  const std::string good = WriteFile("<qvz version=\"1\"><node id=\"1\"/></qvz>");
  // Neither is read: a FIFO without a writer would wait, a device would never end.
  const std::string fifo = Folder() + "/fifo.qvz";
  // Asserted because a FIFO that was not made would be a missing file, and its row would pass for
  // the wrong reason. The 0600 gives the owner read and write, so permission is not what stops the
  // engine.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Sparse, so that it takes no room: it is refused by its size before it is read.
  const std::string large = WriteFile("");
  std::filesystem::resize_file(large, 257 * 1024 * 1024);
  const Case kCases[] = {
      {Folder() + "/missing.qvz", kOstrelOpenRead, OSTREL_E_CANTREAD},
      {Folder(), kOstrelOpenRead, OSTREL_E_CANTREAD},
      {fifo, kOstrelOpenRead, OSTREL_E_CANTREAD},
      {"/dev/zero", kOstrelOpenRead, OSTREL_E_CANTREAD},
      {large, kOstrelOpenRead, OSTREL_E_CANTREAD},
      {good, 1, E_INVALIDARG},
      {good, kOstrelOpenRead, S_OK},
  };
  for (const Case& c : kCases) {
    ComPtr<IOstrelDocument> document;
    EXPECT_EQ(Open(c.path, document, c.mode), c.expected) << c.path << " mode " << c.mode;
  }
}

// The root has two children, so 0 and 1 are its valid indexes and 2 is the first one past the end.
TEST_F(BadFilesTest, RefusesIndexesOutsideTheNode) {
  const ComPtr<IOstrelCollection> root = Root(WriteFile(
      "<qvz version=\"1\"><node id=\"1\"><node id=\"2\"/><node id=\"3\"/></node></qvz>"));
  ASSERT_TRUE(root);
  struct Case {
    // Names the row in a failure, since three rows hold the same number 1 in different VARIANT
    // types.
    const char* label;
    VariantHolder index;
    HRESULT expected;
  };
  // A text that reads as a number converts like one; other text is a type mismatch. The number 1e9
  // fits a LONG but not a SHORT, and it must be refused as an overflow, apart from the
  // E_INVALIDARG of an index that converts but has no child.
  const Case kCases[] = {
      {"i2 1", Index(1), S_OK},
      {"i4 1", VariantHolder(LONG{1}), S_OK},
      {"text 1", VariantHolder("1"), S_OK},
      {"i2 2", Index(2), E_INVALIDARG},
      {"i2 -1", Index(-1), E_INVALIDARG},
      {"text", VariantHolder("second"), DISP_E_TYPEMISMATCH},
      {"r8 1e9", VariantHolder(1e9), DISP_E_OVERFLOW},
  };
  for (const Case& c : kCases) {
    ComPtr<IOstrelCollection> child;
    EXPECT_EQ(root->get_Child(c.index, child.Out()), c.expected) << c.label;
    // Checks both ways at once: a child must be there after S_OK and must be null after a failure.
    EXPECT_EQ(!child, FAILED(c.expected)) << c.label;
  }
}

}  // namespace
