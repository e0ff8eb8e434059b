#pragma once
// Counting the rows in use of a grid (a table of boxes on a form) for the filing views.

#include <cstdint>
#include <initializer_list>

#include "formcontent/form_list.h"

// A set of grid columns, 1 to 31.
using Columns = std::uint32_t;

constexpr Columns ColumnSet(std::initializer_list<int> columns) {
  Columns set = 0;
  for (int column : columns) set |= Columns{1} << column;
  return set;
}

constexpr Columns ColumnRange(int first, int last) {
  Columns set = 0;
  for (int column = first; column <= last; ++column) set |= Columns{1} << column;
  return set;
}

// A row is in use when one of its text columns counts or one of its tick columns is
// ticked. With a walked box, the rows of each of its box instances add up.
struct GridCount {
  const char* key;
  const char* form;
  const char* grid;
  int firstRow;
  int lastRow;
  const char* walkedBox;
  Columns textColumns;
  Columns tickColumns;
};

// The rows in use of the rule's grid on its form; 0 when the set has no such form.
// Leaves the current form as it found it.
std::int32_t CountGridRows(CFormList& forms, const GridCount& rule);
