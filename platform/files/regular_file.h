#pragma once
// Reading a file that must be a regular one. A FIFO, a device or a folder is refused at
// once, without waiting for a writer or reading without end, and a file over the limit
// is refused before a byte of it is read. Failures are the system's error numbers, as
// ReplaceFile's are: EISDIR for a folder, EINVAL for anything else that is not a regular
// file, EFBIG for a file over the limit.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

inline constexpr std::size_t kNoFileLimit = std::numeric_limits<std::size_t>::max();

// 0 with the whole file in `bytes`, or the error number.
int ReadRegularFile(const std::string& path, std::string& bytes,
                    std::size_t maxBytes = kNoFileLimit);
// 0 with the file's size in `size`, or the error number.
int RegularFileSize(const std::string& path, std::uint64_t& size);
// The reason for an error number of these, in words.
std::string RegularFileErrorText(int error);
