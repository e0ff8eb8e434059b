/*
 * Builds folder paths part by part, and deletes or searches trees by walking one folder and
 * recursing into its sub-folders. DeleteDirectoryTree and FindFile share the same pattern for a
 * folder's entries and stop at the first failure or the first hit. SearchForFileLocation takes the
 * caller's own pattern and stays with that single walk.
 */
#include "util/folder_tree.h"

#include "util/argument_check.h"
#include "util/char_class.h"
#include "util/find_file_itr.h"
#include "util/token_itr.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

using Gantry::internal::RequireText;

namespace {

std::string EveryEntryOf(const char* folder) { return std::string(folder) + "/*"; }

}  // namespace

BOOL CreateDirectoryPath(const char* path) {
  RequireText(path, "CreateDirectoryPath");
  std::vector<char> rest(path, path + std::strlen(path) + 1);
  std::string built;
  char* start = rest.data();
  if (*start == '/') {
    // The tokens carry no separators, so the leading one is kept here; without it "/a/b" would be
    // built relative to the working folder.
    built = "/";
    ++start;
  }
  // Empty parts of doubled separators, and parts that exist already, are passed over.
  for (CStringTokenItr part(start, '/'); !part.IsDone(); part.Next()) {
    built += part.CurrentItem();
    // For "a/b" this tests "a", then "a/b". mkdir fails on a name that exists, hence the access
    // test first.
    if (access(built.c_str(), F_OK) != 0 && mkdir(built.c_str(), 0777) != 0) return FALSE;
    built += '/';
  }
  return TRUE;
}

BOOL DeleteDirectoryTree(const char* folder) {
  RequireText(folder, "DeleteDirectoryTree");
  struct stat status;
  // lstat describes a link itself, so a link to a folder is refused here instead of having its
  // target emptied.
  if (lstat(folder, &status) != 0 || !S_ISDIR(status.st_mode)) return FALSE;
  for (CFindFileItr entry(EveryEntryOf(folder).c_str()); entry.CurrentItem(); entry.Next()) {
    const DWORD attributes = entry.GetAttributes();
    // A folder without write permission keeps its entries.
    if ((attributes & FILE_ATTRIBUTE_READONLY) &&
        !entry.SetAttributes(attributes & ~FILE_ATTRIBUTE_READONLY)) {
      return FALSE;
    }
    const std::string path = entry.GetFullPath();
    const bool deleted = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? DeleteDirectoryTree(path.c_str())
                                                                 : unlink(path.c_str()) == 0;
    if (!deleted) return FALSE;
  }
  // rmdir removes only an empty folder, so the entries have to be gone by now.
  return rmdir(folder) == 0;
}

// Linux has no drive letters, so no letter names a drive known to be removable.
BOOL DeleteDisk(char /*driveLetter*/) { return FALSE; }

BOOL FindFile(const char* name, const char* folder, std::string& path) {
  RequireText(name, "FindFile");
  RequireText(folder, "FindFile");
  for (CFindFileItr entry(EveryEntryOf(folder).c_str()); entry.CurrentItem(); entry.Next()) {
    if (entry.GetAttributes() & FILE_ATTRIBUTE_DIRECTORY) {
      // A sub-folder is searched to its bottom before the next entry; path stays untouched until a
      // hit.
      if (FindFile(name, entry.GetFullPath().c_str(), path)) return TRUE;
    } else if (Gantry::internal::CompareNoCase(entry.GetFileName().c_str(), name) == 0) {
      path = entry.GetFullPath();
      return TRUE;
    }
  }
  return FALSE;
}

bool SearchForFileLocation(const char* pattern, std::string* path, bool filesOnly) {
  for (CFindFileItr entry(pattern); entry.CurrentItem(); entry.Next()) {
    if (filesOnly && (entry.GetAttributes() & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (path) *path = entry.GetFullPath();
    return true;
  }
  if (path) path->clear();
  return false;
}
