#pragma once
// Finds, or opens, the row of each place that one field's rules write. A place is
// looked at once per field, so that all the rules of a field that name a new row
// write the same new row, and opening values go only to a row this field opened.

#include "app/consumer/node_integers.h"
#include "app/consumer/row_place.h"

#include <vector>

namespace consumer {

struct FoundRow {
  CBrelDaoRecordset* row = nullptr;  // null when the table is full: the rules are dropped
  bool opened = false;
};

class RowOpener {
 public:
  RowOpener(ReturnData& data, NodeIntegers& integers) : data_(data), integers_(integers) {}

  FoundRow Find(const RowPlace& place);

 private:
  struct Seen {
    const RowPlace* place;
    FoundRow found;
  };

  FoundRow Open(const RowPlace& place);
  FoundRow OpenCurrent(const RowPlace& place);
  FoundRow OpenShared(const RowPlace& place);
  FoundRow FindByKey(const RowPlace& place);
  // Appends row `count` when there is room; its index, or -1.
  int Append(const RowPlace& place);
  // Row `index`, or none unless 0 <= index < count.
  CBrelDaoRecordset* RowAt(const RowPlace& place, int index);

  ReturnData& data_;
  NodeIntegers& integers_;
  std::vector<Seen> seen_;
};

}  // namespace consumer
