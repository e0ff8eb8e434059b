#pragma once
// Benchmarks write their templates from descriptions, as the tests do with qvfgen.

#include "tools/qvfgen/build_template.h"

#include <stdexcept>
#include <string>

inline void SaveDescribedTemplate(const std::string& descriptionText, const std::string& path) {
  XmlDocument description;
  if (!description.LoadXml(descriptionText)) {
    throw std::runtime_error(description.ParseError().reason);
  }
  DescribedForm form;
  BuildTemplate(description, form);
  if (!form.SaveAs(path.c_str())) throw std::runtime_error("cannot save " + path);
}
