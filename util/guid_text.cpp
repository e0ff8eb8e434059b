#include "util/guid_text.h"

#include "util/exception.h"

#include <cstring>

namespace {

// The value of the hexadecimal digits that begin text[first..first+digits).
unsigned long HexField(const char* text, std::size_t first, std::size_t digits) {
  unsigned long value = 0;
  for (std::size_t i = first; i < first + digits; ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    value = value * 16 + static_cast<unsigned long>(digit);
  }
  return value;
}

// Where each of the eight bytes of the last two groups stands.
constexpr std::size_t kBytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};

}  // namespace

void GUIDToString(REFGUID guid, std::string& text) { text = TextFromGuid(guid); }

void StringToGUID(const char* text, GUID& guid) {
  guid = GUID_NULL;
  // strnlen: a text shorter than a GUID is never read past its end.
  if (text == nullptr || strnlen(text, kGuidTextLength) < kGuidTextLength) return;
  guid.Data1 = static_cast<DWORD>(HexField(text, 1, 8));
  guid.Data2 = static_cast<WORD>(HexField(text, 10, 4));
  guid.Data3 = static_cast<WORD>(HexField(text, 15, 4));
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<BYTE>(HexField(text, kBytePositions[i], 2));
}

std::string CreateGUIDAsString() {
  GUID guid;
  // A null GUID handed out as a new one would not be unique.
  if (FAILED(CoCreateGuid(&guid))) throw Exception("A new GUID cannot be made");
  std::string text;
  GUIDToString(guid, text);
  return text;
}
