#pragma once
// One walk over a template's boxes that moves every value of one form record into the
// selected form instance of the form list (load) or back (save). A repeating box is
// transferred once per instance: record instances 1 to n are the list's box instances
// 0 to n - 1.

#include "formcontent/box_list_reader.h"
#include "formcontent/box_transfer.h"
#include "formcontent/form_list.h"
#include "formcontent/form_record.h"

// `reader` walks the template and `record`; the form list's selection names the form
// instance. Throws what the transfer rules throw.
void WalkTemplate(CBoxListReader& reader, const CFormRecord& record, CFormList& list,
                  TransferDirection direction);
