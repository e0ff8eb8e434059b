/*
 * Splits a descriptor into the identifier before the brace and the tokens after it, and turns each
 * token into a field. Parse does the cutting and hands the tokens one by one to ParseToken, which
 * sets the fields directly. The first token it refuses ends the reading, with earlier fields left
 * set.
 */
#include "formcontent/box_descriptor.h"

#include <cctype>

namespace {

struct TypeWord {
  std::string_view word;
  CBoxDescriptor::Type type;
};

// Compared exactly, case included.
constexpr TypeWord kTypeWords[] = {
    {"+", CBoxDescriptor::typePlus},  {"A", CBoxDescriptor::typeA},
    {"R", CBoxDescriptor::typeR},     {"C", CBoxDescriptor::typeC},
    {"Y", CBoxDescriptor::typeY},     {"N", CBoxDescriptor::typeN},
    {"TR", CBoxDescriptor::typeTR},   {"DD", CBoxDescriptor::typeDD},
    {"MM", CBoxDescriptor::typeMM},   {"YY", CBoxDescriptor::typeYY},
    {"P", CBoxDescriptor::typeP},     {"ET", CBoxDescriptor::typeET},
    {"MS", CBoxDescriptor::typeMS},   {"NI", CBoxDescriptor::typeNI},
    {"SIG", CBoxDescriptor::typeSIG},
};

// The leading numerals of `text`, 0 when there are none.
std::int32_t LeadingNumber(std::string_view text) {
  std::int32_t value = 0;
  for (char c : text) {
    // The cast matters: isdigit is undefined for a negative char.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // Stopping above 214748363 keeps the next step, times ten plus at most 9, within 32 bits.
    if (value > (INT32_MAX - 9) / 10) break;  // a group number never comes near this
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// "3.5{DD,G2}" gives box 3.5, type DD and group 2. Text without a brace is all identifier, while
// "3.5{}" is refused because its one token is empty.
bool CBoxDescriptor::Parse(std::string_view text) {
  *this = CBoxDescriptor();
  const std::size_t brace = text.find('{');
  if (brace == std::string_view::npos) {
    boxId = text;
    return true;
  }
  boxId = text.substr(0, brace);
  std::string_view rest = text.substr(brace + 1);
  for (std::size_t comma = rest.find(','); comma != std::string_view::npos;
       comma = rest.find(',')) {
    if (!ParseToken(rest.substr(0, comma))) return false;
    rest.remove_prefix(comma + 1);
  }
  const std::size_t close = rest.find('}');
  if (close == std::string_view::npos) return false;
  return ParseToken(rest.substr(0, close));  // what follows "}" is ignored
}

bool CBoxDescriptor::ParseToken(std::string_view token) {
  // Whole words are compared, so "MM" and "MS" are types and only a lone "M" sets the flag below.
  // With two type words the later one stands.
  for (const TypeWord& typeWord : kTypeWords) {
    if (token == typeWord.word) {
      type = typeWord.type;
      return true;
    }
  }
  if (token == "M") {
    multiFlag = true;
  } else if (token.starts_with("G")) {
    // A bare "G" still marks a group, with number 0.
    groupFlag = true;
    groupNumber = LeadingNumber(token.substr(1));
  } else if (token.starts_with("=")) {
    equalsFlag = true;
    equalsText = token.substr(1);
  } else if (token.starts_with("FORM=")) {
    formFlag = true;
    formName = token.substr(5);
  } else if (token.starts_with("DOZ")) {
    dozFlag = true;
  } else {
    return false;
  }
  return true;
}
