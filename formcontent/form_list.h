#pragma once
// CFormList, the forms of one open forms-data file: which forms, how many instances of
// each, and the text of every box by box identifier, form instance, box instance, row
// and column. Boxes are read and written through a selection (form, form instance, box
// instance). The selected form is the list's own item, never a copy, so that selecting
// a form or adding an instance costs the same however many boxes the form holds.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

// The key of one box text within a form instance. Texts compare exactly, case included.
struct CBoxKey {
  std::string boxId;
  std::int32_t boxInstance = 0;
  std::int32_t row = 0;
  std::int32_t column = 0;

  bool operator==(const CBoxKey& other) const = default;
};

struct CBoxKeyHash {
  std::size_t operator()(const CBoxKey& key) const;
};

using CBoxTexts = std::unordered_map<CBoxKey, std::string, CBoxKeyHash>;

// One form of the set with all its instances.
struct CFormListItem {
  std::string code;
  // The form code of the file's record the form came from.
  std::string tabName;
  // The box texts of each instance, apart, so that the boxes of the instance at work
  // lie together however many instances there are. At least one while the form is in
  // the list.
  std::deque<CBoxTexts> instances;
  // Per box identifier, the highest 0-based box instance loaded, kept only above 0.
  std::unordered_map<std::string, std::int32_t> boxInstanceCounts;
};

class CFormList {
 public:
  enum class AfterAdding { KeepSelection, SelectNewInstance };

  CFormList();

  int GetFormCount() const { return static_cast<int>(items_.size()); }
  // False, leaving the selection, when there is no such form.
  bool SelectForm(const std::string& code);
  bool SelectFormByIndex(int index);
  const std::string& GetCurrentFormCode() const { return Current().code; }
  const std::string& GetCurrentFormTab() const { return Current().tabName; }

  // Nothing changes for an instance the selected form does not have.
  void SetCurrentInstance(std::int32_t instance);
  std::int32_t GetCurrentInstance() const { return currentInstance_; }
  void SetCurrentBoxInstance(std::int32_t instance) { currentBoxInstance_ = instance; }
  std::int32_t GetCurrentBoxInstance() const { return currentBoxInstance_; }

  // 0 when the set has no such form.
  std::int32_t GetInstanceCount(const std::string& code) const;
  // In the selected form; 1 for a box never loaded as a repeating box.
  std::int32_t GetBoxInstanceCount(const std::string& boxId) const;

  // At the selection; "" when nothing is stored.
  std::string GetBoxText(const std::string& boxId, std::int32_t row, std::int32_t column) const;
  // At the selection; the box instance counts are left as they are.
  void SetBoxText(const std::string& boxId, std::int32_t row, std::int32_t column,
                  const std::string& text);
  // A box read from a file, at the selected form instance. `templateInstance` is the
  // 1-based instance of a repeating box, or 0 for a single box; it counts towards the
  // box's instance count.
  void StoreLoadedBox(const std::string& boxId, std::int32_t row, std::int32_t column,
                      std::int32_t templateInstance, const std::string& text);

  // Adds an instance of the form, or the form itself with `tabName`; returns the new
  // instance's 0-based number.
  std::int32_t AddForm(const std::string& code, const std::string& tabName,
                       AfterAdding afterAdding);
  // The instances after it move down by one; the form goes when its last instance
  // goes. Nothing happens for a form or an instance the set does not have.
  void DeleteInstance(const std::string& code, std::int32_t instance);

 private:
  int IndexOf(const std::string& code) const;
  void Select(int index);
  CFormListItem& Current();
  const CFormListItem& Current() const;
  CBoxTexts& CurrentTexts();

  std::vector<CFormListItem> items_;
  // The selected item's index, or -1 with no form selected: boxes set then go to the
  // one instance of `unlisted_`, which belongs to no form and is never saved.
  int currentIndex_ = -1;
  CFormListItem unlisted_;
  std::int32_t currentInstance_ = 0;
  std::int32_t currentBoxInstance_ = 0;
};
