#pragma once
// One named section of an ELF file (a program or shared library), read through the
// file's section table without loading the file.

#include <optional>
#include <string>

namespace Gantry::internal {

// The section's bytes, or nothing when the file cannot be read, is not a 64-bit
// little-endian ELF file, has no such section, or any offset or size in the way points
// outside the file.
std::optional<std::string> ReadElfSection(const char* path, const char* name);

}  // namespace Gantry::internal
