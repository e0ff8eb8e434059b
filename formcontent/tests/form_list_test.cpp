// The form set: selection, box texts and their instance counts, adding and deleting
// form instances.

#include "formcontent/form_list.h"

#include <gtest/gtest.h>

namespace {

using AfterAdding = CFormList::AfterAdding;

// "SA100" with one instance and "Trade" with three, each instance holding its number in
// box "1", and "Trade" selected at instance 0.
CFormList SampleList() {
  // Each AddForm selects the instance it adds, so the SetBoxText after it writes into that
  // instance. The closing SelectForm takes the selection from "Trade" instance 2 back to 0.
  CFormList list;
  list.AddForm("SA100", "SA100", AfterAdding::SelectNewInstance);
  list.SetBoxText("1", 0, 0, "main");
  for (int instance = 0; instance < 3; ++instance) {
    list.AddForm("Trade", "SA103", AfterAdding::SelectNewInstance);
    list.SetBoxText("1", 0, 0, "trade " + std::to_string(instance));
  }
  list.SelectForm("Trade");
  return list;
}

// Changes the list's selection as a side effect. An instance outside the form is ignored by
// SetCurrentInstance, so the text would then be that of the instance selected before.
std::string TextAt(CFormList& list, std::int32_t instance) {
  list.SetCurrentInstance(instance);
  return list.GetBoxText("1", 0, 0);
}

TEST(FormListTest, SelectsFormsByExactCodeAndIndex) {
  CFormList list = SampleList();
  EXPECT_EQ(list.GetFormCount(), 2);
  EXPECT_EQ(list.GetInstanceCount("Trade"), 3);
  EXPECT_EQ(list.GetInstanceCount("trade"), 0);
  // The code differs from "SA100" only in case and is not found; a failed selection leaves the
  // current form as it was.
  EXPECT_FALSE(list.SelectForm("sa100"));
  EXPECT_EQ(list.GetCurrentFormCode(), "Trade");

  // Indexes follow the order in which the forms were added, from 0. With two forms, 2 and -1 are
  // both refused and keep the selection.
  ASSERT_TRUE(list.SelectFormByIndex(0));
  EXPECT_EQ(list.GetCurrentFormCode(), "SA100");
  EXPECT_EQ(list.GetBoxText("1", 0, 0), "main");
  EXPECT_FALSE(list.SelectFormByIndex(2));
  EXPECT_FALSE(list.SelectFormByIndex(-1));
  EXPECT_EQ(list.GetCurrentFormCode(), "SA100");

  ASSERT_TRUE(list.SelectForm("Trade"));
  EXPECT_EQ(list.GetCurrentFormTab(), "SA103");
  EXPECT_EQ(TextAt(list, 2), "trade 2");
}

TEST(FormListTest, InstanceSelectionStaysWithinTheForm) {
  struct Case {
    std::int32_t asked;
    std::int32_t selected;
  };
  // "Trade" has instances 0 to 2 and starts at 1. Asking for 3, which equals the count, or for -1
  // leaves 1 selected.
  const Case kCases[] = {{1, 1}, {2, 2}, {3, 1}, {-1, 1}};
  for (const Case& c : kCases) {
    CFormList list = SampleList();
    list.SetCurrentInstance(1);
    list.SetCurrentBoxInstance(4);
    list.SetCurrentInstance(c.asked);
    EXPECT_EQ(list.GetCurrentInstance(), c.selected) << c.asked;
    // A selection that is accepted resets the box instance from 4 to 0, even when it names the
    // instance already selected; a refused one leaves it at 4.
    EXPECT_EQ(list.GetCurrentBoxInstance(), c.asked == c.selected ? 0 : 4) << c.asked;
  }
}

TEST(FormListTest, AnAddedInstanceOfTheSelectedFormCanBeSelectedAtOnce) {
  CFormList list = SampleList();
  // AddForm returns the index of the new instance, 3 after 0 to 2. The tab given here is dropped
  // because the form already has "SA103".
  EXPECT_EQ(list.AddForm("Trade", "ignored", AfterAdding::KeepSelection), 3);
  list.SetCurrentInstance(3);
  EXPECT_EQ(list.GetCurrentInstance(), 3);
  list.SetBoxText("1", 0, 0, "trade 3");
  // Going to another form and back checks that the added instance was stored in the set and not
  // just in the current selection.
  list.SelectForm("SA100");
  EXPECT_EQ(list.GetInstanceCount("Trade"), 4);
  list.SelectForm("Trade");
  EXPECT_EQ(list.GetCurrentFormTab(), "SA103");
  EXPECT_EQ(TextAt(list, 3), "trade 3");
}

TEST(FormListTest, BoxTextsAndInstanceCounts) {
  CFormList list;
  list.AddForm("SA100", "SA100", AfterAdding::SelectNewInstance);
  // A box that was never stored reads as "" and counts one instance, not none.
  EXPECT_EQ(list.GetBoxText("F250", 0, 0), "");
  EXPECT_EQ(list.GetBoxInstanceCount("F250"), 1);

  list.SetCurrentBoxInstance(3);
  list.SetBoxText("F250", 1, 2, "set");
  // SetBoxText at box instance 3 does not raise the count; only StoreLoadedBox does.
  EXPECT_EQ(list.GetBoxInstanceCount("F250"), 1);
  EXPECT_EQ(list.GetBoxText("F250", 1, 2), "set");
  EXPECT_EQ(list.GetBoxText("F250", 2, 1), "");

  // Template instances 1 and 3 of a repeating box, then a single box.
  list.StoreLoadedBox("R", 0, 0, 1, "first");
  EXPECT_EQ(list.GetBoxInstanceCount("R"), 1);
  list.StoreLoadedBox("R", 0, 0, 3, "third");
  // Stored after instance 3, so the order of loading must not matter. Template instances start at
  // 1 and box instances at 0: template instance 2 is read back as box instance 1.
  list.StoreLoadedBox("R", 0, 0, 2, "second");
  EXPECT_EQ(list.GetBoxInstanceCount("R"), 3);
  list.StoreLoadedBox("S", 0, 0, 0, "single");

  const std::pair<std::int32_t, const char*> kStored[] = {
      {0, "first"}, {1, "second"}, {2, "third"}};
  for (const auto& [boxInstance, text] : kStored) {
    list.SetCurrentBoxInstance(boxInstance);
    EXPECT_EQ(list.GetBoxText("R", 0, 0), text) << boxInstance;
  }
  list.SetCurrentBoxInstance(0);
  EXPECT_EQ(list.GetBoxText("S", 0, 0), "single");
}

TEST(FormListTest, DeletingAnInstance) {
  struct Case {
    const char* what;
    std::int32_t deleted;
    std::int32_t count;
    std::vector<std::string> texts;
  };
  const Case kCases[] = {
      {"the first", 0, 2, {"trade 1", "trade 2"}},
      {"the middle", 1, 2, {"trade 0", "trade 2"}},
      {"the last", 2, 2, {"trade 0", "trade 1"}},
      {"one equal to the count", 3, 3, {"trade 0", "trade 1", "trade 2"}},
      {"a negative one", -1, 3, {"trade 0", "trade 1", "trade 2"}},
  };
  for (const Case& c : kCases) {
    CFormList list = SampleList();
    // Selects the middle instance, so that the rows delete before, at and after the selection.
    list.SetCurrentInstance(1);
    list.DeleteInstance("Trade", c.deleted);
    EXPECT_EQ(list.GetInstanceCount("Trade"), c.count) << c.what;
    EXPECT_EQ(list.GetCurrentFormCode(), "Trade") << c.what;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      // The instances after a deleted one move down: with 1 deleted, "trade 2" is found at index
      // 1.
      EXPECT_EQ(TextAt(list, static_cast<std::int32_t>(i)), c.texts[i]) << c.what << " " << i;
    }
  }
}

TEST(FormListTest, DeletingTheOnlyInstanceRemovesTheForm) {
  CFormList list = SampleList();
  list.SelectForm("SA100");
  list.DeleteInstance("SA100", 0);
  EXPECT_EQ(list.GetFormCount(), 1);
  // With the selected form gone the selection passes to the remaining one, at its instance 0.
  EXPECT_EQ(list.GetCurrentFormCode(), "Trade");
  EXPECT_EQ(list.GetBoxText("1", 0, 0), "trade 0");

  // Index 0 is deleted three times because the others move down each time. The last deletion
  // removes the form, and an empty list answers with "" throughout.
  for (int i = 0; i < 3; ++i) list.DeleteInstance("Trade", 0);
  EXPECT_EQ(list.GetFormCount(), 0);
  EXPECT_EQ(list.GetCurrentFormCode(), "");
  EXPECT_EQ(list.GetCurrentFormTab(), "");
  EXPECT_EQ(list.GetBoxText("1", 0, 0), "");
}

TEST(FormListTest, DeletingAnotherFormKeepsTheSelectedOne) {
  CFormList list = SampleList();
  list.AddForm("Land", "SA105", AfterAdding::KeepSelection);
  list.SetCurrentInstance(2);
  // One form before the selected one and one after it.
  for (const char* deleted : {"SA100", "Land"}) {
    list.DeleteInstance(deleted, 0);
    EXPECT_EQ(list.GetCurrentFormCode(), "Trade") << deleted;
    EXPECT_EQ(list.GetCurrentFormTab(), "SA103") << deleted;
    // Deleting from another form keeps the selected form but returns it to instance 0. TextAt then
    // selects 2 again, so the second round starts from 2 as the first did.
    EXPECT_EQ(list.GetCurrentInstance(), 0) << deleted;
    EXPECT_EQ(TextAt(list, 2), "trade 2") << deleted;
  }
  EXPECT_EQ(list.GetFormCount(), 1);
}

TEST(FormListTest, DeletingAnInstanceRecountsTheBoxInstances) {
  CFormList list;
  list.AddForm("Trade", "SA103", AfterAdding::SelectNewInstance);
  // A lone template instance 2 already makes the count 2, since the highest instance counts and
  // not the number stored.
  list.StoreLoadedBox("R", 0, 0, 2, "a");
  list.AddForm("Trade", "SA103", AfterAdding::SelectNewInstance);
  for (std::int32_t templateInstance = 1; templateInstance <= 4; ++templateInstance) {
    list.StoreLoadedBox("R", 0, 0, templateInstance, "b");
  }
  EXPECT_EQ(list.GetBoxInstanceCount("R"), 4);

  list.DeleteInstance("Trade", 1);
  // The count falls from 4 to 2, the highest that the remaining instance holds, so it is not a
  // mark that only rises.
  EXPECT_EQ(list.GetBoxInstanceCount("R"), 2);
  list.DeleteInstance("Trade", 0);
  EXPECT_EQ(list.GetFormCount(), 0);
}

}  // namespace
