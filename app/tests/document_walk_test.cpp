// The walk of a consumer document through the registered storage engine: the order
// of nodes and fields, the text form of each value type, the row flags handed down,
// and where each failure of the engine ends the walk. Rules of the tests' own log
// each mapped field's text form, so the log shows what the walk handed on.

#include "app/consumer/return_rows.h"
#include "app/tests/walked_return.h"
#include "platform/com/server.h"

#include <memory>
#include <sstream>
#include <string>

namespace consumer {

namespace {

// The format takes the field's text form and a line feed, so an empty text still leaves a blank
// line. No flag number follows the format, so the warning repeats for each field instead of being
// written once.
constexpr ImportWarning kEcho{"%s\n"};
constexpr FieldRule kEchoRules[] = {Warn(kAnyField, kEcho)};
// Only nodes 1 to 4 have the echo rule, so a field in a node with another id would leave no line.
// The documents built for these echo tests keep to those ids.
constexpr NodeRules kEchoNodes[] = {
    {1, kEchoRules}, {2, kEchoRules}, {3, kEchoRules}, {4, kEchoRules}};
constexpr RuleTable kEchoTables[] = {kEchoNodes};

// The log is new for each walk but `data` lasts for the whole test, so a loop of walks maps into
// the same Return data. The echo rules set no once-only flag, so one walk does not silence the
// next.
class DocumentWalkTest : public WalkedReturnTest {
 protected:
  // The log of a walk of a file holding `xml`.
  std::string EchoWalk(const std::string& xml) {
    std::ostringstream log;
    // Passing a table list puts the echo rules in place of the rules used when that argument is
    // left out.
    FieldMapping mapping(*data, log, kEchoTables);
    Walk(WriteFile(xml), mapping);
    return log.str();
  }

  std::unique_ptr<ReturnData> data = std::make_unique<ReturnData>();
};

// The text goes into the XML unescaped, so it must already be valid there. Id 10 has no rule of
// its own and is reached through kAnyField.
std::string Field(const char* text) {
  return std::string("<field id=\"10\" type=\"text\">") + text + "</field>";
}

// "root 1" stands first in the document but is logged fifth. Each node finishes its child nodes,
// in document order, before its own fields, so the deepest field, "grandchild", comes out first.
TEST_F(DocumentWalkTest, WalksChildrenBeforeTheNodesOwnFields) {
  const std::string xml = "<qvz version=\"1\"><node id=\"1\">" + Field("root 1") +
                          "<node id=\"2\">" + Field("child 1") + "<node id=\"3\">" +
                          Field("grandchild") + "</node>" + Field("child 2") + "</node>" +
                          "<node id=\"4\">" + Field("second child") + "</node>" + Field("root 2") +
                          "</node></qvz>";
  EXPECT_EQ(EchoWalk(xml), "grandchild\nchild 1\nchild 2\nsecond child\nroot 1\nroot 2\n");
}

TEST_F(DocumentWalkTest, HandsOnEachFieldsTextForm) {
  struct Case {
    const char* field;  // attributes and value of one field
    // An empty string is different from null: the field is then mapped with an empty text and adds
    // a blank line to the expected log.
    const char* text;   // its log line; null when the field is not mapped
  };
  // Reals come out with six decimals, so 1234.5 gives "1234.500000". A yes/no value of 256 gives
  // "TRUE", so a yes is not tied to -1. Character 233 becomes the single byte E9, and trailing
  // spaces are kept. A field with present="0" is not handed on, even when it carries a value.
  const Case kCases[] = {
      {R"(type="whole">42)", "42"},
      {R"(type="whole" variant="i2">-7)", "-7"},
      {R"(type="real">1234.5)", "1234.500000"},
      {R"(type="real" variant="cy">-12.3456)", "-12.345600"},
      {R"(type="date">2004-04-05)", "05/04/2004"},
      {R"(type="date">2004-04-05 13:30:15)", "05/04/2004 13:30:15"},
      {R"(type="text">Caf&#233; au lait )", "Caf\xE9 au lait "},
      {R"(type="6" variant="bstr">Note)", "Note"},
      {R"(type="yesno">true)", "TRUE"},
      {R"(type="yesno">false)", "FALSE"},
      {R"(type="yesno" variant="i2">-1)", "TRUE"},
      {R"(type="yesno" variant="i2">256)", "TRUE"},
      {R"(type="yesno" variant="i2">0)", "FALSE"},
      {R"(type="7" variant="i4">5)", ""},
      {R"(type="whole" variant="empty">)", ""},
      {R"(type="yesno" variant="empty">)", ""},
      {R"(type="text" present="0">not entered)", nullptr},
      {R"(type="whole" present="0" variant="i4">0)", nullptr},
  };
  std::string xml = "<qvz version=\"1\"><node id=\"1\">";
  std::string expected;
  for (const Case& c : kCases) {
    // Each case's string closes the start tag itself with ">", so only the end tag is added here.
    // All cases share one node, so a field that is lost or out of order also shows in the
    // comparison.
    xml += std::string("<field id=\"10\" ") + c.field + "</field>";
    if (c.text) expected += std::string(c.text) + "\n";
  }
  // Nothing is added to `expected` for this field: id -1 is passed over although its node has a
  // rule for any field.
  xml += R"(<field id="-1" type="text">skipped</field></node></qvz>)";
  EXPECT_EQ(EchoWalk(xml), expected);
}

// Employments and trades hand their own row flag to their groups; the groups are
// walked first, open the row, and the parent's fields fill the same row.
constexpr auto kEmployment = CurrentRow(kEmployRows);
// The table is the same as for kEmployment; only the flag differs. A group that used its own flag
// would open one row for itself, and the parent's fields would then open another.
constexpr auto kEmploymentAbove = CurrentRow(kEmployRows, NodeInteger::InheritedRowFlag);
constexpr auto kTrade = CurrentRow(kTradeRows);
constexpr auto kTradeAbove = CurrentRow(kTradeRows, NodeInteger::InheritedRowFlag);
constexpr FieldRule kEmploymentRules[] = {
    Store(1, kEmployment, &CBrelEmploySet::EMPLRNAME, Convert::Text),
    Store(2, kEmployment, &CBrelEmploySet::PostCode, Convert::Text),
};
constexpr FieldRule kBenefitsRules[] = {
    Store(3, kEmploymentAbove, &CBrelEmploySet::TaxReturnNotes, Convert::Text),
};
constexpr FieldRule kTradeRules[] = {Store(1, kTrade, &CBrelTradeSet::NAME, Convert::Text)};
constexpr FieldRule kTradeGroupRules[] = {
    Store(3, kTradeAbove, &CBrelTradeSet::TaxReturnNotes, Convert::Text),
};
constexpr NodeRules kRowNodes[] = {
    {5844, kEmploymentRules},
    {8944, kBenefitsRules},
    {6277, kTradeRules},
    {9376, kTradeGroupRules},
};
constexpr RuleTable kRowTables[] = {kRowNodes};

// For "Acme", node 8944 is walked first, opens row 0 and stores "car"; fields 1 and 2 of node 5844
// then find the flag set and fill row 0. "Bolt" starts with a clear flag and so opens row 1.
TEST_F(DocumentWalkTest, GroupsFillTheRowOfTheEmploymentOrTradeAboveThem) {
  auto employment = [](const char* name, const char* postcode, const char* benefits) {
    return std::string(R"(<node id="5844"><node id="8944"><field id="3" type="text">)") + benefits +
           R"(</field></node><field id="1" type="text">)" + name +
           R"(</field><field id="2" type="text">)" + postcode + "</field></node>";
  };
  const std::string xml =
      R"(<qvz version="1"><node id="1">)" + employment("Acme", "LS1 4AB", "car") +
      employment("Bolt", "M1 1AA", "loan") +
      R"(<node id="6277"><node id="9376"><field id="3" type="text">notes</field></node>)"
      R"(<field id="1" type="text">Shop</field></node></node></qvz>)";
  std::ostringstream log;
  FieldMapping mapping(*data, log, kRowTables);
  Walk(WriteFile(xml), mapping);

  // Two employments with one group each must give 2 rows; 4 would mean that groups and parents
  // opened rows separately. The assertion ends the test before any row is compared against a wrong
  // count.
  ASSERT_EQ(data->EmployRowCount, 2);
  EXPECT_EQ(data->EmployRows[0].EMPLRNAME, "Acme");
  EXPECT_EQ(data->EmployRows[0].PostCode, "LS1 4AB");
  EXPECT_EQ(data->EmployRows[0].TaxReturnNotes, "car");
  EXPECT_EQ(data->EmployRows[1].EMPLRNAME, "Bolt");
  EXPECT_EQ(data->EmployRows[1].PostCode, "M1 1AA");
  EXPECT_EQ(data->EmployRows[1].TaxReturnNotes, "loan");
  ASSERT_EQ(data->TradeRowCount, 1);
  EXPECT_EQ(data->TradeRows[0].NAME, "Shop");
  EXPECT_EQ(data->TradeRows[0].TaxReturnNotes, "notes");
}

enum class Marked { Root, FirstChild, SecondChild, FirstField };

// A root with two child nodes and two fields; `marks` goes on the element `at`.
std::string MarkedTree(Marked at, const std::string& marks) {
  // The leading space separates the marks from the attribute before them. Elements other than `at`
  // get an empty string, so exactly one element of the tree is marked.
  auto on = [&](Marked here) { return at == here ? " " + marks : std::string(); };
  return "<qvz version=\"1\"><node id=\"1\"" + on(Marked::Root) + "><node id=\"2\"" +
         on(Marked::FirstChild) + ">" + Field("child") + "</node><node id=\"3\"" +
         on(Marked::SecondChild) + "/><field id=\"10\" type=\"text\"" + on(Marked::FirstField) +
         ">a</field>" + Field("b") + "</node></qvz>";
}

// Without a failure the log would be "child", "a", "b", so the lines missing from a case show how
// much of the walk was lost.
TEST_F(DocumentWalkTest, AFailingEngineCallEndsTheWalkWhereItWasMade) {
  struct Case {
    Marked at;
    const char* marks;
    const char* log;
  };
  // A failing name costs nothing. A root that fails at its child count or id logs nothing, while
  // one that fails at its depth or field count has already walked its children and keeps "child".
  // A first child that fails at its own child count loses only itself, but a second child that
  // cannot be fetched also ends the root, so "a" and "b" go. A failing field loses only its own
  // line.
  const Case kCases[] = {
      {Marked::Root, R"(fail="name")", "child\na\nb\n"},
      {Marked::Root, R"(fail="child-count")", ""},
      {Marked::Root, R"(fail="id")", ""},
      {Marked::Root, R"(fail="depth")", "child\n"},
      {Marked::Root, R"(fail="field-count")", "child\n"},
      {Marked::FirstChild, R"(fail="child-count")", "a\nb\n"},
      {Marked::SecondChild, R"(fail="fetch")", "child\n"},
      {Marked::SecondChild, R"(fail="fetch" fail-result="1")", "child\n"},
      {Marked::FirstField, R"(fail="name")", "child\na\nb\n"},
      {Marked::FirstField, R"(fail="fetch")", "child\nb\n"},
      {Marked::FirstField, R"(fail="fetch" fail-result="1")", "child\nb\n"},
      {Marked::FirstField, R"(fail="index")", "child\nb\n"},
      {Marked::FirstField, R"(fail="id")", "child\nb\n"},
      {Marked::FirstField, R"(fail="type")", "child\nb\n"},
      {Marked::FirstField, R"(fail="presence")", "child\nb\n"},
      {Marked::FirstField, R"(fail="value")", "child\nb\n"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(EchoWalk(MarkedTree(c.at, c.marks)), c.log) << c.marks;
    // The check stands inside the loop so that a reference kept on an early exit is reported with
    // the case that caused it. One left over would also make the later cases fail.
    EXPECT_EQ(ServerCanUnloadNow(), S_OK) << c.marks << ": an engine object was not released";
  }
}

}  // namespace

}  // namespace consumer
