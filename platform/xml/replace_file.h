#pragma once
// Replaces a file's content as one step. Private to platform/xml.

#include <string>
#include <string_view>

// Writes `contents` to a new file beside `path` and renames it over `path`, so that
// readers see the old file or the new one, never a part; the new file keeps the old
// one's permissions. On failure the temporary file is removed, `path` is as it was, and
// XmlError names the path and the system's reason.
void ReplaceFile(const std::string& path, std::string_view contents);
