#include "util/scramble.h"

#include "util/char_class.h"

#include <array>

namespace {

using ByteTable = std::array<unsigned char, 256>;

// An odd multiplier, an offset, a rotation and an exclusive or are each one to one
// on bytes, so their composition is a permutation of 0-255.
constexpr ByteTable MakeSubstitution() {
  ByteTable table{};
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned affine = (b * 167u + 89u) & 0xFFu;
    const unsigned rotated = ((affine << 3) | (affine >> 5)) & 0xFFu;
    table[b] = static_cast<unsigned char>(rotated ^ 0x5Au);
  }
  return table;
}

constexpr ByteTable MakeInverse(const ByteTable& table) {
  ByteTable inverse{};
  for (unsigned b = 0; b < 256; ++b) inverse[table[b]] = static_cast<unsigned char>(b);
  return inverse;
}

constexpr ByteTable kSubstitution = MakeSubstitution();
constexpr ByteTable kInverse = MakeInverse(kSubstitution);

constexpr bool IsPermutation(const ByteTable& table) {
  std::array<bool, 256> seen{};
  for (unsigned char b : table) {
    if (seen[b]) return false;
    seen[b] = true;
  }
  return true;
}
static_assert(IsPermutation(kSubstitution));

// A permutation of a-z, indexed by the letter's place in the alphabet.
constexpr char kAlphabet[] = "qwertyuiopasdfghjklzxcvbnm";
constexpr char kDefaultPassword[] = "kelp";

void Substitute(unsigned char* buffer, unsigned length, const ByteTable& table) {
  for (unsigned i = 0; i < length; ++i) buffer[i] = table[buffer[i]];
}

}  // namespace

void Encrypt(unsigned char* buffer, unsigned length) { Substitute(buffer, length, kSubstitution); }

void Decrypt(unsigned char* buffer, unsigned length) { Substitute(buffer, length, kInverse); }

int ManglePassword(const char* password, std::string& mangled) {
  if (password == nullptr || *password == '\0') password = kDefaultPassword;
  mangled.clear();
  for (const char* p = password; *p != '\0'; ++p) {
    const char upper = Gantry::internal::UpperCase(*p);
    mangled += (upper >= 'A' && upper <= 'Z') ? Gantry::internal::UpperCase(kAlphabet[upper - 'A'])
                                              : upper;
  }
  return 1;
}
