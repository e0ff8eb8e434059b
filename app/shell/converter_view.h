#pragma once
// The program's single view. It will hold the Return data of the return being filed;
// until then it knows no box: every box answers empty and every count 0.

#include "platform/docview/view.h"

#include <string>

class CBrelConverterView : public CView {
 public:
  // The text of box `key` ("FORM|BOX") of form or section instance `instance`.
  virtual std::string GetFormFieldValue(int instance, const std::string& key);
  // How many instances of the form or section `key` the return holds.
  virtual int CountFormInstances(const std::string& key);

  // Files the return at `path` online, or with `irmarkOnly` only computes its IRmark.
  void ImportForFiling(std::string path, int irmarkOnly);
};
