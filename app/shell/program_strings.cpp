// The program's string table: the prompts of its commands, each a description and,
// after "\n", a tool tip.

#include "app/returndata/converter_view.h"
#include "platform/win/string_table.h"

namespace {

constexpr StringResource kStrings[] = {
    {ID_IMPORT_PROTAX,
     "Imports data from a .tax file created by Forbes ProTax into Brel database\n"
     "Import ProTax Return"},
};
const StringTable kStringTable(kStrings);

}  // namespace
