/*
 * Defines the strings that tests look up by id; kMissingString has no entry.
 */
#include "util/tests/program_strings.h"

#include "platform/win/string_table.h"

namespace {

constexpr StringResource kStrings[] = {
    {kDeleteQuestion, "Delete %s (%d)?"},
    {kWholeText, "%s"},
    {kDamagedForm, "The form is damaged"},
};
const StringTable kStringTable(kStrings);

}  // namespace
