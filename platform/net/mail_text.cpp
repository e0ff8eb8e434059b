/*
 * Reads mail addresses as users write them and produces text that fits in a mail header.
 * ParseMailAddress splits an optional display name from the address and validates the address
 * alone; HeaderAddress puts the two together again, and EncodedHeaderText handles free text. Both
 * writers share Encoded, which leaves plain text as it is and turns the rest into base64 encoded
 * words. HeaderAddress writes the address part unchecked, so it counts on one that
 * ParseMailAddress accepted.
 */
#include "platform/net/mail_text.h"

#include "platform/text/encoding.h"

#include <algorithm>
#include <cstdint>

namespace net {
namespace {

constexpr std::string_view kBlanks = " \t";
// Characters an address's local part may hold besides letters, digits and dots.
constexpr std::string_view kLocalPunctuation = "!#$%&'*+-/=?^_`{|}~";
// Longer plain values are encoded too, so that a header line stays within bounds.
constexpr std::size_t kLongestPlainValue = 900;
// Source bytes per encoded word: 60 base64 characters, 72 with the word's frame.
constexpr std::size_t kWordBytes = 45;

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Dot-separated runs, none empty, each character accepted by `allowed`.
template <class Allowed>
bool IsDottedRuns(std::string_view text, Allowed allowed) {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  if (text.find("..") != std::string_view::npos) return false;
  return std::all_of(text.begin(), text.end(), [&](char c) { return c == '.' || allowed(c); });
}

bool IsAddress(std::string_view text) {
  // Splitting at the first '@' is enough: a second one falls into the domain, where it is not an
  // allowed character. An empty part on either side fails in IsDottedRuns.
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos || text.size() > 254) return false;
  const std::string_view local = text.substr(0, at);
  const std::string_view domain = text.substr(at + 1);
  return local.size() <= 64 &&
         IsDottedRuns(local, [](char c) {
           return IsAsciiAlnum(c) || kLocalPunctuation.find(c) != std::string_view::npos;
         }) &&
         IsDottedRuns(domain, [](char c) { return IsAsciiAlnum(c) || c == '-'; });
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes form 24 bits, read as four 6-bit digits; the casts keep bytes above 0x7F from
    // spreading their sign. "Hi" gives 0x486900, digits 18, 6 and 36, and one '=' for the missing
    // byte: "SGk=".
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    text += kDigits[group >> 18 & 63];
    text += kDigits[group >> 12 & 63];
    text += i + 1 < bytes.size() ? kDigits[group >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return text;
}

// Encoded words of at most kWordBytes bytes each, never splitting a UTF-8 character,
// one per line after the first.
std::string EncodedWords(std::string_view utf8) {
  std::string words;
  while (!utf8.empty()) {
    // The cut moves back while the byte after it continues a character. With 44 letters and then a
    // two-byte character, 45 becomes 44 and the character opens the next word. Stopping at 1
    // guarantees progress on malformed input.
    std::size_t length = std::min(kWordBytes, utf8.size());
    while (length < utf8.size() && length > 1 && (utf8[length] & 0xC0) == 0x80) --length;
    // The break and blank fold the header; readers drop white space between adjacent encoded
    // words, so the text joins up again.
    if (!words.empty()) words += "\r\n ";
    words += "=?UTF-8?B?" + Base64(utf8.substr(0, length)) + "?=";
    utf8.remove_prefix(length);
  }
  return words;
}

template <class Plain>
std::string Encoded(std::string_view utf8, Plain plain) {
  // Plain text holding "=?" is encoded as well, since a reader could take it for an encoded word.
  const bool keep = utf8.size() <= kLongestPlainValue &&
                    utf8.find("=?") == std::string_view::npos &&
                    std::all_of(utf8.begin(), utf8.end(), plain);
  return keep ? std::string(utf8) : EncodedWords(utf8);
}

}  // namespace

std::optional<MailAddress> ParseMailAddress(std::string_view text) {
  text = Trim(text);
  MailAddress result;
  if (!text.empty() && text.back() == '>') {
    // The last '<' counts, so the name itself may contain one.
    const std::size_t open = text.rfind('<');
    if (open == std::string_view::npos) return std::nullopt;
    std::string_view name = Trim(text.substr(0, open));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
      name = name.substr(1, name.size() - 2);
    }
    result.name = std::string(name);
    // The 2 stands for both brackets: in "X <a@b>" the size is 7 and `open` is 2, which leaves the
    // 3 characters "a@b".
    text = text.substr(open + 1, text.size() - open - 2);
  }
  if (!IsAddress(text)) return std::nullopt;
  result.address = std::string(text);
  return result;
}

std::string EncodedHeaderText(std::string_view utf8) {
  // Control characters fail the test, so a line break in the text ends up inside base64 and cannot
  // begin a new header. Bytes above 0x7F fail too, whether char is signed or not.
  return Encoded(utf8, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The name goes through Utf8FromAnsi first because encoded words are labelled UTF-8. Commas, dots,
// quotes and brackets are not in the plain set, so "Lee, A." is encoded and its comma cannot split
// an address list.
std::string HeaderAddress(const MailAddress& address) {
  if (address.name.empty()) return address.address;
  // A name of letters, digits, blanks and the plain punctuation needs no quoting.
  const std::string name = Encoded(Utf8FromAnsi(address.name), [](char c) {
    return IsAsciiAlnum(c) || c == ' ' || kLocalPunctuation.find(c) != std::string_view::npos;
  });
  return name + " <" + address.address + ">";
}

}  // namespace net
