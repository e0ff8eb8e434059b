// The transfer rules, one template per rule: each case lays a hand-made record onto
// its template, checks what the form list holds, changes some values and saves back
// into a copy of the record, so that a box a rule leaves alone keeps its old value.

#include "formcontent/box_transfer.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "formcontent/template_walk.h"
#include "formcontent/walk_context.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"

namespace {

using Fields = std::map<CFormRecord::FieldKey, std::string>;

// One text of the form list, outside any group: (box identifier, box instance, text).
struct ListText {
  std::string boxId;
  // Counted from 0, while a repeating box counts from 1 in the record: record key {801, 2} is
  // instance 1 of box "23" here. A box that does not repeat uses 0 in both.
  std::int32_t boxInstance;
  std::string text;
};

// One template's round trip: `record` is loaded and checked against `loaded`, then `changes` are
// set in the list and saved. `saved` is the whole record expected afterwards, so it also names the
// fields that must stay as they were.
struct TransferCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  const char* templateName;
  Fields record;
  std::vector<ListText> loaded;
  std::vector<ListText> changes;
  Fields saved;
};

// Saving may alter a box nobody changed, because it writes back the text as loaded: "  r" returns
// as "r" and "*X*" as "X". Values with fewer parts than boxes leave the rest alone: "7|8" fills
// 201 and 202, and 203 keeps "3". In the date case box "17" has its year in 505, before its month
// in 506, so "05", "04", "06" load as "5/6/4". A year "04" loads as "4", but "00" stays "00".
const TransferCase kCases[] = {
    {"PlainBoxes",
     "plain",
     {{{101, 0}, "a"}, {{104, 0}, "  r"}, {{105, 0}, "no rule"}, {{106, 0}, "month alone"}},
     {{"1", 0, "a"}, {"2", 0, ""}, {"4", 0, "r"}, {"5", 0, ""}, {"6", 0, ""}},
     {{"2", 0, "b"}},
     // Every plain box is written, empty or not; boxes of no rule keep their values.
     {{{101, 0}, "a"},
      {{102, 0}, "b"},
      {{103, 0}, ""},
      {{104, 0}, "r"},
      {{105, 0}, "no rule"},
      {{106, 0}, "month alone"}}},
    {"JoinedPartsKeepEmptyPartsAndLeaveBoxesBeyondTheValue",
     "joined",
     {{{201, 0}, "1"}, {{203, 0}, "3"}, {{204, 0}, "x"}},
     {{"7", 0, "1||3"}, {"8", 0, "x"}},
     {{"7", 0, "7|8"}},
     {{{201, 0}, "7"}, {{202, 0}, "8"}, {{203, 0}, "3"}, {{204, 0}, "x"}}},
    {"MultiLine",
     "multi_line",
     {{{301, 0}, "one"}, {{302, 0}, "two"}, {{303, 0}, "three"}, {{304, 0}, "y"}},
     {{"9", 0, "one\r\ntwo\r\nthree"}, {"10", 0, "y"}},
     {{"9", 0, "uno\r\ndos"}},
     {{{301, 0}, "uno"}, {{302, 0}, "dos"}, {{303, 0}, "three"}, {{304, 0}, "y"}}},
    {"YesNoPairs",
     "yes_no",
     {{{401, 0}, "X"}, {{403, 0}, "*X*"}, {{404, 0}, "X"}, {{407, 0}, "X"}, {{409, 0}, "X"}},
     {{"11", 0, "Y"}, {"12", 0, "B"}, {"13", 0, "U"}, {"14", 0, "N"}, {"15", 0, "Y"}},
     // An empty answer writes neither box.
     {{"11", 0, "N"}, {"15", 0, ""}},
     {{{401, 0}, ""},
      {{402, 0}, "X"},
      {{403, 0}, "X"},
      {{404, 0}, "X"},
      {{405, 0}, ""},
      {{406, 0}, ""},
      {{407, 0}, "X"},
      {{408, 0}, ""},
      {{409, 0}, "X"}}},
    {"DatesWithTheirMonthAndYearInEitherOrder",
     "date",
     {{{501, 0}, "1"},
      {{502, 0}, "2"},
      {{503, 0}, "00"},
      {{504, 0}, "05"},
      {{505, 0}, "04"},
      {{506, 0}, "06"},
      {{507, 0}, "5"},
      {{510, 0}, "3"},
      {{511, 0}, "4"},
      {{512, 0}, "5"}},
     {{"16", 0, "1/2/00"}, {"17", 0, "5/6/4"}, {"18", 0, "5/?/?"}, {"19", 0, "3/4/5"}},
     // A "?" part is not written; an empty date writes nothing.
     {{"17", 0, "7/8/09"}, {"18", 0, "6/?/?"}, {"19", 0, ""}},
     {{{501, 0}, "1"},
      {{502, 0}, "2"},
      {{503, 0}, "00"},
      {{504, 0}, "7"},
      {{505, 0}, "09"},
      {{506, 0}, "8"},
      {{507, 0}, "6"},
      {{510, 0}, "3"},
      {{511, 0}, "4"},
      {{512, 0}, "5"}}},
    {"NiNumber",
     "ni_number",
     {{{601, 0}, "AB"}, {{602, 0}, "12"}, {{604, 0}, "56"}, {{605, 0}, "C"}},
     {{"20", 0, "AB|12||56|C"}},
     {{"20", 0, "CD|99"}},
     {{{601, 0}, "CD"}, {{602, 0}, "99"}, {{604, 0}, "56"}, {{605, 0}, "C"}}},
    {"Signatures",
     "signature",
     {{{701, 0}, "J Smith"},
      {{702, 0}, "1"},
      {{703, 0}, "2"},
      {{704, 0}, "04"},
      {{705, 0}, "A N Other"}},
     // A signature without a date ends in a blank.
     {{"21", 0, "J Smith 1/2/4"}, {"22", 0, "A N Other "}},
     {{"21", 0, "Jane Smith 3/4/05"}},
     {{{701, 0}, "Jane Smith"},
      {{702, 0}, "3"},
      {{703, 0}, "4"},
      {{704, 0}, "05"},
      {{705, 0}, "A N Other"}}},
    {"RepeatingBoxesEveryInstance",
     "repeating",
     {{{801, 1}, "a"},
      {{801, 2}, "b"},
      {{801, 3}, "c"},
      {{811, 1}, "1"},
      {{812, 1}, "1"},
      {{813, 1}, "01"},
      {{811, 2}, "2"},
      {{812, 2}, "2"},
      {{813, 2}, "02"}},
     {{"23", 0, "a"}, {"23", 1, "b"}, {"23", 2, "c"}, {"24", 0, "1/1/1"}, {"24", 1, "2/2/2"}},
     {{"23", 1, "B"}},
     // A year is written back as the number it was read as.
     {{{801, 1}, "a"},
      {{801, 2}, "B"},
      {{801, 3}, "c"},
      {{811, 1}, "1"},
      {{812, 1}, "1"},
      {{813, 1}, "1"},
      {{811, 2}, "2"},
      {{812, 2}, "2"},
      {{813, 2}, "2"}}},
};

// Each case gets a fresh fixture with its template loaded and one selected form instance in an
// otherwise empty list.
class BoxTransferTest : public testing::TestWithParam<TransferCase> {
 protected:
  void SetUp() override {
    // Set before the template is loaded, so that a message box raised during loading is recorded
    // too and fails the case in TearDown.
    SetPresenter(&presenter_);
    const std::string path = std::string(TEST_TEMPLATES) + "/" + GetParam().templateName + ".qvf";
    ASSERT_TRUE(form_.LoadForm(path.c_str(), false)) << path;
    // The walk moves values into and out of the selected form instance, so one has to exist and be
    // selected before the first walk.
    list_.AddForm("Test", "Test", CFormList::AfterAdding::SelectNewInstance);
  }
  void TearDown() override {
    // The presenter is a member of the fixture, so the process-wide pointer is cleared before the
    // fixture is destroyed.
    SetPresenter(nullptr);
    EXPECT_TRUE(presenter_.MessageBoxes().empty());
  }

  // The reader is built once, before any record exists, and reaches the form and record through
  // context_. Setting the context for each walk lets the same reader load from one record and
  // later save into another.
  void Walk(CFormRecord& record, TransferDirection direction) {
    context_.Set(form_, record);
    WalkTemplate(reader_, record, list_, direction);
    context_.Reset();
  }

  // Leaves the box instance it read as the current one, so callers must set the instance they need
  // next.
  std::string ListTextAt(const std::string& boxId, std::int32_t boxInstance) {
    list_.SetCurrentBoxInstance(boxInstance);
    return list_.GetBoxText(boxId, 0, 0);
  }

  RecordingPresenter presenter_;
  CFormInvisible form_{CFormInvisible::DataOnly};
  CWalkContext context_;
  // Built from context_, so it must be declared after it: members are initialised in the order of
  // their declaration.
  CBoxListReader reader_{context_.Operations()};
  CFormList list_;
};

TEST_P(BoxTransferTest, LoadsTheRecordAndSavesTheChangedValuesBack) {
  CFormRecord record;
  record.fields = GetParam().record;
  Walk(record, TransferDirection::Load);
  for (const ListText& text : GetParam().loaded) {
    EXPECT_EQ(ListTextAt(text.boxId, text.boxInstance), text.text)
        << text.boxId << " instance " << text.boxInstance;
  }

  for (const ListText& change : GetParam().changes) {
    list_.SetCurrentBoxInstance(change.boxInstance);
    list_.SetBoxText(change.boxId, 0, 0, change.text);
  }
  // The walk sets the box instance itself only for repeating boxes. Others are transferred at the
  // current one, which the loops above may have left elsewhere, such as at 1 after the change to
  // box "23".
  list_.SetCurrentBoxInstance(0);
  CFormRecord saved = record;
  Walk(saved, TransferDirection::Save);
  // Comparing the whole map also catches fields added or lost: PlainBoxes expects an empty {103,
  // 0} that its first record did not hold.
  EXPECT_EQ(saved.fields, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Rules, BoxTransferTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TransferCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(BoxTransferDateTest, ADateWithTooFewPartsFailsTheSave) {
  CFormInvisible form(CFormInvisible::DataOnly);
  ASSERT_TRUE(form.LoadForm(TEST_TEMPLATES "/date.qvf", false));
  CWalkContext context;
  CBoxListReader reader(context.Operations());
  CFormList list;
  list.AddForm("Test", "Test", CFormList::AfterAdding::SelectNewInstance);
  // Two parts where a date needs three. An empty date would write nothing, and "6/?/?" still has
  // three parts, so neither of those fails.
  list.SetBoxText("16", 0, 0, "1/2");
  CFormRecord record;
  context.Set(form, record);
  EXPECT_THROW(WalkTemplate(reader, record, list, TransferDirection::Save), std::invalid_argument);
}

}  // namespace
