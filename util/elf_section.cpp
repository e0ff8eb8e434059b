#include "util/elf_section.h"

#include "util/descriptor_io.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Gantry::internal {

namespace {

// Every offset and size comes from the file itself, so each is checked before use.
class FileBytes {
 public:
  explicit FileBytes(int fileDescriptor) : fd_(fileDescriptor) {
    struct stat status;
    if (fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) size_ = status.st_size;
  }

  // Nothing when the range lies partly or wholly outside the file.
  std::optional<std::string> Read(std::uint64_t offset, std::uint64_t count) const {
    if (offset > size_ || count > size_ - offset) return std::nullopt;
    std::string bytes(count, '\0');
    if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return std::nullopt;
    // A file cut short since fstat gives fewer bytes, which counts as damage.
    if (ReadUpTo(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(count)) {
      return std::nullopt;
    }
    return bytes;
  }

 private:
  int fd_;
  std::uint64_t size_ = 0;
};

template <typename Record>
Record RecordAt(const std::string& bytes, std::size_t index) {
  Record record;
  std::memcpy(&record, bytes.data() + index * sizeof record, sizeof record);
  return record;
}

bool IsOwnKindOfElf(const Elf64_Ehdr& header) {
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
         header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_ident[EI_DATA] == ELFDATA2LSB &&
         header.e_shentsize == sizeof(Elf64_Shdr);
}

// The name at `offset` in the section-name table, which must end inside the table.
bool NameIs(const std::string& names, std::uint32_t offset, const char* name) {
  if (offset >= names.size()) return false;
  const std::size_t end = names.find('\0', offset);
  return end != std::string::npos && names.compare(offset, end - offset, name) == 0;
}

}  // namespace

std::optional<std::string> ReadElfSection(const char* path, const char* name) {
  Descriptor file(open(path, O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return std::nullopt;
  const FileBytes bytes(file.Get());

  const std::optional<std::string> headerBytes = bytes.Read(0, sizeof(Elf64_Ehdr));
  if (!headerBytes) return std::nullopt;
  const auto header = RecordAt<Elf64_Ehdr>(*headerBytes, 0);
  // A file with more sections than the header can count keeps the count elsewhere;
  // ours never have that many.
  if (!IsOwnKindOfElf(header) || header.e_shnum == 0 || header.e_shstrndx >= header.e_shnum) {
    return std::nullopt;
  }
  const std::optional<std::string> table =
      bytes.Read(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr));
  if (!table) return std::nullopt;

  const auto namesSection = RecordAt<Elf64_Shdr>(*table, header.e_shstrndx);
  const std::optional<std::string> names =
      bytes.Read(namesSection.sh_offset, namesSection.sh_size);
  if (!names) return std::nullopt;

  for (std::size_t index = 0; index < header.e_shnum; ++index) {
    const auto section = RecordAt<Elf64_Shdr>(*table, index);
    if (!NameIs(*names, section.sh_name, name)) continue;
    // A section without bytes in the file has nothing to read.
    if (section.sh_type == SHT_NOBITS) return std::nullopt;
    return bytes.Read(section.sh_offset, section.sh_size);
  }
  return std::nullopt;
}

}  // namespace Gantry::internal
