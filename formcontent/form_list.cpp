#include "formcontent/form_list.h"

#include <algorithm>

namespace {

// The bytes taken as signed, as the hash has always been.
std::uint32_t ByteSum(const std::string& text) {
  std::uint32_t sum = 0;
  for (char c : text)
    sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
  return sum;
}

// The box contents of `item` without form instance `deleted`; later instances move
// down by one. The box instance counts are worked out again from what remains.
void RemoveFormInstance(CFormListItem& item, std::int32_t deleted) {
  std::unordered_map<CBoxKey, std::string, CBoxKeyHash> remaining;
  item.boxInstanceCounts.clear();
  for (auto& [key, text] : item.boxContents) {
    if (key.formInstance == deleted) continue;
    CBoxKey moved = key;
    if (moved.formInstance > deleted) --moved.formInstance;
    if (moved.boxInstance > 0) {
      std::int32_t& highest = item.boxInstanceCounts[moved.boxId];
      highest = std::max(highest, moved.boxInstance);
    }
    remaining.emplace(std::move(moved), std::move(text));
  }
  item.boxContents = std::move(remaining);
}

}  // namespace

std::size_t CBoxKeyHash::operator()(const CBoxKey& key) const {
  const std::uint32_t hash = ByteSum(key.boxId) ^ ByteSum(key.formCode) ^
                             static_cast<std::uint32_t>(key.formInstance) * 10000u ^
                             static_cast<std::uint32_t>(key.boxInstance) * 100000u ^
                             static_cast<std::uint32_t>(key.column) ^
                             static_cast<std::uint32_t>(key.row);
  return hash >> 4;
}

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

void CFormList::Select(int index) {
  currentIndex_ = index;
  currentInstance_ = 0;
  currentBoxInstance_ = 0;
}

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
  if (instance < 0 || instance >= Current().instanceCount) return;
  currentInstance_ = instance;
  currentBoxInstance_ = 0;
}

std::int32_t CFormList::GetInstanceCount(const std::string& code) const {
  const int index = IndexOf(code);
  return index < 0 ? 0 : items_[static_cast<std::size_t>(index)].instanceCount;
}

std::int32_t CFormList::GetBoxInstanceCount(const std::string& boxId) const {
  const CFormListItem& current = Current();
  const auto found = current.boxInstanceCounts.find(boxId);
  return found == current.boxInstanceCounts.end() ? 1 : found->second + 1;
}

std::string CFormList::GetBoxText(const std::string& boxId, std::int32_t row,
                                  std::int32_t column) const {
  const CFormListItem& current = Current();
  const CBoxKey key{current.code, currentInstance_, boxId, currentBoxInstance_, row, column};
  const auto found = current.boxContents.find(key);
  return found == current.boxContents.end() ? std::string() : found->second;
}

void CFormList::SetBoxText(const std::string& boxId, std::int32_t row, std::int32_t column,
                           const std::string& text) {
  CFormListItem& current = Current();
  current.boxContents[{current.code, currentInstance_, boxId, currentBoxInstance_, row, column}] =
      text;
}

void CFormList::StoreLoadedBox(const std::string& boxId, std::int32_t row, std::int32_t column,
                               std::int32_t templateInstance, const std::string& text) {
  CFormListItem& current = Current();
  const std::int32_t boxInstance = templateInstance == 0 ? 0 : templateInstance - 1;
  if (templateInstance > 1) {
    const auto found = current.boxInstanceCounts.find(boxId);
    if (found == current.boxInstanceCounts.end()) {
      current.boxInstanceCounts.emplace(boxId, boxInstance);
    } else if (templateInstance > found->second + 1) {
      found->second = boxInstance;
    }
  }
  current.boxContents[{current.code, currentInstance_, boxId, boxInstance, row, column}] = text;
}

std::int32_t CFormList::AddForm(const std::string& code, const std::string& tabName,
                                AfterAdding afterAdding) {
  int index = IndexOf(code);
  std::int32_t added = 0;
  if (index >= 0) {
    added = items_[static_cast<std::size_t>(index)].instanceCount++;
  } else {
    CFormListItem item;
    item.code = code;
    item.tabName = tabName;
    item.instanceCount = 1;
    items_.push_back(std::move(item));
    index = GetFormCount() - 1;
  }
  if (afterAdding == AfterAdding::SelectNewInstance) {
    Select(index);
    currentInstance_ = added;
  }
  return added;
}

void CFormList::DeleteInstance(const std::string& code, std::int32_t instance) {
  const int index = IndexOf(code);
  if (index < 0) return;
  CFormListItem& item = items_[static_cast<std::size_t>(index)];
  // A negative instance would move instance 0's texts under -1, where they are lost.
  if (instance < 0 || instance >= item.instanceCount) return;
  RemoveFormInstance(item, instance);
  if (--item.instanceCount == 0) {
    items_.erase(items_.begin() + index);
    if (currentIndex_ == index) {
      // The first form left takes the selection; with none left, nothing is selected.
      currentIndex_ = items_.empty() ? -1 : 0;
      unlisted_ = CFormListItem();
    } else if (currentIndex_ > index) {
      --currentIndex_;
    }
  }
  currentInstance_ = 0;
  currentBoxInstance_ = 0;
}
