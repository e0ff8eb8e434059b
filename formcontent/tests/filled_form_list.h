#pragma once
// A form list filled with the boxes a test names, as opening a file would fill it.

#include <cstdint>
#include <initializer_list>

#include "formcontent/form_list.h"

struct Stored {
  const char* form;
  std::int32_t formInstance;
  const char* box;
  std::int32_t boxInstance;
  std::int32_t row;
  std::int32_t column;
  const char* text;
};

// Each box stored as a file would load it, so that its box instances count.
inline CFormList Filled(std::initializer_list<Stored> boxes) {
  CFormList forms;
  for (const Stored& box : boxes) {
    while (forms.GetInstanceCount(box.form) <= box.formInstance) {
      forms.AddForm(box.form, box.form, CFormList::AfterAdding::KeepSelection);
    }
    forms.SelectForm(box.form);
    forms.SetCurrentInstance(box.formInstance);
    forms.StoreLoadedBox(box.box, box.row, box.column, box.boxInstance + 1, box.text);
  }
  return forms;
}
