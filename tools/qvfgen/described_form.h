#pragma once
// The form as the description tool sees it: the model with its document information
// open, for the header values, page names and canvas offsets that no building call
// sets, and for the shape records no building call adds.

#include "forms/form_invisible.h"

class DescribedForm : public CFormInvisible {
 public:
  using CFormInvisible::CFormInvisible;
  using CFormInvisible::GetDocInfo;
};
