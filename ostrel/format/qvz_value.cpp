/*
 * Maps the format's words to type codes and variant types, and converts a field's text into a
 * typed variant. The reader looks up the field type first, then the variant, by default the one
 * the type suggests, and passes that to ValueFromText. Unknown words and unreadable texts come
 * back as nullopt or false, and the reader turns them into errors.
 */
#include "ostrel/format/qvz_value.h"

#include "ostrel/format/whole_number.h"
#include "ostrel/ostrel_interfaces.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

#include <charconv>
#include <cmath>

namespace {

struct FieldTypeName {
  std::string_view name;
  QvzFieldType type;
};

// The second word is the default variant and must be a name in kVariantTypes, where the reader
// looks it up.
constexpr FieldTypeName kFieldTypes[] = {
    {"whole", {kOstrelWholeNumber, "i4"}}, {"real", {kOstrelRealNumber, "r8"}},
    {"date", {kOstrelDate, "date"}},       {"text", {kOstrelText, "bstr"}},
    {"yesno", {kOstrelYesNo, "bool"}},
};

struct VariantTypeName {
  std::string_view name;
  VARTYPE type;
};

constexpr VariantTypeName kVariantTypes[] = {
    {"empty", VT_EMPTY}, {"i2", VT_I2},     {"i4", VT_I4},     {"r8", VT_R8},
    {"cy", VT_CY},       {"date", VT_DATE}, {"bstr", VT_BSTR}, {"bool", VT_BOOL},
};

std::optional<double> RealFromText(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale, so the decimal sign is a point. It stops at the first character
  // that does not fit: "12a" leaves stop short of end and is refused.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan", which no amount is.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<VARIANT_BOOL> YesNoFromText(std::string_view text) {
  // Only these exact lower-case words count; "True" and "1" are refused.
  if (text == "true") return VARIANT_TRUE;
  if (text == "false") return VARIANT_FALSE;
  return std::nullopt;
}

template <class T>
bool Store(const std::optional<T>& read, T& slot) {
  // The slot stays untouched when nothing was read.
  if (read) slot = *read;
  return read.has_value();
}

}  // namespace

std::optional<QvzFieldType> FieldTypeFromName(std::string_view name) {
  for (const FieldTypeName& entry : kFieldTypes) {
    if (entry.name == name) return entry.type;
  }
  return std::nullopt;
}

std::optional<VARTYPE> VariantTypeFromName(std::string_view name) {
  for (const VariantTypeName& entry : kVariantTypes) {
    if (entry.name == name) return entry.type;
  }
  return std::nullopt;
}

bool ValueFromText(VARTYPE type, std::string_view text, VariantHolder& value) {
  // Frees any earlier value and leaves the variant empty, which is also its state when a number,
  // date or bool cannot be read.
  value.Clear();
  bool read = false;
  switch (type) {
    // The variant is already empty, so only a field without text, not even blanks, fits.
    case VT_EMPTY: return text.empty();
    case VT_I2: read = Store(WholeFromText<SHORT>(text), value.iVal); break;
    case VT_I4: read = Store(WholeFromText<LONG>(text), value.lVal); break;
    case VT_R8: read = Store(RealFromText(text), value.dblVal); break;
    case VT_CY: read = CurrencyFromText(text, &value.cyVal); break;
    case VT_DATE: read = DateFromIsoText(text, &value.date); break;
    case VT_BOOL: read = Store(YesNoFromText(text), value.boolVal); break;
    case VT_BSTR:
      // The holder sets the type along with the string, so this case returns without the step
      // below.
      value = VariantHolder(text);
      return value.bstrVal != nullptr;
    default: return false;
  }
  // The type is set last, so a failed read never labels an unset member as a value.
  if (read) value.vt = type;
  return read;
}
