#pragma once
// The operations a .qvz file can ask the engine to fail, so that every failure road
// of a caller can be tested with a file.

#include "platform/com/hresult.h"

#include <string_view>

enum class QvzOperation {
  Open,
  Root,
  Fetch,  // getting a node or field from its parent by index
  Name,
  Id,
  Depth,
  ChildCount,
  FieldCount,
  Index,
  Type,
  Presence,
  Value,
};

// The elements that carry marks; each takes its own operations.
enum class QvzPlace { File, Node, Field };

struct FailureMarks {
  unsigned operations = 0;
  // Negative, or a success code that the operation gives with an empty out-value.
  HRESULT result = E_FAIL;

  bool Has(QvzOperation operation) const;
};

// Reads a `fail` list ("id value"); throws QvzError for a word that is not an
// operation of `place`. `where` names the element in the message.
unsigned ReadFailureOperations(std::string_view names, QvzPlace place, std::string_view where);

// The word for `operation`, as a `fail` list writes it.
std::string_view FailureOperationName(QvzOperation operation);
