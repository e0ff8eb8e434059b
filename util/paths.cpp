/*
 * Builds file names, touching the disk only where the answer depends on it. Temporary names are
 * claimed by creating the file, extensions are replaced purely in the text, and universal names
 * are resolved against the folders and links that exist.
 */
#include "util/paths.h"

#include "util/argument_check.h"
#include "util/format_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

using Gantry::internal::FormatString;

BOOL CreateTemporaryFileName(std::string& name, const char* prefix, UINT unique) {
  std::error_code error;
  std::string folder = std::filesystem::temp_directory_path(error).string();
  if (error) return FALSE;
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder.append(prefix ? prefix : "", 0, 3);
  if (unique != 0) {
    // The number is not padded: 0x1002A gives "2A.TMP".
    name = folder + FormatString("%X.TMP", unique & 0xFFFF);
    return TRUE;
  }
  // Mixing the time with the process id makes processes that start in the same second begin at
  // different numbers.
  const unsigned start = static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(getpid());
  for (unsigned i = 0; i <= 0xFFFF; ++i) {
    // The mask wraps FFFF round to 0, so the loop meets each 16-bit number once and tries all but
    // 0.
    const unsigned number = (start + i) & 0xFFFF;
    if (number == 0) continue;
    const std::string candidate = folder + FormatString("%X.TMP", number);
    // O_EXCL makes the test and the creation one step, so two processes cannot both take the same
    // name.
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      name = candidate;
      return TRUE;
    }
    // Only a taken name is worth another try; an error such as a missing folder ends the search.
    if (errno != EEXIST) return FALSE;
  }
  return FALSE;
}

std::string ReplaceExtension(const char* path, const char* extension) {
  Gantry::internal::RequireText(path, "ReplaceExtension");
  Gantry::internal::RequireText(extension, "ReplaceExtension");
  std::string result(path);
  // Only a point in the file's own name starts an extension, not one in a folder's.
  const std::size_t point = result.rfind('.');
  const std::size_t slash = result.rfind('/');
  if (point != std::string::npos && (slash == std::string::npos || point > slash)) {
    result.resize(point);
  }
  return result + "." + extension;
}

bool GetUniversalPathName(const char* path, char* buffer, int size) {
  Gantry::internal::RequireText(path, "GetUniversalPathName");
  if (buffer == nullptr || size < 1) return false;
  *buffer = '\0';
  if (*path == '\0') return false;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return false;
  // This accepts a path whose last parts do not exist. It is made absolute first because a
  // relative one could otherwise stay relative.
  const std::string universal = std::filesystem::weakly_canonical(absolute, error).string();
  // The NUL needs a byte as well: a name of 10 characters needs a size of 11.
  if (error || universal.size() >= static_cast<std::size_t>(size)) return false;
  std::memcpy(buffer, universal.c_str(), universal.size() + 1);
  return true;
}
