#include "filing/converter/component_files.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/text_rules.h"
#include "platform/files/regular_file.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>

namespace {

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
  return left.size() == right.size() && FindIgnoringCase(left, right) == 0;
}

// UpperCase(left) < UpperCase(right), without making either.
bool BeforeIgnoringCase(std::string_view left, std::string_view right) {
  const auto upper = [](char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  };
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                      [&](char a, char b) { return upper(a) < upper(b); });
}

std::string FindComponentFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&ComponentFolder), &info) == 0 || !info.dli_fname) {
    return ".";
  }
  std::error_code error;
  const auto library = std::filesystem::absolute(info.dli_fname, error);
  return library.parent_path().string();
}

// The folder, "/" and the name among `names` that equals `name`, exactly or else ignoring
// case; the name as given when there is none.
std::string PathAmong(const std::vector<std::string>& names, std::string_view name) {
  const std::string folder = ComponentFolder();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    for (const std::string& candidate : names) {
      if (EqualIgnoringCase(candidate, name)) return folder + "/" + candidate;
    }
  }
  return folder + "/" + std::string(name);
}

// A file's bytes, or the failure that reading it met.
struct FileRead {
  std::shared_ptr<const std::string> bytes;
  std::optional<Failure> failure;
};

FileRead ReadWholeFile(const std::string& path) {
  auto bytes = std::make_shared<std::string>();
  const int error = ReadRegularFile(path, *bytes);
  if (error == 0) return {std::move(bytes), std::nullopt};
  // What cannot be opened is not found; anything else opened but could not be read: a
  // folder, a device, a failing disk or network share.
  constexpr int kOpenFailures[] = {ENOENT, ENOTDIR, EACCES, EPERM,
                                   ELOOP, ENAMETOOLONG, EMFILE, ENFILE};
  const bool notOpened = std::find(std::begin(kOpenFailures), std::end(kOpenFailures), error) !=
                         std::end(kOpenFailures);
  return {nullptr, notOpened ? Failure::FileNotFound : Failure::FileAccess};
}

// What the thread's open reads have found so far.
struct ReadsInProgress {
  int depth = 0;
  unsigned long long call = 0;
  unsigned long long calls = 0;
  std::unordered_map<std::string, std::string> paths;
  std::unordered_map<std::string, FileRead> files;
  std::optional<std::vector<std::string>> names;
};

ReadsInProgress& ThisThreadReads() {
  thread_local ReadsInProgress reads;
  return reads;
}

// Whether the entry is an ordinary file, or a link to one; the folder's own record of
// its kind spares a look at most entries.
bool IsRegularFile(DIR* folder, const dirent& entry) {
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return entry.d_type == DT_REG;
  struct stat status {};
  return fstatat(dirfd(folder), entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

// The names of all the ordinary files in the folder, sorted ignoring case. Listed by
// the system's own calls: every conversion lists the folder, and the file system
// library makes a path of every entry.
std::vector<std::string> ListComponentFolder() {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(ComponentFolder().c_str()), &closedir);
  if (!folder) return names;
  while (const dirent* entry = readdir(folder.get())) {
    if (IsRegularFile(folder.get(), *entry)) names.emplace_back(entry->d_name);
  }
  // Stable, so names that differ only in case keep the folder's order.
  std::stable_sort(names.begin(), names.end(), BeforeIgnoringCase);
  return names;
}

// The folder's names, listed once while the reads are open.
const std::vector<std::string>& ListedNames(ReadsInProgress& reads) {
  if (!reads.names) reads.names = ListComponentFolder();
  return *reads.names;
}

std::vector<std::string> NamesBeginning(const std::vector<std::string>& names,
                                        std::string_view prefix) {
  std::vector<std::string> matching;
  for (const std::string& name : names) {
    if (EqualIgnoringCase(std::string_view(name).substr(0, prefix.size()), prefix)) {
      matching.push_back(name);
    }
  }
  return matching;
}

}  // namespace

// The library does not move while it is loaded.
std::string ComponentFolder() {
  static const std::string folder = FindComponentFolder();
  return folder;
}

std::string ComponentFilePath(std::string_view name) {
  ReadsInProgress& reads = ThisThreadReads();
  if (reads.depth == 0) {
    std::string exact = ComponentFolder() + "/" + std::string(name);
    std::error_code error;
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    return PathAmong(ListComponentFolder(), name);
  }
  // The folder's listing, which the call makes once, names its ordinary files.
  const std::string key(name);
  auto found = reads.paths.find(key);
  if (found == reads.paths.end()) {
    found = reads.paths.emplace(key, PathAmong(ListedNames(reads), name)).first;
  }
  return found->second;
}

std::vector<std::string> ComponentFileNames(std::string_view prefix) {
  ReadsInProgress& reads = ThisThreadReads();
  if (reads.depth == 0) return NamesBeginning(ListComponentFolder(), prefix);
  return NamesBeginning(ListedNames(reads), prefix);
}

ComponentFileReads::ComponentFileReads() {
  ReadsInProgress& reads = ThisThreadReads();
  if (reads.depth++ == 0) reads.call = ++reads.calls;
}

ComponentFileReads::~ComponentFileReads() {
  ReadsInProgress& reads = ThisThreadReads();
  if (--reads.depth > 0) return;
  reads.call = 0;
  reads.paths.clear();
  reads.files.clear();
  reads.names.reset();
}

unsigned long long ComponentReadsCall() { return ThisThreadReads().call; }

std::shared_ptr<const std::string> ReadComponentFile(const std::string& path) {
  ReadsInProgress& reads = ThisThreadReads();
  FileRead read;
  if (reads.depth == 0) {
    read = ReadWholeFile(path);
  } else {
    auto found = reads.files.find(path);
    if (found == reads.files.end()) found = reads.files.emplace(path, ReadWholeFile(path)).first;
    read = found->second;
  }
  if (read.failure) Raise(*read.failure);
  return read.bytes;
}
