#pragma once
// Building a form from its description (tools/qvfgen/README.md). Texts, rectangles,
// fonts, colours, pages and scripts go through the form's own building calls; boxes,
// filled areas, triangles, diagonals and pictures, which no building call adds, are
// appended as shape records. Shapes keep the description's order; box IDs are kept as
// given, and two fill-in boxes with one ID and instance are refused.

#include "platform/xml/xml_document.h"
#include "tools/qvfgen/described_form.h"

// Fills a new form (full mode) from the description; DescriptionError names what is wrong.
void BuildTemplate(const XmlDocument& description, DescribedForm& form);
