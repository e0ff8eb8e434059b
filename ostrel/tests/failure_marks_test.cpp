// A file can ask the engine to fail any operation, so that every failure road of a
// caller can be tested: the marked operation gives the file's result and an empty
// out-value, while the same operation unmarked succeeds.

#include "ostrel/tests/engine_test.h"

#include <functional>
#include <string>

namespace {

// The element of the tree that carries the marks: File is the qvz element, Root the outer node,
// Child and Field the two elements inside it.
enum class Place { File, Root, Child, Field };

// A root node holding one child node and one field; `marks` goes on the element at `place`.
std::string MarkedTree(Place place, const std::string& marks) {
  // Gives the marks at the one place asked for and nothing elsewhere. They are pasted straight
  // after an attribute, so they must begin with a space: fail="fetch" at Child makes the inner
  // node read id="2" fail="fetch".
  auto at = [&](Place here) { return place == here ? marks : std::string(); };
  return "<qvz version=\"1\"" + at(Place::File) + "><node id=\"1\" name=\"a\"" + at(Place::Root) +
         "><node id=\"2\"" + at(Place::Child) + "/><field id=\"3\" name=\"b\" type=\"whole\"" +
         at(Place::Field) + ">7</field></node></qvz>";
}

struct Outcome {
  HRESULT result;
  bool outEmpty;
};

template <class Item>
Outcome AskName(Item* item) {
  BstrHolder name;
  const HRESULT result = item->get_Name(name.Out());
  return {result, name.Get() == nullptr};
}

template <class Item, class Number>
Outcome AskNumber(Item* item, HRESULT (Item::*getter)(Number*)) {
  // Not 0, so that a method that leaves its out-value alone is seen. A 0 can also be a good
  // answer, as with the root's depth or the first field's index, so outEmpty counts only for a
  // marked file.
  Number value = 7;
  const HRESULT result = (item->*getter)(&value);
  return {result, value == 0};
}

Outcome AskValue(IOstrelField* field) {
  VariantHolder value;
  const HRESULT result = field->get_Value(&value);
  return {result, value.vt == VT_EMPTY};
}

class FailureMarksTest : public EngineTest {
 protected:
  Outcome AskOpen(const std::string& path) {
    ComPtr<IOstrelDocument> document;
    const HRESULT result = Open(path, document);
    return {result, !document};
  }

  Outcome AskRoot(const std::string& path) {
    ComPtr<IOstrelDocument> document;
    EXPECT_EQ(Open(path, document), S_OK);
    ComPtr<IOstrelCollection> root;
    // With no document the row must still fail without a call through null; E_UNEXPECTED is
    // neither of the results the test compares with.
    const HRESULT result = document ? document->GetRoot(root.Out()) : E_UNEXPECTED;
    return {result, !root};
  }

  Outcome AskChild(const std::string& path) {
    ComPtr<IOstrelCollection> child;
    const HRESULT result = Root(path)->get_Child(Index(0), child.Out());
    return {result, !child};
  }

  Outcome AskField(const std::string& path) {
    ComPtr<IOstrelField> field;
    const HRESULT result = Root(path)->get_Field(Index(0), field.Out());
    return {result, !field};
  }

  ComPtr<IOstrelField> Field(const std::string& path) {
    ComPtr<IOstrelField> field;
    // The fetch has to succeed here, since the marks under test sit on the field's own methods,
    // which can be reached only through it.
    EXPECT_EQ(Root(path)->get_Field(Index(0), field.Out()), S_OK);
    return field;
  }
};

TEST_F(FailureMarksTest, FailsEachOperationWhereTheFileSays) {
  using Ask = std::function<Outcome(const std::string& path)>;
  struct Case {
    Place place;
    const char* operation;
    Ask ask;
  };
  // Each row opens the file anew. Root(path).Get() and Field(path).Get() give plain pointers whose
  // holders are temporaries; these live until the whole expression ends, so the pointer is good
  // during the call but must not be kept in a variable.
  const Case kCases[] = {
      {Place::File, "open", [this](auto& path) { return AskOpen(path); }},
      {Place::File, "root", [this](auto& path) { return AskRoot(path); }},
      {Place::Root, "name", [this](auto& path) { return AskName(Root(path).Get()); }},
      {Place::Root, "id",
       [this](auto& path) { return AskNumber(Root(path).Get(), &IOstrelCollection::get_Id); }},
      {Place::Root, "depth",
       [this](auto& path) { return AskNumber(Root(path).Get(), &IOstrelCollection::get_Depth); }},
      {Place::Root, "child-count",
       [this](auto& path) {
         return AskNumber(Root(path).Get(), &IOstrelCollection::get_ChildCount);
       }},
      {Place::Root, "field-count",
       [this](auto& path) {
         return AskNumber(Root(path).Get(), &IOstrelCollection::get_FieldCount);
       }},
      {Place::Child, "fetch", [this](auto& path) { return AskChild(path); }},
      {Place::Field, "fetch", [this](auto& path) { return AskField(path); }},
      {Place::Field, "name", [this](auto& path) { return AskName(Field(path).Get()); }},
      {Place::Field, "id",
       [this](auto& path) { return AskNumber(Field(path).Get(), &IOstrelField::get_Id); }},
      {Place::Field, "index",
       [this](auto& path) { return AskNumber(Field(path).Get(), &IOstrelField::get_Index); }},
      {Place::Field, "type",
       [this](auto& path) { return AskNumber(Field(path).Get(), &IOstrelField::get_Type); }},
      {Place::Field, "presence",
       [this](auto& path) { return AskNumber(Field(path).Get(), &IOstrelField::get_Presence); }},
      {Place::Field, "value", [this](auto& path) { return AskValue(Field(path).Get()); }},
  };
  // The same number as in the marks below. It differs from E_FAIL, the result of a mark with no
  // fail-result, so a mark whose number was ignored would not pass.
  constexpr HRESULT kMarked = static_cast<HRESULT>(0x80040999);
  for (const Case& c : kCases) {
    const std::string operation = c.operation;
    // Shows that the operation works on this tree without a mark, so the failure after it comes
    // from the mark alone.
    EXPECT_EQ(c.ask(WriteFile(MarkedTree(c.place, ""))).result, S_OK) << operation;

    const std::string marks = " fail=\"" + operation + "\" fail-result=\"0x80040999\"";
    const Outcome marked = c.ask(WriteFile(MarkedTree(c.place, marks)));
    EXPECT_EQ(marked.result, kMarked) << operation;
    EXPECT_TRUE(marked.outEmpty) << operation;
    EXPECT_NE(ErrorDescription().find("'" + operation + "'"), std::string::npos) << operation;
  }
}

TEST_F(FailureMarksTest, AnswersWithTheResultTheFileGives) {
  struct Case {
    const char* marks;
    HRESULT expected;
  };
  // The first row has no fail-result and gives E_FAIL. The second is a signed decimal: -2147024882
  // has the same 32 bits as 0x8007000E, which is E_OUTOFMEMORY. The last names two operations,
  // parted by a space, of which AskChild runs only the fetch.
  const Case kCases[] = {
      {" fail=\"fetch\"", E_FAIL},
      {" fail=\"fetch\" fail-result=\"-2147024882\"", E_OUTOFMEMORY},
      // A success that gives nothing: the road of a caller handed no node.
      {" fail=\"fetch\" fail-result=\"1\"", S_FALSE},
      {" fail=\"name fetch\" fail-result=\"0x80040999\"", static_cast<HRESULT>(0x80040999)},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = AskChild(WriteFile(MarkedTree(Place::Child, c.marks)));
    EXPECT_EQ(outcome.result, c.expected) << c.marks;
    EXPECT_TRUE(outcome.outEmpty) << c.marks;
  }
}

}  // namespace
