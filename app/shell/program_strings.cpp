// The program's string table: the prompts of its commands, each a description and,
// after "\n", a tool tip.

#include "app/returndata/converter_view.h"
#include "platform/win/string_table.h"

namespace {

constexpr StringResource kStrings[] = {
    {ID_IMPORT_CSM_1998,
     "Imports data from a .prn file created by CSM into Brel database for 1997/8 tax year\n"
     "Import CSM data"},
    {ID_IMPORT_PROTAX,
     "Imports data from a .tax file created by Forbes ProTax into Brel database\n"
     "Import ProTax Return"},
    {ID_IMPORT_CSM_1999,
     "Imports data from a .prn file created by CSM into Brel database for 1998/9 tax year\n"
     "Import CSM data"},
    {ID_IMPORT_CSM_1997,
     "Imports data from a .prn file created by CSM into Brel database for 1996/7 tax year\n"
     "Import CSM data"},
};
const StringTable kStringTable(kStrings);

}  // namespace
