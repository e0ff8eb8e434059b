/*
 * Converts single-byte Windows-1252 text to and from UTF-16 and UTF-8 through one code point
 * table, kHighControls. CodePointOfByte reads the table forwards and AnsiByteOf searches it
 * backwards, so the two directions cannot drift apart. Decoding of UTF-8 exists twice: NextUtf8 is
 * lenient and always moves on, for conversion, while CharacterLength is strict and only measures,
 * for validation. The functions share no mutable state.
 */
#include "platform/text/encoding.h"

#include <array>
#include <optional>

namespace {

// Code points of bytes 0x80-0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Takes an unsigned byte because a plain char may be signed, and then 0x80 and above would be
// negative and miss the table.
char16_t CodePointOfByte(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

// The inverse of CodePointOfByte. 0x2122 stands at index 25 of the table, so it gives byte 0x99.
// Code point 0x80 is in neither the direct ranges nor the table and gives nothing.
std::optional<char> AnsiByteOf(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

char ByteOfCodePoint(char32_t codePoint) { return AnsiByteOf(codePoint).value_or('?'); }

// Writes at most three bytes, which is enough for what CodePointOfByte returns: its largest value
// is 0x2122. Byte 0x80 becomes 0x20AC and is written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `pos`, advancing it; returns U+FFFD for malformed input.
char32_t NextUtf8(std::string_view text, std::size_t& pos) {
  // The caller must ensure that `pos` is inside the text. The lead byte is consumed at once, so
  // even a malformed one moves the caller's loop forward.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t codePoint = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    codePoint = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return 0xFFFD;
    const auto next = static_cast<unsigned char>(text[pos]);
    // The offending byte is left unconsumed, since it may begin the next character: C3 41 yields
    // U+FFFD and then "A".
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    codePoint = (codePoint << 6) | (next & 0x3F);
    ++pos;
  }
  return codePoint;
}

// Lead bytes of the multi-byte UTF-8 forms: the bits that mark the form, its length, and
// the smallest code point it may carry (a smaller one is an overlong form).
struct LeadByte {
  unsigned char mask;
  unsigned char marker;
  std::size_t length;
  char32_t smallest;
};
constexpr LeadByte kLeadBytes[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// The length of the well-formed character at `pos`, or 0.
std::size_t CharacterLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return 1;
  for (const LeadByte& form : kLeadBytes) {
    if ((lead & form.mask) != form.marker) continue;
    // Checked before the loop below, which reads all the continuation bytes without looking at the
    // end of the text.
    if (pos + form.length > text.size()) return 0;
    // The bits outside the mask are the lead byte's payload: for mask 0xE0 the low five.
    char32_t codePoint = lead & static_cast<unsigned char>(~form.mask);
    for (std::size_t i = 1; i < form.length; ++i) {
      const auto next = static_cast<unsigned char>(text[pos + i]);
      if ((next & 0xC0) != 0x80) return 0;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // C0 80 decodes to 0, below 0x80, and is refused as overlong; ED A0 80 decodes to 0xD800 and
    // is refused as a surrogate.
    if (codePoint < form.smallest || codePoint > 0x10FFFF || surrogate) return 0;
    return form.length;
  }
  return 0;
}

// ASCII is the same bytes in every form here: appends the run of it that starts at `pos`
// whole and returns where it ends.
std::size_t AppendAscii(std::string& out, std::string_view text, std::size_t pos) {
  // The run may be empty, in which case `pos` comes back unchanged; callers must handle the byte
  // there themselves to make progress.
  std::size_t end = pos;
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  out.append(text, pos, end - pos);
  return end;
}

}  // namespace

std::u16string Utf16FromAnsi(std::string_view ansi) {
  std::u16string out;
  out.reserve(ansi.size());
  for (char c : ansi) out += CodePointOfByte(static_cast<unsigned char>(c));
  return out;
}

std::string AnsiFromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    // A surrogate pair is one character outside Windows-1252.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] < 0xE000) {
      // Skips the low half, so that a pair gives one "?" and not two. An unpaired surrogate goes
      // on to ByteOfCodePoint and also gives one "?".
      ++i;
      out += '?';
      continue;
    }
    out += ByteOfCodePoint(unit);
  }
  return out;
}

std::string Utf8FromAnsi(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  std::size_t pos = 0;
  while (pos < ansi.size()) {
    pos = AppendAscii(out, ansi, pos);
    if (pos == ansi.size()) break;
    // AppendAscii stopped here, so this byte is 0x80 or above and needs two or three bytes of
    // UTF-8. The output can therefore outgrow the reserved size.
    AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(ansi[pos++])));
  }
  return out;
}

std::string AnsiFromUtf8(std::string_view utf8) {
  std::string out;
  // Enough for the whole result, as each sequence read gives exactly one byte.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    pos = AppendAscii(out, utf8, pos);
    if (pos < utf8.size()) out += ByteOfCodePoint(NextUtf8(utf8, pos));
  }
  return out;
}

std::size_t FindMalformedUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length = CharacterLength(text, pos);
    if (length == 0) return pos;
    pos += length;
  }
  return std::string_view::npos;
}

std::optional<NonAnsiCharacter> FindNonAnsiCharacter(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // NextUtf8 moves `pos` past the character, so its offset is kept first.
    const std::size_t start = pos;
    const char32_t codePoint = NextUtf8(utf8, pos);
    if (!AnsiByteOf(codePoint)) return NonAnsiCharacter{start, codePoint};
  }
  return std::nullopt;
}
