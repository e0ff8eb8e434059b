// The box walk over a form built in memory: rows and columns of groups, boxes without
// an identifier, tick boxes, stepping back and the record instances of a repeating box.

#include "formcontent/box_list_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "formcontent/form_record.h"

namespace {

// A data-only form whose fill-in boxes are added one after another on its one page.
class InMemoryForm : public CFormInvisible {
 public:
  InMemoryForm() : CFormInvisible(DataOnly) {}

  void AddBox(unsigned boxId, const char* irId, unsigned instance = 0,
              unsigned validationType = 0) {
    CShape box;
    box.type = ShapeBox;
    box.boxId = static_cast<std::uint16_t>(boxId);
    box.instance = static_cast<std::int8_t>(instance);
    box.wideInstance = static_cast<std::int32_t>(instance);
    GetDocInfo()->pages[0].shapes.Add(box);
    SetBoxIRID(boxId, instance, irId);
    SetBoxValidationType(boxId, instance, validationType);
  }
};

// The walk over `form` with its values in `record`.
CBoxListReader Walk(const InMemoryForm& form, CFormRecord& record) {
  return CBoxListReader({
      [&record](unsigned boxId, unsigned instance) {
        return record.GetFieldValue(boxId, instance);
      },
      [&record](unsigned boxId, unsigned instance, const std::string& text) {
        record.SetFieldValue(boxId, instance, text);
      },
      [&form](unsigned long& cursor, CBoxListReader::CBoxDetails& details) {
        return form.EnumBoxDetails(cursor, details) != 0;
      },
      [&form](unsigned boxId, unsigned instance, CBoxListReader::CBoxDetails& details) {
        return form.GetBoxDetails(boxId, instance, details) != 0;
      },
  });
}

std::string Describe(const CBoxListReader& reader) {
  const CBoxListReader::Key key = reader.GetKey();
  return key.boxId + " r" + std::to_string(key.row) + " c" + std::to_string(key.column) + " i" +
         std::to_string(key.instance) + " " + reader.GetText();
}

std::vector<std::string> WalkAll(CBoxListReader& reader) {
  std::vector<std::string> walked;
  for (auto restart = CBoxListReader::Restart::Yes; reader.Next(restart);
       restart = CBoxListReader::Restart::No) {
    walked.push_back(Describe(reader));
  }
  return walked;
}

TEST(BoxListReaderTest, WalksRowsAndColumnsAndSkipsBoxesWithoutIdentifier) {
  InMemoryForm form;
  const std::pair<unsigned, const char*> kBoxes[] = {
      {101, "5{G1}"}, {102, "5{G2}"}, {103, "5{G1}"}, {104, "5{G2}"},
      {105, nullptr}, {106, "{R}"},   {107, "3{G9}"}, {108, "3{G10}"},
      {109, "F250"},  {110, "6{G0}"}, {111, "6{G2}"}, {112, "6{G2}"},
      {113, "5{G2}"},
  };
  CFormRecord record;
  for (const auto& [boxId, irId] : kBoxes) {
    form.AddBox(boxId, irId);
    record.SetFieldValue(boxId, 0, "v" + std::to_string(boxId));
  }
  CBoxListReader reader = Walk(form, record);

  const std::vector<std::string> expected = {
      "5 r1 c1 i0 v101", "5 r1 c2 i0 v102",  "5 r2 c1 i0 v103",    "5 r2 c2 i0 v104",
      "3 r1 c9 i0 v107", "3 r2 c10 i0 v108", "F250 r0 c0 i0 v109", "6 r1 c0 i0 v110",
      "6 r1 c2 i0 v111", "6 r1 c2 i0 v112", "5 r1 c2 i0 v113",
  };
  EXPECT_EQ(WalkAll(reader), expected);
  // A second walk starts its rows afresh, though it begins with the group it ended in.
  EXPECT_EQ(WalkAll(reader), expected);

  // A step back reads the same box again, in the same place.
  ASSERT_TRUE(reader.Next(CBoxListReader::Restart::Yes));
  ASSERT_TRUE(reader.Next(CBoxListReader::Restart::No));
  ASSERT_TRUE(reader.Next(CBoxListReader::Restart::No));
  reader.StepBack();
  ASSERT_TRUE(reader.Next(CBoxListReader::Restart::No));
  EXPECT_EQ(Describe(reader), "5 r2 c1 i0 v103");
}

TEST(BoxListReaderTest, TickBoxesReadYesOrNo) {
  struct Case {
    const char* stored;
    unsigned validationType;
    const char* read;
  };
  const Case kCases[] = {
      {"*X*", CFormInvisible::ValidationTickY, "Y"},
      {"", CFormInvisible::ValidationTickY, "N"},
      {" **", CFormInvisible::ValidationTickY, "N"},
      {"  X", CFormInvisible::ValidationTickY, "Y"},
      {"Z", CFormInvisible::ValidationTickY, "Z"},
      {"*X*", 0, "*X*"},
      {" \t text ", 0, "text "},
  };
  for (const Case& c : kCases) {
    InMemoryForm form;
    form.AddBox(1, "1", 0, c.validationType);
    CFormRecord record;
    record.SetFieldValue(1, 0, c.stored);
    CBoxListReader reader = Walk(form, record);
    ASSERT_TRUE(reader.Next(CBoxListReader::Restart::Yes));
    EXPECT_EQ(reader.GetText(), c.read) << c.stored;
  }
}

TEST(BoxListReaderTest, TickBoxesStoreXOrNothing) {
  struct Case {
    const char* written;
    unsigned validationType;
    const char* stored;
  };
  const Case kCases[] = {
      {"Y", CFormInvisible::ValidationTickY, "X"},
      {"N", CFormInvisible::ValidationTickY, ""},
      {"B", CFormInvisible::ValidationTickY, "B"},
      {"Y", 0, "Y"},
      {"N", 0, "N"},
  };
  for (const Case& c : kCases) {
    InMemoryForm form;
    form.AddBox(1, "1", 0, c.validationType);
    CFormRecord record;
    CBoxListReader reader = Walk(form, record);
    ASSERT_TRUE(reader.Next(CBoxListReader::Restart::Yes));
    reader.SetText(c.written);
    EXPECT_EQ(record.GetFieldValue(1, 0), c.stored) << c.written;
  }
}

// Each box walked as an opened file lays it out: a repeating box once per record
// instance, going back to its group for every instance after the first.
TEST(BoxListReaderTest, RewindsToTheGroupForEachRecordInstance) {
  InMemoryForm form;
  form.AddBox(201, "7{G1}", 1);
  form.AddBox(202, "7{G2}", 1);
  form.AddBox(203, "8");
  CFormRecord record;
  record.fields = {{{201, 1}, "a1"}, {{202, 1}, "b1"}, {{201, 2}, "a2"},
                   {{202, 2}, "b2"}, {{201, 3}, "a3"}, {{203, 0}, "c"}};
  CBoxListReader reader = Walk(form, record);

  std::vector<std::string> walked;
  for (auto restart = CBoxListReader::Restart::Yes; reader.Next(restart);
       restart = CBoxListReader::Restart::No) {
    if (reader.GetInstance() == 0) {
      walked.push_back(Describe(reader));
      continue;
    }
    const std::uint32_t count = record.GetFieldInstanceCount(reader.GetDetails().boxId);
    for (unsigned instance = 1; instance <= count; ++instance) {
      reader.SetInstance(instance);
      reader.RewindToGroup();
      walked.push_back(Describe(reader));
    }
    reader.SetInstance(0);
  }
  const std::vector<std::string> expected = {
      "7 r1 c1 i1 a1", "7 r1 c1 i2 a2", "7 r1 c1 i3 a3",
      "7 r1 c2 i1 b1", "7 r1 c2 i2 b2", "8 r0 c0 i0 c",
  };
  EXPECT_EQ(walked, expected);

  // Once back in the group at instance 2, the walk reads the group's next box at instance 2.
  ASSERT_TRUE(reader.Next(CBoxListReader::Restart::Yes));
  reader.RewindToGroup();
  reader.SetInstance(2);
  reader.RewindToGroup();
  ASSERT_TRUE(reader.Next(CBoxListReader::Restart::No));
  EXPECT_EQ(Describe(reader), "7 r1 c2 i2 b2");
}

}  // namespace
