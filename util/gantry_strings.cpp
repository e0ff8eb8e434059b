#include "util/gantry_strings.h"

#include "platform/win/string_table.h"

namespace Gantry::internal {

namespace {

// The texts of the standard input errors; value v of StdError stands for string v + 1.
constexpr StringResource kStrings[] = {
    {2, "You must enter some text."},
    {3, "You must enter a valid date"},
    {4, "You must enter a valid date"},
    {5, "You must enter a value"},
    {6, "You must enter a value"},
    {7, "You must enter a value"},
    {8, "You must enter a value"},
};
const StringTable kStringTable(kStrings);

}  // namespace

HMODULE GantryModule() { return kStringTable.Module(); }

}  // namespace Gantry::internal
