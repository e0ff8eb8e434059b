#pragma once
// The file the online filing component writes the GovTalk message into before it is
// submitted. It holds a taxpayer's data, and the temporary folder is shared by every
// user of the machine: so the file lies in a run folder of its own that only this user
// may enter, which goes, file and all, when the holder does, however the road ends,
// also when the program is stopped by a signal, and after a kill with the next run.

#include "platform/files/run_folder.h"

#include <optional>
#include <string>

namespace filing {

class TemporaryMessageFile {
 public:
  // Makes the folder under the system's temporary folder (TMPDIR when set).
  TemporaryMessageFile();
  TemporaryMessageFile(const TemporaryMessageFile&) = delete;
  TemporaryMessageFile& operator=(const TemporaryMessageFile&) = delete;

  // False when the folder could not be made; Path() is then empty.
  bool IsReady() const { return !path_.empty(); }
  // ".../XMLOut.xml"; the file itself is the component's to write.
  const std::string& Path() const { return path_; }
  // Whether the component wrote the file.
  bool IsWritten() const;

 private:
  std::optional<RunFolder> folder_;
  std::string path_;
};

}  // namespace filing
