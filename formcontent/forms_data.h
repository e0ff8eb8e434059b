#pragma once
// CFormsData, a forms-data file in memory: its forms, a free comment and named text
// attachments. It reads and writes the file as a binary archive (versions 0 to 3 read,
// 3 written) or as "MorvexFormsData" XML.
//
// Failures are exceptions: CFormFillerFileException (an XML error) or CArchiveException
// (a binary file that is damaged or of a later version). What was read before a failure
// stays in the object; reading appends to what is held.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formcontent/form_record.h"
#include "forms/forms_data_format.h"
#include "platform/files/archive.h"
#include "platform/xml/xml_document.h"

class CFormsData {
 public:
  static constexpr std::size_t kMaxFileBytes = kMaxFormsDataBytes;

  // How a stored file is encoded.
  enum class Format {
    ByExtension = 0,  // XML when the file name ends in ".xml" or ".qvx", else binary
    Binary = 1,
    Xml = 2,
  };

  std::vector<std::unique_ptr<CFormRecord>> forms;
  std::string comment;
  Format formatOverride = Format::ByExtension;
  // Name -> content, ordered so that a set is always written the same way.
  std::map<std::string, std::string> attachments;

  // Deletes every form and empties the comment; the attachments stay.
  void Clear();

  // Loading: the first four bytes "<?xm" mean XML, else they are the binary version.
  // Storing: the format override, or the archive's file name, chooses.
  void Serialize(CArchive& archive);

  XmlDocument WriteToDOM() const;
  void ReadFromDOM(const XmlDocument& document);
  // The text of WriteToDOM.
  std::string GetXMLText() const;
  // Replaces the file whole, or leaves it as it was.
  void SaveXMLFile(const std::string& path) const;
  void LoadXMLFile(const std::string& path);
  // Clears first.
  void LoadXMLText(std::string_view text);

  void SetAttachment(const std::string& name, const std::string& content);

 private:
  void LoadBinary(CArchive& archive, std::uint32_t version);
  void StoreBinary(CArchive& archive) const;
  // The bytes of an XML file.
  void LoadXmlBytes(std::string_view bytes);
};
