// Reading a return written by hand: its tree of nodes and every kind of field.

#include "ostrel/tests/engine_test.h"
#include "platform/dao/date_time.h"

#include <string>

namespace {

const std::string kEveryType = OSTREL_FIXTURES "/every_type.qvz";

// A value as "type:value", so that a table can say what each field holds.
std::string Shown(const VARIANT& value) {
  // The type goes in front so that equal numbers of different types stay apart, such as i4:0 and
  // bool:0. A type with no case of its own shows as its number, which no row expects.
  switch (value.vt) {
    case VT_EMPTY: return "empty";
    case VT_I2: return "i2:" + std::to_string(value.iVal);
    case VT_I4: return "i4:" + std::to_string(value.lVal);
    case VT_R8: return "r8:" + std::to_string(value.dblVal);
    // A currency is a whole number of ten-thousandths, so cy:-123456 stands for -12.3456.
    case VT_CY: return "cy:" + std::to_string(value.cyVal.int64);
    case VT_DATE: return "date:" + COleDateTime(value.date).Format("%Y-%m-%d %H:%M:%S");
    case VT_BOOL: return "bool:" + std::to_string(value.boolVal);
    case VT_BSTR: return "bstr:" + AnsiFromBstr(value.bstrVal);
    default: return "vt:" + std::to_string(value.vt);
  }
}

template <class Item>
std::string NameOf(Item& item) {
  BstrHolder name;
  EXPECT_EQ(item.get_Name(name.Out()), S_OK);
  return AnsiFromBstr(name.Get());
}

using ReadingTest = EngineTest;

TEST_F(ReadingTest, WalksTheTreeOfNodes) {
  // The nodes outlive the document they came from.
  const ComPtr<IOstrelCollection> root = Root(kEveryType);
  ASSERT_TRUE(root);
  struct Case {
    SHORT child;  // -1 for the root itself
    LONG id;
    const char* name;
    SHORT depth;
    SHORT children;
    SHORT fields;
    const char* firstField;
  };
  // Both children have the id 5844 and the same name, so only the index tells them apart, and the
  // first field shows which one came. The spaces around Widget Ltd are part of the value and must
  // be kept.
  const Case kCases[] = {
      {-1, 5843, "Tax Return", 0, 2, 12, "bstr:1 High Street\nLeeds"},
      {0, 5844, "Employment", 1, 0, 1, "bstr:Acme & Sons"},
      {1, 5844, "Employment", 1, 0, 1, "bstr:  Widget Ltd  "},
  };
  for (const Case& c : kCases) {
    ComPtr<IOstrelCollection> node = root;
    if (c.child >= 0) {
      ASSERT_EQ(root->get_Child(Index(c.child), node.Out()), S_OK);
    }
    // Start values that no row expects, so an out-value left unset fails the comparison.
    LONG id = 0;
    SHORT depth = -1;
    SHORT children = -1;
    SHORT fields = -1;
    EXPECT_EQ(node->get_Id(&id), S_OK);
    EXPECT_EQ(node->get_Depth(&depth), S_OK);
    EXPECT_EQ(node->get_ChildCount(&children), S_OK);
    EXPECT_EQ(node->get_FieldCount(&fields), S_OK);
    EXPECT_EQ(id, c.id) << c.child;
    EXPECT_EQ(NameOf(*node.Get()), c.name) << c.child;
    EXPECT_EQ(depth, c.depth) << c.child;
    EXPECT_EQ(children, c.children) << c.child;
    EXPECT_EQ(fields, c.fields) << c.child;
    ComPtr<IOstrelField> field;
    ASSERT_EQ(node->get_Field(Index(0), field.Out()), S_OK);
    VariantHolder value;
    EXPECT_EQ(field->get_Value(&value), S_OK);
    EXPECT_EQ(Shown(value), c.firstField) << c.child;
  }
}

TEST_F(ReadingTest, GivesEveryKindOfField) {
  const ComPtr<IOstrelCollection> root = Root(kEveryType);
  ASSERT_TRUE(root);
  struct Case {
    LONG id;
    const char* name;
    SHORT type;
    SHORT presence;
    const char* value;
  };
  // The rows stand in the order of the fields, since each is fetched by its position. Type code,
  // presence and value are independent: 5115 is a yes/no field holding an i2 of 256, 5117 is
  // present yet empty, and 5114 is not present but still gives a false. Code 6 has no constant and
  // must come through unchanged. True is -1, as a VARIANT_BOOL has it.
  const Case kCases[] = {
      {6404, "Tax Office", kOstrelText, 1, "bstr:1 High Street\nLeeds"},
      {5109, "Losses", kOstrelRealNumber, 1, "r8:1234.560000"},
      {5110, "Children", kOstrelWholeNumber, 1, "i4:-2"},
      {5111, "Born", kOstrelDate, 1, "date:1970-01-31 00:00:00"},
      {5112, "Signed", kOstrelDate, 1, "date:2004-04-05 13:30:15"},
      {5113, "Blind", kOstrelYesNo, 1, "bool:-1"},
      {5114, "Widowed", kOstrelYesNo, 0, "bool:0"},
      {5115, "Low byte", kOstrelYesNo, 1, "i2:256"},
      {5116, "Pension", kOstrelRealNumber, 1, "cy:-123456"},
      {5117, "Unset", kOstrelText, 1, "empty"},
      {5118, "Note", 6, 1, "bstr:Caf\xE9 & <b>"},
      {-1, "", kOstrelWholeNumber, 1, "i4:0"},
  };
  SHORT position = 0;
  for (const Case& c : kCases) {
    ComPtr<IOstrelField> field;
    ASSERT_EQ(root->get_Field(Index(position), field.Out()), S_OK) << c.id;
    LONG id = 0;
    SHORT index = -1;
    SHORT type = -1;
    SHORT presence = -1;
    VariantHolder value;
    EXPECT_EQ(field->get_Id(&id), S_OK);
    EXPECT_EQ(field->get_Index(&index), S_OK);
    EXPECT_EQ(field->get_Type(&type), S_OK);
    EXPECT_EQ(field->get_Presence(&presence), S_OK);
    EXPECT_EQ(field->get_Value(&value), S_OK);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(NameOf(*field.Get()), c.name) << c.id;
    // Moves on only after the fetch and the comparison; a step earlier would pair each row with
    // the next field. EXPECT_EQ evaluates its arguments once, so the increment happens once a row.
    EXPECT_EQ(index, position++) << c.id;
    EXPECT_EQ(type, c.type) << c.id;
    EXPECT_EQ(presence, c.presence) << c.id;
    EXPECT_EQ(Shown(value), c.value) << c.id;
  }
}

}  // namespace
