#pragma once
// The numbered sections of a CSM "INFORMATION REQUEST SCHEDULE", known by the titles
// that open them.

#include <optional>
#include <string_view>

struct CsmTitle {
  int section;
  bool continued;  // the title is repeated after a page break, ending ") - Continued"
};

// The section whose title the line starts with, matched with regard to case; nothing
// when the line opens none.
std::optional<CsmTitle> FindCsmSection(std::string_view line);
