/*
 * Holds the component's messages in a string table and fills in one by its id, looking it up
 * through the module handle the table itself supplies.
 */
#include "formcontent/calyx_strings.h"

#include "platform/win/string_table.h"
#include "util/format_text.h"

namespace calyx {

namespace {

constexpr StringResource kStrings[] = {
    {kComponentName, "Calyx"},
    {kUnableToOpen, "Unable to open Form Filler data file '%s' because - %s"},
    {kUnableToSave, "Unable to save Form Filler data file '%s' because - %s"},
    {kUnableToAttach, "Unable to add attachment."},
    {kInvalidFilename, "Invalid filename '%s'"},
    {kNeedSa100ToValidate, "Nedd a SA100 form in order to validate."},
};
const StringTable kStringTable(kStrings);

}  // namespace

HMODULE CalyxModule() { return kStringTable.Module(); }

std::string FormatCalyxString(UINT id, const std::string& first, const std::string& second) {
  const LPCSTR format = FindStringResource(CalyxModule(), id);
  // An id that is not found gives a null format, which is replaced here by an empty one.
  return Gantry::internal::FormatString(format ? format : "", first.c_str(), second.c_str());
}

}  // namespace calyx
