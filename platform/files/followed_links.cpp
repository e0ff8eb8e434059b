/*
 * Walks a path one name at a time, replacing each permitted link with the names of its target,
 * then opens the result. `done` holds the part already resolved and `names` the queue still to
 * visit; a target goes to the front of that queue, so it is resolved before the rest of the path.
 */
#include "platform/files/followed_links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>

namespace {

// As many links as the kernel follows in one lookup.
constexpr int kMostLinks = 40;

void AppendNames(std::string_view path, std::deque<std::string>& names, bool atFront) {
  std::deque<std::string> found;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) found.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  // Inserted as one run to keep their order: target a/b ahead of c gives a, b, c.
  names.insert(atFront ? names.begin() : names.end(), found.begin(), found.end());
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The kernel's rule for following `link`, found in `folder`.
bool MayFollow(const struct stat& link, const std::string& folder) {
  struct stat holder {};
  // An empty folder stands for the current one. A folder that cannot be examined lets no link
  // through.
  if (stat(folder.empty() ? "." : folder.c_str(), &holder) != 0) return false;
  const bool shared = (holder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || link.st_uid == geteuid() || link.st_uid == holder.st_uid;
}

}  // namespace

int ResolveLinksForWriting(const std::string& path, std::string& resolved) {
  // `done` never holds a link, so ".." in it means what the kernel makes of it.
  std::string done = path.starts_with('/') ? "/" : "";
  std::deque<std::string> names;
  AppendNames(path, names, false);
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.front());
    names.pop_front();
    if (name == ".") continue;
    const std::string next = Joined(done, name);
    struct stat status {};
    // A name that cannot be examined is kept like a plain one.
    if (lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      done = next;
      continue;
    }
    if (!MayFollow(status, done)) return EACCES;
    if (++links > kMostLinks) return ELOOP;
    char target[PATH_MAX];
    const ssize_t length = readlink(next.c_str(), target, sizeof target);
    if (length < 0) return errno;
    // readlink cuts a long target silently, so a full buffer may hold only part of it.
    if (length == sizeof target) return ENAMETOOLONG;
    const std::string_view text(target, static_cast<std::size_t>(length));
    // A relative target continues from `done`, the link's own folder, as the link's name was never
    // added to it.
    if (text.starts_with('/')) done = "/";
    AppendNames(text, names, true);
  }
  resolved = links == 0 ? path : done;
  return 0;
}

int OpenForWriting(const std::string& path, int flags, mode_t mode) {
  std::string resolved;
  if (const int refusal = ResolveLinksForWriting(path, resolved)) {
    errno = refusal;
    return -1;
  }
  return open(resolved.c_str(), flags | O_NOFOLLOW, mode);
}
