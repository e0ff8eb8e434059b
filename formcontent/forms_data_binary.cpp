// The binary form of a forms-data file, all numbers little-endian:
//   version (32-bit; 3 is written), form count (32-bit signed),
//   per form: form code, template name, fields (count, then box number, instance and value),
//   comment, in version 2 a text that is dropped, from version 3 the attachments (count,
//   then name and content).
// Texts and counts take the archive's forms. Every length and count is checked against
// the bytes left before anything is allocated for it.

#include <limits>

#include "formcontent/forms_data.h"

namespace {

constexpr std::uint32_t kWrittenVersion = 3;

// The least bytes an item can take: two empty texts and a field count for a form,
// two numbers and an empty text for a field, two empty texts for an attachment.
constexpr std::size_t kSmallestForm = 4;
constexpr std::size_t kSmallestField = 9;
constexpr std::size_t kSmallestAttachment = 2;

// The file name alone: templates are found in the forms folder.
std::string_view WithoutFolder(std::string_view templateName) {
  const std::size_t backslash = templateName.rfind('\\');
  return backslash == std::string_view::npos ? templateName : templateName.substr(backslash + 1);
}

std::unique_ptr<CFormRecord> ReadForm(CArchive& archive) {
  auto record = std::make_unique<CFormRecord>();
  record->formCode = archive.ReadString();
  record->templateName = archive.ReadString();
  for (std::uint32_t count = archive.ReadCount(kSmallestField); count > 0; --count) {
    const std::uint32_t boxNumber = archive.ReadDword();
    const std::uint32_t instance = archive.ReadDword();
    record->SetFieldValue(boxNumber, instance, archive.ReadString());
  }
  return record;
}

}  // namespace

void CFormsData::LoadBinary(CArchive& archive, std::uint32_t version) {
  if (version > kWrittenVersion) archive.Fail(CArchiveException::badSchema, {});
  const auto formCount = static_cast<std::int32_t>(archive.ReadDword());
  if (formCount < 0)
    archive.Fail(CArchiveException::genericException, "Its form count is negative.");
  if (static_cast<std::size_t>(formCount) > archive.BytesLeft() / kSmallestForm) {
    archive.Fail(CArchiveException::endOfFile, "It counts more forms than it holds.");
  }
  for (std::int32_t i = 0; i < formCount; ++i) forms.push_back(ReadForm(archive));
  comment = archive.ReadString();
  if (version == 2) archive.ReadString();  // a text of earlier versions, no longer used
  attachments.clear();
  if (version < 3) return;
  for (std::uint32_t count = archive.ReadCount(kSmallestAttachment); count > 0; --count) {
    std::string name = archive.ReadString();
    attachments[name] = archive.ReadString();
  }
}

void CFormsData::StoreBinary(CArchive& archive) const {
  if (forms.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    archive.Fail(CArchiveException::genericException, "It holds too many forms.");
  }
  archive.WriteDword(kWrittenVersion);
  archive.WriteDword(static_cast<std::uint32_t>(forms.size()));
  for (const std::unique_ptr<CFormRecord>& record : forms) {
    archive.WriteString(record->formCode);
    archive.WriteString(WithoutFolder(record->templateName));
    archive.WriteCount(static_cast<std::uint32_t>(record->fields.size()));
    for (const auto& [key, value] : record->fields) {
      archive.WriteDword(key.first);
      archive.WriteDword(key.second);
      archive.WriteString(value);
    }
  }
  archive.WriteString(comment);
  archive.WriteCount(static_cast<std::uint32_t>(attachments.size()));
  for (const auto& [name, content] : attachments) {
    archive.WriteString(name);
    archive.WriteString(content);
  }
}
