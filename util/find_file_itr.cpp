/*
 * Lists a folder through an open directory handle, one match at a time. The constructor splits the
 * pattern, opens the folder and finds the first match, so an entry can be current before Next is
 * called. FindNextMatch sets the name, attributes and found_ together, and SetAttributes works on
 * that entry through the same handle.
 */
#include "util/find_file_itr.h"

#include "util/argument_check.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

namespace {

// The entry's status, not following links: a link to a folder must not look like
// a folder.
bool EntryStatus(DIR* folder, const char* name, struct stat& status) {
  return fstatat(dirfd(folder), name, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

DWORD AttributesOf(const struct stat& status) {
  DWORD attributes = 0;
  if (S_ISDIR(status.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0) {
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  // The result is never 0: an entry with neither attribute is reported as normal.
  return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace

CFindFileItr::CFindFileItr(const char* pattern) {
  Gantry::internal::RequireText(pattern, "CFindFileItr");
  const std::string whole(pattern);
  const std::size_t slash = whole.rfind('/');
  hasFolder_ = slash != std::string::npos;
  folder_ = hasFolder_ ? whole.substr(0, slash) : "";
  const std::string namePattern = hasFolder_ ? whole.substr(slash + 1) : whole;
  // Every entry, as the system these patterns were written for lists them.
  matchesAll_ = namePattern == "*.*";
  nameMatch_.Compile(namePattern.c_str());
  const char* opened = !hasFolder_ ? "." : (folder_.empty() ? "/" : folder_.c_str());
  handle_ = opendir(opened);
  // A folder that cannot be opened looks like one without matches.
  if (handle_ != nullptr) FindNextMatch();
}

CFindFileItr::~CFindFileItr() { Close(); }

int CFindFileItr::Next(LONG) {
  FindNextMatch();
  return found_;
}

void CFindFileItr::FindNextMatch() {
  // Cleared first, so running out of entries leaves none current, though the name and attributes
  // keep their last values.
  found_ = 0;
  if (handle_ == nullptr) return;
  while (const dirent* entry = readdir(handle_)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (!matchesAll_ && !nameMatch_.Match(&name, 1)) continue;
    struct stat status;
    // An entry removed since the folder was read is passed over.
    if (!EntryStatus(handle_, name, status)) continue;
    attributes_ = AttributesOf(status);
    name_ = name;
    found_ = 1;
    return;
  }
}

BOOL CFindFileItr::SetAttributes(DWORD attributes) {
  if (!found_) return FALSE;
  struct stat status;
  // Read afresh, since the mode may have changed since the entry was listed.
  if (!EntryStatus(handle_, name_.c_str(), status)) return FALSE;
  // fchmodat would change the link's target.
  if (S_ISLNK(status.st_mode)) return FALSE;
  mode_t mode = status.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    // Write permission goes for everyone but returns for the owner alone: 0664 becomes 0444, then
    // 0644.
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  if (fchmodat(dirfd(handle_), name_.c_str(), mode, 0) != 0) return FALSE;
  // Joins the file type to the new permissions, so the attributes are updated without another look
  // at the file.
  status.st_mode = (status.st_mode & ~static_cast<mode_t>(07777)) | mode;
  attributes_ = AttributesOf(status);
  return TRUE;
}

std::string CFindFileItr::GetFullPath() const {
  return hasFolder_ ? folder_ + "/" + name_ : name_;
}

// Can be called again, as the destructor does, because the handle is cleared.
void CFindFileItr::Close() {
  if (handle_ != nullptr) closedir(handle_);
  handle_ = nullptr;
  found_ = 0;
}
