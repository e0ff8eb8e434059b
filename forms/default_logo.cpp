#include "forms/default_logo.h"

#include "platform/gdi/metafile.h"

#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

}  // namespace

std::vector<std::uint8_t> ReadDefaultLogo(const char* path) {
  if (path == nullptr || *path == '\0') return {};
  std::ifstream file(path, std::ios::binary);
  std::uint8_t header[kPlaceableHeaderSize];
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return {};
  const std::uint32_t key = header[0] | header[1] << 8 | header[2] << 16 |
                            static_cast<std::uint32_t>(header[3]) << 24;
  if (key != kPlaceableKey) return {};
  std::vector<std::uint8_t> bits{std::istreambuf_iterator<char>(file),
                                 std::istreambuf_iterator<char>()};
  if (file.bad() || !IsMetaFileBits(bits)) return {};
  return bits;
}
