// The collection classes: values by row, the text form, loading damaged text, ownership.

#include "import/collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/docview/class_library_exceptions.h"
#include "platform/win/recording_presenter.h"

namespace {

// The expected text is a run of fields, with a length before each text: 17 for "Other
// Information", 4 for "Name", 3 for "abc". The "1,1,0,," in the middle is one member, one row and
// an empty key name.
constexpr char kExample[] =
    "Col:Ver102,10,Collection,17,Other Information,0,1,1,0,,6,String,4,Name,0,3,abc,";

// A member with copied names, owned by the collection it is added to.
CMember* AddPlain(CCollection& collection, const char* name) {
  auto member =
      std::make_unique<CMember>(name, "String", 0, Ownership::OwnedByParent, NameStorage::Copied);
  // Taken before release(), which empties the pointer. From then on the collection owns the
  // member, so the pointer returned is good only as long as the collection lives.
  CMember* added = member.get();
  collection.AddMember(member.release());
  return added;
}

std::string Stored(CCollection& collection) {
  // The old content shows that storing with the header replaces the text, where storing without it
  // appends.
  std::string text = "left over";
  collection.Serialize(text, SerializeDirection::Store, CollectionHeader::With);
  return text;
}

// The member's value in each row of its collection, read through the cursor.
std::vector<std::string> ValuesByRow(CCollection& collection, CMember& member, int rows) {
  std::vector<std::string> values;
  // Moves the collection's cursor and leaves it at `rows`, so a test that needs the cursor
  // afterwards has to move it again. With 0 rows the result is empty.
  for (collection.MoveFirst(); collection.GetCurrentRow() < rows; collection.MoveNext()) {
    values.push_back(member.GetValue());
  }
  return values;
}

// The other tests compare with kExample or build on its layout, so a failure here points to the
// format itself.
TEST(Collection, StoresTheExampleByteForByte) {
  CCollection top("Other Information", Ownership::NotOwned, NameStorage::Borrowed);
  AddPlain(top, "Name")->SetValue("abc");
  EXPECT_EQ(Stored(top), kExample);
}

// When a single value counts for one row or for all depends on the order of AddRow, AddMember and
// SetValue. Each case goes through one order and checks it twice, in the stored text and through
// the cursor.
TEST(Collection, RowsAndSingleValues) {
  struct Case {
    const char* name;
    // Fills the collection and gives its member "M".
    std::function<CMember&(CCollection&)> fill;
    const char* storedAfterName;      // the text after "...,1,T,0,"
    std::vector<std::string> values;  // of M, row by row
  };
  // The text begins with the member count, the row count and the empty key name. An empty value is
  // stored as "0,,", so "1,2,0,," followed by the member and "3,abc,0,," is one member with "abc"
  // in row 0 and nothing in row 1.
  const Case kCases[] = {
      {"a value set once in a collection of three rows stands for every row",
       [](CCollection& c) -> CMember& {
         for (int i = 0; i < 3; ++i) c.AddRow();
         CMember& m = *AddPlain(c, "M");
         m.SetValue("abc");
         return m;
       },
       "1,3,0,,6,String,1,M,0,3,abc,3,abc,3,abc,",
       {"abc", "abc", "abc"}},
      {"one value set in a fresh collection makes one row",
       [](CCollection& c) -> CMember& {
         CMember& m = *AddPlain(c, "M");
         m.SetValue(42);
         return m;
       },
       "1,1,0,,6,String,1,M,0,2,42,",
       {"42"}},
      {"after AddRow a single value holds row 0 only",
       [](CCollection& c) -> CMember& {
         CMember& m = *AddPlain(c, "M");
         m.SetValue("abc");
         c.AddRow();
         return m;
       },
       "1,2,0,,6,String,1,M,0,3,abc,0,,",
       {"abc", ""}},
      {"a member with a value per row is set at the cursor",
       [](CCollection& c) -> CMember& {
         CMember& m = *AddPlain(c, "M");
         for (int i = 0; i < 3; ++i) c.AddRow();
         m.SetValue("a");
         c.MoveTo(2);
         m.SetValue("c");
         return m;
       },
       "1,3,0,,6,String,1,M,0,1,a,0,,1,c,",
       {"a", "", "c"}},
      {"nothing set: no rows",
       [](CCollection& c) -> CMember& { return *AddPlain(c, "M"); },
       "1,0,0,,6,String,1,M,0,",
       {}},
  };
  for (const Case& c : kCases) {
    CCollection top("T", Ownership::NotOwned, NameStorage::Borrowed);
    CMember& member = c.fill(top);
    // Stored before ValuesByRow moves the cursor, so the text shows the collection just as `fill`
    // left it.
    EXPECT_EQ(Stored(top), std::string("Col:Ver102,10,Collection,1,T,0,") + c.storedAfterName)
        << c.name;
    EXPECT_EQ(ValuesByRow(top, member, top.GetRowCount()), c.values) << c.name;
  }
}

// The first 0 after the name belongs to the record; the three that follow are the member count,
// the row count and the length of the key name, whose empty text gives the last comma.
TEST(Collection, StoresAnEmptyCollectionAsItsRecordAndThreeZeros) {
  CCollection empty("Empty", Ownership::NotOwned, NameStorage::Copied);
  EXPECT_EQ(Stored(empty), "Col:Ver102,10,Collection,5,Empty,0,0,0,0,,");
  // Without the header the body is appended, as a nested collection stores.
  std::string text = "before,";
  empty.Serialize(text, SerializeDirection::Store, CollectionHeader::Without);
  EXPECT_EQ(text, "before,10,Collection,5,Empty,0,0,0,0,,");
}

TEST(Collection, StoresTheKeyMembersName) {
  CCollection top("T", Ownership::NotOwned, NameStorage::Borrowed);
  AddPlain(top, "Code")->SetValue("x");
  // The key is found without regard to case, and the stored text has the member's own spelling:
  // "CODE" is set, "4,Code" is written.
  top.KeyName = "CODE";
  EXPECT_EQ(Stored(top), "Col:Ver102,10,Collection,1,T,0,1,1,4,Code,6,String,4,Code,0,1,x,");
  // A key name that no member has gives a null key member and no exception.
  top.KeyName = "missing";
  EXPECT_EQ(top.GetKeyMember(), nullptr);
}

TEST(Collection, LoadsWhatItStores) {
  for (const char* header : {"Col:Ver102,", "col:ver7,", "COL:VER,"}) {
    // Skips the 11 characters of "Col:Ver102," so that each other header can take their place.
    // Neither the case of the header nor its version number, or the lack of one, stops the load.
    std::string text = std::string(header) + (kExample + 11);
    CCollection loaded;
    loaded.Serialize(text, SerializeDirection::Load, CollectionHeader::With);
    // Loading takes what it reads off the front of the text, so an empty rest means that nothing
    // was passed over.
    EXPECT_EQ(text, "") << header;
    EXPECT_STREQ(loaded.GetName(), "Other Information") << header;
    // Asserted, not just expected, as the next line dereferences the first member.
    ASSERT_EQ(loaded.GetMemberCount(), 1) << header;
    CMember& name = *loaded.GetMember(0);
    EXPECT_STREQ(name.GetName(), "Name") << header;
    EXPECT_STREQ(name.GetTypeName(), "String") << header;
    EXPECT_EQ(name.GetNameStorage(), NameStorage::Copied) << header;
    EXPECT_TRUE(loaded.IsEOF()) << header;  // the cursor is left past the rows
    loaded.MoveFirst();
    EXPECT_EQ(name.GetValue(), "abc") << header;
    // Whatever header was read, storing writes "Col:Ver102," again.
    EXPECT_EQ(Stored(loaded), kExample) << header;
  }
}

// The archive name in the exception tells which class met the damage, so each case checks it along
// with the cause. A bad header is badSchema, and damage after it is badIndex.
TEST(Collection, DamagedTextFailsWithItsCauseAndName) {
  struct Case {
    const char* text;
    int cause;
    const char* archive;
  };
  // Several cases hold counts or lengths that no such short text could fill, and these must fail
  // as an archive error and not by running out of memory. The one with 3000000 rows has a nested
  // collection without rows as its only member, so no row value is there to run short.
  const Case kCases[] = {
      {"Cal:Ver102,10,Collection,1,T,0,0,0,0,,", CArchiveException::badSchema, "CCollection"},
      {"Col:Ve", CArchiveException::badSchema, "CCollection"},
      {"Col:Ver102", CArchiveException::badIndex, "CCollection"},
      {"Col:Ver102,10Collection,1,T,0,0,0,0,,", CArchiveException::badIndex, "CMember"},
      {"Col:Ver102,,Collection,1,T,0,0,0,0,,", CArchiveException::badIndex, "CMember"},
      // lengths that are negative or run past the end
      {"Col:Ver102,-3,Collection,1,T,0,0,0,0,,", CArchiveException::badIndex, "CCollection"},
      {"Col:Ver102,10,Collection,99,T,0,0,0,0,,", CArchiveException::badIndex, "CMember"},
      {"Col:Ver102,10,Collection,2000000000,T,0,0,0,0,,", CArchiveException::badIndex, "CMember"},
      {"Col:Ver102,10,Collection,1,T,0,0,0,3,ab", CArchiveException::badIndex, "CCollection"},
      {"Col:Ver102,10,Collection,1,T,0,1,1,0,,6,String,1,M,0,90,abc,", CArchiveException::badIndex,
       "CCollection"},
      // counts that are negative or that the text cannot hold
      {"Col:Ver102,10,Collection,1,T,0,-1,0,0,,", CArchiveException::badIndex, "CCollection"},
      {"Col:Ver102,10,Collection,1,T,0,1,-1,0,,6,String,1,M,0,", CArchiveException::badIndex,
       "CCollection"},
      {"Col:Ver102,10,Collection,1,T,0,1,2000000000,0,,6,String,1,M,0,",
       CArchiveException::badIndex, "CCollection"},
      {"Col:Ver102,10,Collection,1,T,0,2000000000,1,0,,", CArchiveException::badIndex,
       "CCollection"},
      {"Col:Ver102,10,Collection,1,T,0,0,2000000000,0,,", CArchiveException::badIndex,
       "CCollection"},
      {"Col:Ver102,10,Collection,1,T,0,1,1,0,,10,Collection,1,N,0,1,2000000000,0,,6,String,1,M,0,",
       CArchiveException::badIndex, "CCollection"},
      {"Col:Ver102,10,Collection,1,T,0,1,2,0,,6,String,1,M,0,1,a,", CArchiveException::badIndex,
       "CCollection"},
      {"Col:Ver102,10,Collection,1,T,0,1,3000000,0,,10,Collection,1,N,0,0,0,0,,",
       CArchiveException::badIndex, "CCollection"},
      // a row value that is not there
      {"Col:Ver102,10,Collection,1,T,0,1,2,0,,6,String,1,M,0,1,a,xx", CArchiveException::badIndex,
       "CMember"},
  };
  for (const Case& c : kCases) {
    // Serialize consumes its argument, so each case works on a copy and the messages can still
    // show the original text.
    std::string text = c.text;
    CCollection loaded;
    try {
      loaded.Serialize(text, SerializeDirection::Load, CollectionHeader::With);
      // Reached only when the damaged text loads without an exception.
      ADD_FAILURE() << "loaded " << c.text;
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.text;
      EXPECT_EQ(e.m_strFileName, c.archive) << c.text;
    }
  }
}

// The text promises two members but ends inside the second one, after its type and before the
// comma that would end its name length.
TEST(Collection, WhatWasReadBeforeAFailureStays) {
  std::string text = "Col:Ver102,10,Collection,1,T,0,2,1,0,,6,String,1,A,0,6,String,1";
  CCollection loaded;
  EXPECT_THROW(loaded.Serialize(text, SerializeDirection::Load, CollectionHeader::With),
               CArchiveException);
  EXPECT_STREQ(loaded.GetName(), "T");
  ASSERT_EQ(loaded.GetMemberCount(), 2);  // the second is added before it reads its name
  EXPECT_STREQ(loaded.GetMember(0)->GetName(), "A");
  EXPECT_STREQ(loaded.GetMember(1)->GetName(), "");
  // "6,String," of the second member is gone, while the "1" has no comma after it and could not be
  // read as a length.
  EXPECT_EQ(text, "1");  // every read removed what it read
}

TEST(Collection, IndexErrorsRaiseTheInvalidArgumentException) {
  CCollection top("T", Ownership::NotOwned, NameStorage::Borrowed);
  CMember& a = *AddPlain(top, "A");
  CMember& b = *AddPlain(top, "B");
  top.AddRow();
  top.AddRow();
  // The rows were added after the members and the cursor is still at row 0, so this fills that row
  // alone.
  a.SetValue("a0");  // rows of A: "a0", ""; B: "", ""
  // A negative index is an error, but one equal to the count just finds no member, so a caller has
  // to check for null.
  EXPECT_THROW(top.GetMember(-1), CInvalidArgException);
  EXPECT_EQ(top.GetMember(2), nullptr);
  EXPECT_EQ(top.FindMember("b"), &b);

  // The cursor may stand outside the rows on either side: reading there gives an empty value,
  // while writing or deleting past the end throws.
  top.MoveTo(2);  // past the last row
  EXPECT_EQ(a.GetValue(), "");
  top.MoveTo(-1);
  EXPECT_EQ(a.GetValue(), "");
  top.MoveTo(2);
  EXPECT_THROW(a.SetValue("x"), CInvalidArgException);
  EXPECT_THROW(top.DeleteRow(), CInvalidArgException);
  // The failed delete must have left both rows in place.
  EXPECT_EQ(top.GetRowCount(), 2);

  top.MoveFirst();
  top.DeleteRow();
  EXPECT_EQ(top.GetRowCount(), 1);
  // Row 0 with "a0" is gone and the empty row behind it has moved up under the cursor, which still
  // stands at row 0.
  EXPECT_EQ(a.GetValue(), "");
}

TEST(Collection, DestroysOnlyTheMembersItOwns) {
  // Lives on the stack and outside the block, so it outlasts the collection, and deleting it there
  // would be an error.
  CMember kept("Kept", "String", 0, Ownership::NotOwned, NameStorage::Borrowed);
  {
    CCollection top("T", Ownership::NotOwned, NameStorage::Borrowed);
    top.AddMember(&kept);
    AddPlain(top, "Owned");
    auto nested =
        std::make_unique<CCollection>("Nested", Ownership::OwnedByParent, NameStorage::Copied);
    // Filled before the release below. The outer collection then owns the nested one, which in
    // turn owns "Inner".
    AddPlain(*nested, "Inner");
    top.AddMember(nested.release());
    EXPECT_EQ(kept.GetParent(), &top);
  }
  // The collection's destructor must clear the parent of members it leaves alive, or they would
  // point to a destroyed object.
  EXPECT_EQ(kept.GetParent(), nullptr);
}

TEST(Collection, SortOnlyTellsTheUser) {
  RecordingPresenter presenter;
  SetPresenter(&presenter);
  CCollection top("T", Ownership::NotOwned, NameStorage::Borrowed);
  EXPECT_EQ(top.Sort(0, 1), IDOK);
  // Reset before the assertion, which leaves the test when it fails, so that no later test finds a
  // pointer to the destroyed local presenter.
  SetPresenter(nullptr);
  ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
  EXPECT_EQ(presenter.MessageBoxes()[0].caption, "Error");
  EXPECT_EQ(presenter.MessageBoxes()[0].text, "Cannot sort with this collection type");
  EXPECT_EQ(presenter.MessageBoxes()[0].buttons, MB_OK);
}

}  // namespace
