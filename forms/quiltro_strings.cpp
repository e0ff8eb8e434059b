/*
 * Builds one string table from the library's messages and hands out its module, through which the
 * panning window also finds its bitmaps and cursors.
 */
#include "forms/quiltro_strings.h"

#include "platform/win/string_table.h"

namespace quiltro {

namespace {

constexpr StringResource kStrings[] = {
    {kMissingFontsText,
     "There are one or more fonts used in this document which are missing from this system. "
     "Replacement fonts will be used."},
    {kMissingFontsCaption, "Error finding fonts"},
};
const StringTable kStringTable(kStrings);

}  // namespace

HMODULE QuiltroModule() { return kStringTable.Module(); }

}  // namespace quiltro
