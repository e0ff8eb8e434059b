#include "platform/files/folder_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Folders inside folders followed this deep; the removal's folders hold files only.
constexpr int kDeepest = 16;

bool IsSelfOrParent(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

void Empty(int folder, int depth);

bool Remove(int folder, const char* name, int depth) {
  if (unlinkat(folder, name, 0) == 0) return true;
  // Linux says EISDIR for a folder; other systems may say EPERM.
  if (errno != EISDIR && errno != EPERM) return false;
  if (depth < kDeepest) {
    const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) return false;
    Empty(inner, depth + 1);
    close(inner);
  }
  return unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

// A listing read while its entries go may skip some, so it is read again from the start
// until a reading removes nothing.
void Empty(int folder, int depth) {
  alignas(dirent64) char listing[2048];
  for (bool removedAny = true; removedAny;) {
    removedAny = false;
    if (lseek(folder, 0, SEEK_SET) != 0) return;
    for (ssize_t size; (size = getdents64(folder, listing, sizeof listing)) > 0;) {
      for (ssize_t at = 0; at < size;) {
        const auto* entry = reinterpret_cast<const dirent64*>(listing + at);
        at += entry->d_reclen;
        if (!IsSelfOrParent(entry->d_name) && Remove(folder, entry->d_name, depth)) {
          removedAny = true;
        }
      }
    }
  }
}

}  // namespace

void RemoveFolderWhole(const char* path) {
  const int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  Empty(folder, 0);
  close(folder);
  rmdir(path);
}
