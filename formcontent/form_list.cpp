/*
 * Keeps the forms of one file in memory: a list of forms, each with its instances, and in each
 * instance the box texts keyed by box, box instance, row and column. Reads and writes go through a
 * shared selection of form, instance and box instance, so callers select before they touch a box.
 * Choosing a form resets the two inner levels to 0. While no form is selected, a spare unlisted
 * item stands in, so box access still has an instance to work on.
 */
#include "formcontent/form_list.h"

#include <algorithm>
#include <functional>

namespace {

std::int32_t InstanceCount(const CFormListItem& item) {
  return static_cast<std::int32_t>(item.instances.size());
}

// A form of one instance holding no text.
CFormListItem NewItem(const std::string& code, const std::string& tabName) {
  CFormListItem item;
  item.code = code;
  item.tabName = tabName;
  item.instances.resize(1);
  return item;
}

// Form instance `deleted` goes; later instances move down by one. The box instance
// counts are worked out again from what remains.
void RemoveFormInstance(CFormListItem& item, std::int32_t deleted) {
  // The caller must have checked the range; erasing outside it is undefined.
  item.instances.erase(item.instances.begin() + deleted);
  item.boxInstanceCounts.clear();
  for (const CBoxTexts& texts : item.instances) {
    for (const auto& [key, text] : texts) {
      // The map holds the highest box instance, counted from 0, and has no entry for a box that
      // only uses instance 0. Texts under instances 0, 1 and 2 therefore give 2.
      if (key.boxInstance == 0) continue;
      std::int32_t& highest = item.boxInstanceCounts[key.boxId];
      highest = std::max(highest, key.boxInstance);
    }
  }
}

}  // namespace

// Covers all four parts of the key, so the same box in different rows or instances usually lands
// in different buckets.
std::size_t CBoxKeyHash::operator()(const CBoxKey& key) const {
  std::size_t hash = std::hash<std::string>()(key.boxId);
  for (const std::int32_t part : {key.boxInstance, key.row, key.column}) {
    hash = hash * 31 + static_cast<std::uint32_t>(part);
  }
  return hash;
}

// The spare item starts with one instance, which makes instance 0 valid before any form exists.
CFormList::CFormList() : unlisted_(NewItem({}, {})) {}

// Codes compare exactly, case included; -1 means not found.
int CFormList::IndexOf(const std::string& code) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].code == code) return static_cast<int>(i);
  }
  return -1;
}

CFormListItem& CFormList::Current() {
  return currentIndex_ < 0 ? unlisted_ : items_[static_cast<std::size_t>(currentIndex_)];
}

const CFormListItem& CFormList::Current() const {
  return currentIndex_ < 0 ? unlisted_ : items_[static_cast<std::size_t>(currentIndex_)];
}

CBoxTexts& CFormList::CurrentTexts() {
  return Current().instances[static_cast<std::size_t>(currentInstance_)];
}

void CFormList::Select(int index) {
  currentIndex_ = index;
  currentInstance_ = 0;
  currentBoxInstance_ = 0;
}

// An unknown code returns false and leaves the whole selection unchanged.
bool CFormList::SelectForm(const std::string& code) {
  const int index = IndexOf(code);
  if (index < 0) return false;
  Select(index);
  return true;
}

bool CFormList::SelectFormByIndex(int index) {
  if (index < 0 || index >= GetFormCount()) return false;
  Select(index);
  return true;
}

void CFormList::SetCurrentInstance(std::int32_t instance) {
  // A negative instance is refused too: nothing would ever save what went there.
  if (currentIndex_ < 0 || instance < 0 || instance >= InstanceCount(Current())) return;
  currentInstance_ = instance;
  currentBoxInstance_ = 0;
}

std::int32_t CFormList::GetInstanceCount(const std::string& code) const {
  const int index = IndexOf(code);
  return index < 0 ? 0 : InstanceCount(items_[static_cast<std::size_t>(index)]);
}

std::int32_t CFormList::GetBoxInstanceCount(const std::string& boxId) const {
  const CFormListItem& current = Current();
  const auto found = current.boxInstanceCounts.find(boxId);
  // Turns the highest index into a count: a stored 2 means 3 instances, and no entry means 1, even
  // for a box that was never stored.
  return found == current.boxInstanceCounts.end() ? 1 : found->second + 1;
}

std::string CFormList::GetBoxText(const std::string& boxId, std::int32_t row,
                                  std::int32_t column) const {
  const CBoxTexts& texts = Current().instances[static_cast<std::size_t>(currentInstance_)];
  // Uses find, so reading a missing box gives an empty text without adding an entry.
  const auto found = texts.find({boxId, currentBoxInstance_, row, column});
  return found == texts.end() ? std::string() : found->second;
}

void CFormList::SetBoxText(const std::string& boxId, std::int32_t row, std::int32_t column,
                           const std::string& text) {
  CurrentTexts()[{boxId, currentBoxInstance_, row, column}] = text;
}

void CFormList::StoreLoadedBox(const std::string& boxId, std::int32_t row, std::int32_t column,
                               std::int32_t templateInstance, const std::string& text) {
  std::unordered_map<std::string, std::int32_t>& counts = Current().boxInstanceCounts;
  // Template instances count from 1, with 0 for a box that does not repeat, so 0 and 1 both become
  // box instance 0 and 3 becomes 2.
  const std::int32_t boxInstance = templateInstance == 0 ? 0 : templateInstance - 1;
  if (templateInstance > 1) {
    const auto found = counts.find(boxId);
    if (found == counts.end()) {
      counts.emplace(boxId, boxInstance);
    } else if (templateInstance > found->second + 1) {
      // Only a higher instance raises the mark, so boxes may load in any order: with 1 stored,
      // template instance 3 exceeds 2 and stores 2, while a later 2 changes nothing.
      found->second = boxInstance;
    }
  }
  // Files the text under the box instance worked out above, not the selected one, but in the
  // selected form instance.
  CurrentTexts()[{boxId, boxInstance, row, column}] = text;
}

std::int32_t CFormList::AddForm(const std::string& code, const std::string& tabName,
                                AfterAdding afterAdding) {
  int index = IndexOf(code);
  std::int32_t added = 0;
  if (index >= 0) {
    std::deque<CBoxTexts>& instances = items_[static_cast<std::size_t>(index)].instances;
    added = static_cast<std::int32_t>(instances.size());
    // A form already listed gains an empty instance and keeps its tab name; the one passed in is
    // used only for a new form.
    instances.emplace_back();
  } else {
    items_.push_back(NewItem(code, tabName));
    index = GetFormCount() - 1;
  }
  if (afterAdding == AfterAdding::SelectNewInstance) {
    Select(index);
    // Set after Select, which puts the instance back to 0.
    currentInstance_ = added;
  }
  return added;
}

void CFormList::DeleteInstance(const std::string& code, std::int32_t instance) {
  const int index = IndexOf(code);
  if (index < 0) return;
  CFormListItem& item = items_[static_cast<std::size_t>(index)];
  // A negative instance would move instance 0's texts under -1, where they are lost.
  if (instance < 0 || instance >= InstanceCount(item)) return;
  RemoveFormInstance(item, instance);
  if (item.instances.empty()) {
    items_.erase(items_.begin() + index);
    if (currentIndex_ == index) {
      // The first form left takes the selection; with none left, nothing is selected.
      currentIndex_ = items_.empty() ? -1 : 0;
      // Drops whatever was written to the spare item, so it is empty if the list has just lost its
      // last form.
      unlisted_ = NewItem({}, {});
    } else if (currentIndex_ > index) {
      // Forms after the erased one moved down a place, so the index follows to keep the same form
      // selected.
      --currentIndex_;
    }
  }
  // Deleting any instance, even one of another form, returns the selection to instance 0, which
  // exists in every listed form.
  currentInstance_ = 0;
  currentBoxInstance_ = 0;
}
