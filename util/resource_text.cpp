#include "util/resource_text.h"

#include "platform/win/string_table.h"

std::string LoadStringFromResource(HMODULE module, LPCSTR type, UINT id) {
  // Modules carry no resources here but their string tables.
  if (type != RT_STRING) return "";
  const LPCSTR text = FindStringResource(module, id);
  return text ? text : "";
}
