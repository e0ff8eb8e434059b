#pragma once
// The entries of a CSM report's sections: which lines of a section are entries and
// what each puts into the section's pending slot of the Return data.

#include <string>
#include <string_view>

struct PendingEntryBlock;

// The lines a section's rules look back on. All are raw lines, after the column shift.
struct CsmWindow {
  std::string line1, line2, line3;  // the last lines seen in a section, line1 the latest
  std::string kept1, kept2, kept3;  // the last of those that were kept: no headers, not empty
  std::string beforeKept;           // the section line seen before kept1
};

struct CsmLine {
  std::string_view raw;      // after the column shift
  std::string_view trimmed;  // blanks at both ends removed, before the shift
};

// Runs the rules of `section` on one of its entry lines, before the line enters the
// window. When the line makes an entry, fills the slot, sets its pending flag and
// answers true: the entry is then to be written.
bool TakeCsmEntry(int section, const CsmLine& line, CsmWindow& window, PendingEntryBlock& entries);
