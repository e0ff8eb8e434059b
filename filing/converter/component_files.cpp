#include "filing/converter/component_files.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/text_rules.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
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

std::string FindComponentFilePath(std::string_view name) {
  const std::string folder = ComponentFolder();
  std::string exact = folder + "/" + std::string(name);
  std::error_code error;
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  for (const std::string& candidate : ComponentFileNames()) {
    if (EqualIgnoringCase(candidate, name)) return folder + "/" + candidate;
  }
  return exact;
}

// A file's bytes, or the failure that reading it met.
struct FileRead {
  std::shared_ptr<const std::string> bytes;
  std::optional<Failure> failure;
};

FileRead ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {nullptr, Failure::FileNotFound};
  auto bytes = std::make_shared<std::string>();
  // Read in large pieces, which the stream hands on without copying them char by char.
  std::array<char, 1 << 16> piece;
  for (std::streamsize got; (got = file.rdbuf()->sgetn(piece.data(), piece.size())) > 0;) {
    bytes->append(piece.data(), static_cast<std::size_t>(got));
  }
  if (file.bad()) return {nullptr, Failure::FileAccess};
  return {std::move(bytes), std::nullopt};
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

// An entry the folder's listing does not type is asked for, a link by what it leads to.
bool IsRegularFile(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat status {};
  return stat((folder + "/" + entry.d_name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The names of all the ordinary files in the folder, sorted ignoring case. Listed by
// the system's own calls: every conversion lists the folder, and the file system
// library makes a path of every entry.
std::vector<std::string> ListComponentFolder() {
  std::vector<std::string> names;
  const std::string folder = ComponentFolder();
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), &closedir);
  if (!directory) return names;
  while (const dirent* entry = readdir(directory.get())) {
    if (IsRegularFile(folder, *entry)) names.emplace_back(entry->d_name);
  }
  // Stable, so names that differ only in case keep the folder's order.
  std::stable_sort(names.begin(), names.end(), BeforeIgnoringCase);
  return names;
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
  if (reads.depth == 0) return FindComponentFilePath(name);
  const std::string key(name);
  auto found = reads.paths.find(key);
  if (found == reads.paths.end()) {
    found = reads.paths.emplace(key, FindComponentFilePath(name)).first;
  }
  return found->second;
}

std::vector<std::string> ComponentFileNames(std::string_view prefix) {
  ReadsInProgress& reads = ThisThreadReads();
  if (reads.depth == 0) return NamesBeginning(ListComponentFolder(), prefix);
  if (!reads.names) reads.names = ListComponentFolder();
  return NamesBeginning(*reads.names, prefix);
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
