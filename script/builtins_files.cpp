// File and folder built-ins.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "script/builtin_calls.h"
#include "script/builtins.h"
#include "script/script_file_limit.h"
#include "util/exception.h"
#include "util/find_file_itr.h"
#include "util/folder_tree.h"
#include "util/text_file.h"

namespace Tolk {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read or written stops the script with the system's
// reason, rather than leaving the machine by an exception the host may not expect
// or being lost without a word.
template <typename FileWork>
void StopOnFileFailure(CMachine& machine, FileWork work) {
  try {
    work();
  } catch (const Exception& failure) {
    machine.SetErrorText(failure.what());
    throw kFormattedText;
  }
}

// Moves without ever replacing an existing file; across file systems the file is
// copied, and the original removed only once the copy is whole.
bool MoveWithoutReplacing(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EXDEV) return false;
  std::error_code failure;
  if (!fs::is_regular_file(fs::symlink_status(from, failure))) return false;
  if (!fs::copy_file(from, to, fs::copy_options::none, failure)) return false;
  return fs::remove(from, failure);
}

// Deletes everything inside `folder` and goes on past failures. A symbolic link
// is deleted as itself and never followed, so nothing outside the tree is touched;
// a folder without write permission is given it so that its entries can go.
bool ClearFolder(const fs::path& folder) {
  std::error_code failure;
  fs::directory_iterator walk(folder, failure);
  if (failure) return true;  // a folder that cannot be searched has nothing to clear
  // Listed first, so that deleting never disturbs the walk.
  const std::vector<fs::directory_entry> entries(begin(walk), end(walk));
  bool allDeleted = true;
  for (const fs::directory_entry& entry : entries) {
    if (entry.is_directory(failure) && !entry.is_symlink(failure)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, failure);
      allDeleted = ClearFolder(entry.path()) && allDeleted;
    }
    allDeleted = fs::remove(entry.path(), failure) && allDeleted;
  }
  return allDeleted;
}

}  // namespace

void LoadFileContents(CMachine& machine) {
  StopOnFileFailure(machine, [&machine] {
    SetHeapTextResult(machine,
                      LoadAnsiTextFileIntoString(TextArgument(machine, 0, 1), kMaxScriptFileBytes));
  });
}

void WriteFileContents(CMachine& machine) {
  StopOnFileFailure(machine, [&machine] {
    WriteStringToAnsiTextFile(TextArgument(machine, 0, 2), TextArgument(machine, 1, 2));
  });
}

void GetFileDateTime(CMachine& machine) {
  struct stat status {};
  std::tm local{};
  char text[32] = "";
  if (stat(TextArgument(machine, 0, 1), &status) == 0 && localtime_r(&status.st_mtime, &local)) {
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
  }
  SetHeapTextResult(machine, text);
}

void MoveFile(CMachine& machine) {
  machine.SetA(MoveWithoutReplacing(TextArgument(machine, 0, 2), TextArgument(machine, 1, 2)));
}

// Files only: a folder is left out whatever its other attributes.
void ListFiles(CMachine& machine) {
  std::string names;
  for (CFindFileItr entry(TextArgument(machine, 0, 1)); entry.CurrentItem(); entry.Next()) {
    if (entry.GetAttributes() & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!names.empty()) names += "\r\n";
    names += entry.GetFileName();
  }
  SetHeapTextResult(machine, names);
}

void CreateDirectory(CMachine& machine) {
  std::error_code failure;
  const fs::path path = fs::absolute(TextArgument(machine, 0, 1), failure);
  machine.SetA(!failure && CreateDirectoryPath(path.c_str()));
}

// A path that is itself a symbolic link is not followed: nothing is deleted.
void ClearDirectory(CMachine& machine) {
  std::error_code failure;
  const fs::path path = fs::absolute(TextArgument(machine, 0, 1), failure);
  if (failure || fs::is_symlink(fs::symlink_status(path, failure))) {
    machine.SetA(0);
    return;
  }
  machine.SetA(ClearFolder(path));
}

}  // namespace Tolk
