#pragma once
// What a box walk works on: one loaded template and one form record. The box-list
// reader reaches them only through the four operations the context gives it, so one
// reader serves every template and record a document walks.

#include "formcontent/box_list_reader.h"
#include "formcontent/form_record.h"
#include "forms/form_invisible.h"

class CWalkContext {
 public:
  // Both must outlive the walk; Reset before either goes.
  void Set(const CFormInvisible& form, CFormRecord& record) {
    form_ = &form;
    record_ = &record;
  }
  void Reset() {
    form_ = nullptr;
    record_ = nullptr;
  }

  // Operations bound to this context, whatever it is set to when they run. Outside a
  // walk they read nothing, write nothing and find no box.
  CBoxListReader::Operations Operations();

 private:
  const CFormInvisible* form_ = nullptr;
  CFormRecord* record_ = nullptr;
};
