#pragma once
// How a field's type and value are written in a .qvz file.

#include "platform/com/variant.h"

#include <optional>
#include <string_view>

struct QvzFieldType {
  SHORT code;
  // The VARIANT type of the value (a name VariantTypeFromName knows), unless the
  // field names another.
  std::string_view variant;
};

// "whole", "real", "date", "text", "yesno"; nullopt for other words.
std::optional<QvzFieldType> FieldTypeFromName(std::string_view name);

// "empty", "i2", "i4", "r8", "cy", "date", "bstr", "bool"; nullopt for other words.
std::optional<VARTYPE> VariantTypeFromName(std::string_view name);

// Reads `text` as a value of `type` into `value`; false when it is not one. Numbers
// are plain decimals ("-12", "1234.56"), dates "yyyy-mm-dd" with an optional
// " hh:mm:ss", yes/no "true" or "false"; an empty value has no text.
bool ValueFromText(VARTYPE type, std::string_view text, VariantHolder& value);
