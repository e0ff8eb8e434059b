// The XML form of a forms-data file:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <MorvexFormsData xmlns="..." Version="3">
//     <Editable>1</Editable>
//     <Form Name="SA100.qvf" TabName="SA100" Version="">
//       <UpdateURL>...</UpdateURL><Field ID="12" Instance="2">value</Field>...
//     </Form>...
//     <Comment>...</Comment>
//     <Attachment Content-type="text" Name="..."><![CDATA[...]]></Attachment>...
//   </MorvexFormsData>

#include <optional>

#include "formcontent/form_filler_file_exception.h"
#include "formcontent/forms_data.h"
#include "forms/forms_data_format.h"
#include "platform/files/regular_file.h"
#include "util/format_text.h"

using Gantry::internal::FormatString;

namespace {

// The one number serves both directions: WriteToDOM writes it as the root's Version, and
// ReadFromDOM refuses anything above it. Raising it therefore also widens what is accepted on
// reading.
constexpr std::uint32_t kWrittenVersion = 3;

CFormFillerFileException XmlFailure(const std::string& text) {
  return CFormFillerFileException(CFormFillerFileException::xmlError, text);
}

// Anything but a number of 32 bits is a damaged file.
std::uint32_t ReadNumber(const std::string& text, const char* what) {
  // The missing optional is what marks a failure, so a text of "0" is still accepted as a number.
  const std::optional<std::uint32_t> value = ParseFormsDataNumber(text);
  if (!value) {
    throw XmlStepFailure("Failed to read XML element",
                         FormatString("%s is not a 32-bit number: '%s'", what, text.c_str()));
  }
  return *value;
}

// An absent attribute counts as 0, but one that is present must still parse or ReadNumber throws.
// This is what lets AppendForm leave out an Instance of 0.
std::uint32_t ReadUnsigned(const std::optional<std::string>& text, const char* what) {
  return text ? ReadNumber(*text, what) : 0;
}

// Returns the new element so that the caller can go on to give it attributes, as AppendForm does
// for a Field.
XmlNode AppendTextElement(XmlDocument& document, XmlNode parent, const char* name,
                          std::string_view text) {
  XmlNode element = parent.AppendChild(document.CreateElement(name));
  element.SetText(text);
  return element;
}

void AppendForm(XmlDocument& document, XmlNode root, const CFormRecord& record) {
  XmlNode form = root.AppendChild(document.CreateElement("Form"));
  form.SetAttribute("Name", record.templateName);
  form.SetAttribute("TabName", record.formCode);
  form.SetAttribute("Version", "");
  AppendTextElement(document, form, "UpdateURL", EscapeLineBreaks(kFormsDataUpdateUrl));
  for (const auto& [key, value] : record.fields) {
    // The line breaks escaped here are put back by RestoreLineBreaks in ReadForm. The two must
    // change together, or a value would not survive saving and loading.
    XmlNode field = AppendTextElement(document, form, "Field", EscapeLineBreaks(value));
    field.SetAttribute("ID", std::to_string(key.first));
    // A field with key {12, 0} is written with ID="12" alone, and {12, 2} with ID="12"
    // Instance="2". ReadForm turns the absent attribute back into 0.
    if (key.second != 0) field.SetAttribute("Instance", std::to_string(key.second));
  }
}

// The editable flag comes from the document and not from the Form element, because the file holds
// a single flag for all its forms.
std::unique_ptr<CFormRecord> ReadForm(const XmlNode& form, bool editable) {
  auto record = std::make_unique<CFormRecord>();
  record->templateName = form.GetAttribute("Name").value_or("");
  record->formCode = form.GetAttribute("TabName").value_or("");
  // The form's "Version" and "UpdateURL" are for the form engine's own reader.
  if (record->templateName == "SA104.qvf" || record->formCode == "SA104") {
    // Either the template name or the form code is enough to bring this about, and both are then
    // replaced, so the pair cannot disagree.
    record->templateName = "SA104F.qvf";
    record->formCode = "SA104F";
  }
  record->readOnly = !editable;
  for (const XmlNode& field : form.SelectNodes("descendant::Field")) {
    const std::optional<std::string> id = field.GetAttribute("ID");
    // Checked apart from the number itself, since ReadUnsigned would turn a missing ID into 0 and
    // file the value under the wrong field.
    if (!id) throw XmlStepFailure("Failed to read XML element", "A Field has no ID.");
    record->SetFieldValue(ReadUnsigned(id, "A Field's ID"),
                          ReadUnsigned(field.GetAttribute("Instance"), "A Field's Instance"),
                          RestoreLineBreaks(field.Text()));
  }
  return record;
}

}  // namespace

XmlDocument CFormsData::WriteToDOM() const {
  XmlDocument document;
  try {
    document.DocumentNode().AppendChild(
        document.CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""));
    XmlNode root = document.DocumentNode().AppendChild(document.CreateElement(kFormsDataRoot));
    root.SetAttribute("xmlns", kFormsDataNamespace);
    root.SetAttribute("Version", std::to_string(kWrittenVersion));
    // The file has room for one flag, so the first record speaks for the whole list. An empty list
    // is written as editable.
    const bool editable = forms.empty() || !forms.front()->readOnly;
    AppendTextElement(document, root, "Editable", editable ? "1" : "0");
    for (const std::unique_ptr<CFormRecord>& record : forms) AppendForm(document, root, *record);
    AppendTextElement(document, root, "Comment", EscapeLineBreaks(comment));
    for (const auto& [name, content] : attachments) {
      XmlNode attachment = root.AppendChild(document.CreateElement("Attachment"));
      attachment.SetAttribute("Content-type", "text");
      attachment.SetAttribute("Name", name);
      // A CDATA section ends at the first "]]>", so that sequence inside an attachment has to be
      // escaped. RestoreCdataEnd undoes it on reading.
      attachment.AppendChild(document.CreateCdataSection(EscapeCdataEnd(content)));
    }
  } catch (const XmlError& e) {
    throw XmlStepFailure("Failed to create element", e.what());
  }
  return document;
}

// Adds to what the object already holds: forms are appended, and an attachment replaces one of the
// same name. A caller that wants only the document's contents must clear first, as LoadXMLText
// does. A throw partway through leaves the forms read so far in the list.
void CFormsData::ReadFromDOM(const XmlDocument& document) {
  try {
    const XmlNode root = document.DocumentElement();
    // Comes before any attribute or child is read, so a document without a usable root is reported
    // as such and not as a missing value.
    if (const std::string fault = FormsDataRootFault(document); !fault.empty()) {
      throw XmlFailure(fault);
    }
    const std::uint32_t version = ReadUnsigned(root.GetAttribute("Version"), "The Version");
    // A root without a Version counts as 0 and passes, as does 3; a Version of 4 is refused.
    if (version > kWrittenVersion) throw XmlFailure(FormatString("Bad Version Number %u", version));
    // Without an Editable element the forms can be edited. The flag is settled before the loop
    // over the forms because ReadForm needs it for each record, and any number but 0 means yes.
    std::uint32_t editable = 1;
    if (const XmlNode node = root.SelectSingleNode("Editable"))
      editable = ReadNumber(node.Text(), "Editable");
    for (const XmlNode& form : root.SelectNodes("descendant::Form")) {
      forms.push_back(ReadForm(form, editable != 0));
    }
    if (const XmlNode node = root.SelectSingleNode("Comment"))
      comment = RestoreLineBreaks(node.Text());
    for (const XmlNode& attachment : root.SelectNodes("descendant::Attachment")) {
      // The content type is always text; it is not kept.
      attachments[attachment.GetAttribute("Name").value_or("")] =
          RestoreCdataEnd(attachment.Text());
    }
  } catch (const XmlError& e) {
    throw XmlStepFailure("Failed to read XML element", e.what());
  }
}

std::string CFormsData::GetXMLText() const { return WriteToDOM().Xml(); }

void CFormsData::SaveXMLFile(const std::string& path) const {
  // Built outside the try block because WriteToDOM reports its own errors; the message about
  // saving is then kept for failures of Save.
  const XmlDocument document = WriteToDOM();
  try {
    document.Save(path);
  } catch (const XmlError& e) {
    throw XmlStepFailure("Failed to save XML file", e.what());
  }
}

void CFormsData::LoadXMLFile(const std::string& path) {
  std::string bytes;
  if (const int error = ReadRegularFile(path, bytes, kMaxFileBytes); error != 0) {
    throw XmlStepFailure("Failed to read XML file",
                         FormatString("Cannot read the file %s: %s", path.c_str(),
                                      RegularFileErrorText(error).c_str()));
  }
  LoadXmlBytes(bytes);
}

void CFormsData::LoadXmlBytes(std::string_view bytes) {
  XmlDocument document;
  // A value of blanks alone is a value too.
  document.SetPreserveWhitespace(true);
  LoadFormsDataXml(document, bytes);
  // A document that did not parse has no element, which ReadFromDOM reports.
  ReadFromDOM(document);
}

void CFormsData::LoadXMLText(std::string_view text) {
  // Clearing comes before the parse, so a text that fails to load does not leave the earlier
  // contents in place.
  Clear();
  XmlDocument document;
  // Set before the parse, as in LoadXmlBytes, so that it applies while the text is being read.
  document.SetPreserveWhitespace(true);
  // A parse error is reported here with its line and column, and ReadFromDOM is not reached.
  if (!document.LoadXml(text)) {
    const XmlParseError& error = document.ParseError();
    throw XmlFailure(FormatString("Failed to load :\n%s\nLine %ld Column %ld\n",
                                  error.reason.c_str(), error.line, error.column));
  }
  ReadFromDOM(document);
}
