#include "app/filing/temporary_message_file.h"

#include <cstdlib>
#include <filesystem>

namespace filing {

TemporaryMessageFile::TemporaryMessageFile() {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::string pattern = (temporary / "lomux-XXXXXX").string();
  // mkdtemp makes the folder with no access for anyone but its owner.
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  path_ = folder_ + "/XMLOut.xml";
  removalOnSignal_.emplace(path_, folder_);
}

bool TemporaryMessageFile::IsWritten() const {
  std::error_code error;
  return IsReady() && std::filesystem::is_regular_file(path_, error);
}

TemporaryMessageFile::~TemporaryMessageFile() {
  if (!IsReady()) return;
  // Nothing is left to tell the user at this point; a folder that will not go is left
  // to the system's cleaning of its temporary folder.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace filing
