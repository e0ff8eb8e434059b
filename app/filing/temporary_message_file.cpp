/*
 * Gives the message file a path inside a run folder; a failure on the way leaves the path empty,
 * which is what IsReady tests.
 */
#include "app/filing/temporary_message_file.h"

#include <filesystem>

namespace filing {

TemporaryMessageFile::TemporaryMessageFile() {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) return;
  folder_.emplace(temporary.string(), "lomux");
  if (folder_->IsReady()) path_ = folder_->Path() + "/XMLOut.xml";
}

bool TemporaryMessageFile::IsWritten() const {
  std::error_code error;
  // The error_code overload turns a failed check into false.
  return IsReady() && std::filesystem::is_regular_file(path_, error);
}

}  // namespace filing
