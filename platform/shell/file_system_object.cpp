/*
 * Reads whole files for scripts: OpenTextFile checks the path and moves the open stream into a
 * TextStream, whose ReadAll takes what is left of it.
 */
#include "platform/shell/file_system_object.h"

#include "platform/shell/script_error.h"

#include <filesystem>
#include <iterator>

namespace {

// The run-time numbers scripts have always seen for these failures.
constexpr LONG kFileNotFound = 53;
constexpr LONG kInputPastEnd = 62;
constexpr LONG kPermissionDenied = 70;

}  // namespace

std::string TextStream::ReadAll() {
  // Only a closed stream fails here; a second ReadAll on an open one gives an empty text.
  if (!file_.is_open()) throw ScriptError(kInputPastEnd, "Input past end of file");
  std::string text{std::istreambuf_iterator<char>(file_), std::istreambuf_iterator<char>()};
  if (file_.bad()) throw ScriptError(kPermissionDenied, "Permission denied");
  return text;
}

void TextStream::Close() { file_.close(); }

TextStream FileSystemObject::OpenTextFile(const std::string& path) const {
  std::error_code error;
  // A folder fails this test too.
  if (!std::filesystem::is_regular_file(path, error)) {
    throw ScriptError(kFileNotFound, "File not found");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScriptError(kPermissionDenied, "Permission denied");
  return TextStream(std::move(file));
}
