#pragma once
// A large form set made for benchmarks: for each form a template of plain boxes, a date,
// a yes/no pair and repeating boxes, and a record that fills every box; the main
// return once and each supplementary form many times over. The set is written once in
// each encoding into a temporary folder with its forms folder.

#include <string>
#include <vector>

#include "util/tests/temp_folder.h"

// How many boxes each form has and how often each supplementary form is repeated.
struct FormSetShape {
  int plainBoxes = 150;
  int repeatingBoxes = 10;
  int boxInstances = 20;
  int supplementaryInstances = 8;
};

class GeneratedFormSet {
 public:
  // Template short names without their edition; the first is the main return.
  explicit GeneratedFormSet(const std::vector<std::string>& forms, FormSetShape shape = {});

  std::string Forms() const { return folder_ / "forms"; }
  // ".qvd" for the binary encoding, ".xml" for XML.
  std::string File(const std::string& extension) const { return folder_ / ("set" + extension); }
  std::string SavedFile(const std::string& extension) const {
    return folder_ / ("saved" + extension);
  }

  // The box identifiers of every template, in template order.
  static std::vector<std::string> BoxIds(FormSetShape shape = {});

 private:
  TempFolder folder_;
};
