// A library with a string table of its own, for the string-table tests. Its ids are
// the program's too, so a lookup in the wrong table shows.

#include "platform/win/string_table.h"

namespace {

constexpr StringResource kStrings[] = {{1, "library one"}};
const StringTable kStringTable(kStrings);

}  // namespace

// Something inside the library, for the test to find the library's module by.
extern "C" int StringTableLibraryMarker() { return 1; }
