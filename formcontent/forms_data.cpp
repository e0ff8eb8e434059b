/*
 * Chooses between the XML and the binary form of a forms-data file and hands the archive to the
 * matching reader or writer. Storing goes by the format override, then by the file name; loading
 * looks only at the first four bytes, so a renamed file still opens.
 */
#include "formcontent/forms_data.h"

#include <algorithm>
#include <cctype>

#include "platform/text/encoding.h"

namespace {

// "<?xm" read as a little-endian 32-bit word.
constexpr std::uint32_t kXmlSignature = 0x6D783F3C;

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  // The size is tested first, as the start of the compared range would otherwise lie before the
  // text.
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool StoresAsXml(CFormsData::Format formatOverride, const std::string& fileName) {
  switch (formatOverride) {
    case CFormsData::Format::Binary:
      return false;
    case CFormsData::Format::Xml:
      return true;
    case CFormsData::Format::ByExtension:
      break;
  }
  return EndsWithNoCase(fileName, ".xml") || EndsWithNoCase(fileName, ".qvx");
}

}  // namespace

void CFormsData::Clear() {
  forms.clear();
  comment.clear();
}

void CFormsData::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    if (StoresAsXml(formatOverride, archive.GetFileName())) {
      // XML files are UTF-8, as their declaration says.
      archive.Write(Utf8FromAnsi(GetXMLText()));
    } else {
      StoreBinary(archive);
    }
    return;
  }
  const std::uint32_t first = archive.ReadDword();
  if (first == kXmlSignature) {
    // The signature was already taken from the archive, so it is put back in front of the
    // remaining bytes.
    LoadXmlBytes(std::string("<?xm").append(archive.Read(archive.BytesLeft())));
  } else {
    LoadBinary(archive, first);
  }
}

void CFormsData::SetAttachment(const std::string& name, const std::string& content) {
  attachments[name] = content;
}
