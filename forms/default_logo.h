#pragma once
// The picture a picture shape without bits of its own shows: the form's default logo
// file, a placeable metafile, that is a 22-byte header beginning with the key
// 0x9AC6CDD7 followed by the metafile bits.

#include <cstddef>
#include <cstdint>
#include <vector>

// A logo file over this is refused before it is read.
inline constexpr std::size_t kMaxDefaultLogoBytes = std::size_t{16} << 20;

// The logo's metafile bits; empty when the file cannot be read, is too large, lacks the
// key or holds no sound metafile. A missing logo never stops a load.
std::vector<std::uint8_t> ReadDefaultLogo(const char* path);
