#pragma once
// A .qvz file as the engine holds it once read: a tree of nodes with typed fields.
// Texts are Windows-1252.

#include "ostrel/format/failure_marks.h"
#include "platform/com/variant.h"

#include <string>
#include <vector>

struct QvzField {
  LONG id = 0;
  std::string name;
  SHORT type = 0;
  SHORT presence = 1;
  VariantHolder value;
  FailureMarks failures;
};

struct QvzNode {
  LONG id = 0;
  std::string name;
  std::vector<QvzNode> children;
  std::vector<QvzField> fields;
  FailureMarks failures;
};

struct QvzFile {
  QvzNode root;
  FailureMarks failures;
};
