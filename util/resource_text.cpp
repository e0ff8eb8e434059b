#include "util/resource_text.h"

#include "platform/win/string_table.h"

std::string LoadStringFromResource(HMODULE module, LPCSTR type, UINT id) {
  // Of the resources a module carries here, only its strings are text.
  if (type != RT_STRING) return "";
  const LPCSTR text = FindStringResource(module, id);
  return text ? text : "";
}
