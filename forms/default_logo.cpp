/*
 * Loads a logo file whole and strips its placeable header, giving empty bits at the first check
 * that fails; the header's fields after the key are not looked at.
 */
#include "forms/default_logo.h"

#include "platform/files/regular_file.h"
#include "platform/gdi/metafile.h"

#include <string>

namespace {

constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

}  // namespace

std::vector<std::uint8_t> ReadDefaultLogo(const char* path) {
  std::string file;
  if (path == nullptr || *path == '\0' || ReadRegularFile(path, file, kMaxDefaultLogoBytes) != 0 ||
      file.size() < kPlaceableHeaderSize) {
    return {};
  }
  const auto byte = [&file](std::size_t at) { return static_cast<std::uint8_t>(file[at]); };
  // The top byte is widened before its shift, as 0x9A << 24 does not fit an int.
  const std::uint32_t key = byte(0) | byte(1) << 8 | byte(2) << 16 |
                            static_cast<std::uint32_t>(byte(3)) << 24;
  if (key != kPlaceableKey) return {};
  std::vector<std::uint8_t> bits(file.begin() + kPlaceableHeaderSize, file.end());
  if (!IsMetaFileBits(bits)) return {};
  return bits;
}
