#pragma once
// The transfer rules: how the value of the box the walk stands on moves between the
// form record (one value per template box) and the form list (one value per box
// identifier, row, column and instance). Some values span several template boxes: a
// multi-line text, a date in day, month and year boxes, an NI number in five boxes, a
// yes/no question as two tick boxes, a signature with its date. A rule leaves the walk
// on the last box it used, so the walk goes on after it.

#include "formcontent/box_list_reader.h"
#include "formcontent/form_list.h"

enum class TransferDirection {
  Load = 0,  // record -> form list, while a file is opened
  Save = 1,  // form list -> record, while a file is saved
};

// A date value with fewer parts than its boxes need, in a save, throws
// std::invalid_argument.
void TransferBox(CBoxListReader& reader, CFormList& list, TransferDirection direction);
