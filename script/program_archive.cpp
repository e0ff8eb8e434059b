// The stored form of CProgram.

#include "script/archive_exception.h"
#include "script/program.h"

namespace Tolk {
namespace {

constexpr std::uint32_t kSchema = 1;
constexpr std::uint32_t kFunctionTableSchema = 1;

void WriteWord(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(value >> shift);
}

void WriteValue(std::string& out, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  WriteWord(out, static_cast<std::uint32_t>(bits));
  WriteWord(out, static_cast<std::uint32_t>(bits >> 32));
}

void WriteBytes(std::string& out, const char* bytes, std::size_t count) {
  WriteWord(out, static_cast<std::uint32_t>(count));
  out.append(bytes, count);
}

// Reads the stored form front to back; every read checks what is left, so a
// damaged count can neither run past the end nor ask for a huge allocation.
class Reader {
 public:
  explicit Reader(std::string_view stored) : rest_(stored) {}

  std::uint32_t ReadWord() {
    const unsigned char* bytes = Take(4);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  }

  std::int64_t ReadValue() {
    const std::uint64_t low = ReadWord();
    const std::uint64_t high = ReadWord();
    return static_cast<std::int64_t>(low | high << 32);
  }

  void ReadSchema(std::uint32_t expected) {
    if (ReadWord() != expected) {
      throw CArchiveException(CArchiveException::Cause::kBadSchema, "Unknown program schema");
    }
  }

  // A count of items that each take at least `itemSize` bytes.
  std::uint32_t ReadCount(std::size_t itemSize) {
    const std::uint32_t count = ReadWord();
    if (count > rest_.size() / itemSize) CutShort();
    return count;
  }

  std::string_view ReadBytes(std::size_t count) {
    return {reinterpret_cast<const char*>(Take(count)), count};
  }

  void ExpectEnd() const {
    if (!rest_.empty()) Fail("Bytes after the stored program");
  }

  [[noreturn]] static void Fail(const char* what) {
    throw CArchiveException(CArchiveException::Cause::kBadFormat, what);
  }

 private:
  const unsigned char* Take(std::size_t count) {
    if (count > rest_.size()) CutShort();
    const auto* bytes = reinterpret_cast<const unsigned char*>(rest_.data());
    rest_.remove_prefix(count);
    return bytes;
  }

  [[noreturn]] static void CutShort() {
    throw CArchiveException(CArchiveException::Cause::kEndOfFile, "Stored program is cut short");
  }

  std::string_view rest_;
};

struct StoredFunction {
  std::string_view name;
  std::uint32_t entry;
};

void ReadFunctions(Reader& reader, CProgram& program) {
  reader.ReadSchema(kFunctionTableSchema);
  std::vector<StoredFunction> stored(reader.ReadCount(8));
  for (StoredFunction& function : stored) {
    function.name = reader.ReadBytes(reader.ReadCount(1));
    function.entry = reader.ReadWord();
  }
  // Added last to first, so that every chain comes back in its stored order and a
  // program stores the same bytes after a round trip.
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
    if (program.functions.Find(it->name)) Reader::Fail("Function stored twice");
    program.functions.Add(it->name, it->entry);
  }
  // Only the order the table gives back is ever written; another order is damage, and
  // would not store back the same.
  auto next = stored.begin();
  program.functions.ForEach([&next](const std::string& name, std::uint32_t) {
    if (name != (next++)->name) Reader::Fail("Functions stored out of order");
  });
}

}  // namespace

std::string CProgram::Serialize() const {
  std::string out;
  WriteWord(out, kSchema);
  WriteWord(out, kFunctionTableSchema);
  WriteWord(out, static_cast<std::uint32_t>(functions.GetCount()));
  functions.ForEach([&out](const std::string& name, std::uint32_t entry) {
    WriteBytes(out, name.data(), name.size());
    WriteWord(out, entry);
  });
  WriteWord(out, static_cast<std::uint32_t>(initialValues.size()));
  for (std::int64_t value : initialValues) WriteValue(out, value);
  WriteWord(out, static_cast<std::uint32_t>(code.size()));
  for (std::uint32_t word : code) WriteWord(out, word);
  WriteBytes(out, data.data(), data.size());
  return out;
}

std::unique_ptr<CProgram> CProgram::Deserialize(std::string_view stored) {
  auto program = std::make_unique<CProgram>();
  Reader reader(stored);
  reader.ReadSchema(kSchema);
  ReadFunctions(reader, *program);
  program->initialValues.resize(reader.ReadCount(8));
  for (std::int64_t& value : program->initialValues) value = reader.ReadValue();
  program->code.resize(reader.ReadCount(4));
  for (std::uint32_t& word : program->code) word = reader.ReadWord();
  const std::string_view data = reader.ReadBytes(reader.ReadCount(1));
  program->data.assign(data.begin(), data.end());
  reader.ExpectEnd();
  return program;
}

}  // namespace Tolk
