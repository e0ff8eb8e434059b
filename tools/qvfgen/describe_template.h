#pragma once
// Describing a loaded form (tools/qvfgen/README.md), so that building the description
// gives the form back. Attributes equal to their defaults are left out; DescriptionError
// names a shape or part that no description can give.

#include "platform/xml/xml_document.h"
#include "tools/qvfgen/described_form.h"

XmlDocument DescribeTemplate(const DescribedForm& form);
