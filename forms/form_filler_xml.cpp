// Saving the window's form as forms-data XML, and filling it from such a file: the
// template the file names is checked against its stamp, downloaded when the user wishes,
// loaded, and each field handed to TextChanged as if the user had typed it.

#include "forms/download_form.h"
#include "forms/ff_file_exception.h"
#include "forms/form_filler.h"
#include "forms/form_xml.h"
#include "forms/forms_data_format.h"
#include "platform/files/regular_file.h"
#include "platform/win/presenter.h"
#include "platform/xml/xml_document.h"
#include "util/format_text.h"

#include <strings.h>

#include <cstdint>
#include <optional>
#include <string>

using Gantry::internal::FormatString;

namespace {

constexpr char kFormNotDownloaded[] = "Form not downloaded.";
constexpr char kFormMissing[] = "The form (%s) on your system is missing.";

[[noreturn]] void ThrowXmlError(const std::string& message) {
  ThrowFFFileException(CFFFileException::xmlError, message.c_str());
}

[[noreturn]] void ThrowMissing(const std::string& name) {
  const std::string message = FormatString(kFormMissing, name.c_str());
  ThrowFFFileException(CFFFileException::formError, message.c_str());
}

// Anything but a number of 32 bits is a damaged file.
int ReadNumber(const std::optional<std::string>& text, const char* what) {
  if (!text) return 0;
  const std::optional<std::uint32_t> value = ParseFormsDataNumber(*text);
  if (!value) throw XmlError(FormatString("%s is not a 32-bit number: '%s'", what, text->c_str()));
  return static_cast<int>(*value);
}

// Only the file name the form gives is used, whatever folders it names, and a name of a
// folder is none: nothing outside the forms folder is looked at or replaced.
std::string PlainTemplateName(const std::string& name) {
  std::string file = TemplateFileName(name);
  return file == "." || file == ".." ? std::string() : file;
}

std::string TemplatePathIn(const char* formsFolder, const std::string& file) {
  std::string folder = formsFolder ? formsFolder : "";
  if (folder.empty()) return file;
  if (folder.back() != '/') folder += '/';
  return folder + file;
}

// Earlier files hold "Editable" on the root; files of a form set hold it as an element.
int ReadEditable(const XmlNode& root) {
  if (std::optional<std::string> editable = root.GetAttribute("Editable")) {
    return ReadNumber(editable, "Editable");
  }
  if (const XmlNode element = root.SelectSingleNode("Editable")) {
    return ReadNumber(element.Text(), "Editable");
  }
  return 1;
}

// An attribute, or the escaped text of a child element as form sets write it.
std::string ReadUpdateUrl(const XmlNode& form) {
  if (std::optional<std::string> url = form.GetAttribute("UpdateURL")) return *url;
  const XmlNode element = form.SelectSingleNode("UpdateURL");
  return element ? RestoreLineBreaks(element.Text()) : std::string();
}

// Sees that the template is there, and as the file's stamp wants it, with the user's
// leave to download it from the file's address when it is not. Throws when the form
// stays missing or its download fails.
void CheckTemplate(const std::string& name, const std::string& path, const std::string& version,
                   const std::string& updateUrl) {
  std::optional<std::string> stamp = TemplateStamp(path);
  if (!stamp && !updateUrl.empty()) {
    if (!DownloadForm(updateUrl.c_str(), name.c_str(), path.c_str(), 1)) {
      ThrowFFFileException(CFFFileException::formError, kFormNotDownloaded);
    }
    stamp = TemplateStamp(path);
  } else if (stamp && !version.empty() && *stamp != version) {
    if (updateUrl.empty()) {
      MessageBoxA(nullptr, kVersionMismatchWarning, nullptr, kFormMessageType);
    } else if (!DownloadForm(updateUrl.c_str(), name.c_str(), path.c_str(), 0)) {
      ThrowFFFileException(CFFFileException::formError, kFormNotDownloaded);
    }
  }
  if (!stamp) ThrowMissing(name);
}

}  // namespace

int CFormFiller::SaveFormToXML(HWND owner, const char* xmlPath, const char* templatePath) {
  // A text the host refuses stays in the editor; saving now would lose it.
  if (!StopEditing(1)) return 0;
  return CFormInvisible::SaveFormToXML(owner, xmlPath, templatePath);
}

int CFormFiller::LoadFormFromXML(HWND, const char* xmlPath, const char* formsFolder) {
  StopEditing(1);
  XmlDocument document = CreateDoc();
  std::string bytes;
  // A file that cannot be read, like one that does not parse, leaves the document
  // without an element, which SetFromDOM reports.
  if (xmlPath != nullptr && ReadRegularFile(xmlPath, bytes, kMaxFormsDataBytes) == 0) {
    LoadFormsDataXml(document, bytes);
  }
  SetFromDOM(document, formsFolder);
  return 1;
}

void CFormFiller::SetFromDOM(const XmlDocument& document, const char* formsFolder) {
  try {
    const XmlNode root = document.DocumentElement();
    if (const std::string fault = FormsDataRootFault(document); !fault.empty()) {
      ThrowXmlError(fault);
    }
    const auto version = static_cast<unsigned>(ReadNumber(root.GetAttribute("Version"), "Version"));
    if (version >= 4) ThrowXmlError(FormatString("Bad Version Number %u", version));
    const int editable = ReadEditable(root);

    const XmlNode form = root.SelectSingleNode("descendant::Form");
    std::string name = form ? PlainTemplateName(form.GetAttribute("Name").value_or("")) : "";
    const std::string tabName = form ? form.GetAttribute("TabName").value_or("") : "";
    if (strcasecmp(name.c_str(), "SA104.qvf") == 0 || strcasecmp(tabName.c_str(), "SA104") == 0) {
      name = "SA104F.qvf";
    }
    if (name.empty()) ThrowMissing(name);
    const std::string templatePath = TemplatePathIn(formsFolder, name);
    const std::string formVersion = form.GetAttribute("Version").value_or("");
    if (editable == 0) SetReadOnly(1);
    const std::string updateUrl = ReadUpdateUrl(form);

    CheckTemplate(name, templatePath, formVersion, updateUrl);
    // A damaged template has been reported by the load itself.
    if (!LoadForm(templatePath.c_str(), false)) return;

    for (const XmlNode& field : form.SelectNodes("descendant::Field")) {
      const int id = ReadNumber(field.GetAttribute("ID"), "A Field's ID");
      const int instance = ReadNumber(field.GetAttribute("Instance"), "A Field's Instance");
      CBoxText text;
      text = RestoreLineBreaks(field.Text()).c_str();
      TextChanged(id, instance, text);
    }
  } catch (const XmlError& error) {
    ThrowXmlError(ComErrorText("Failed to read XML element", {E_FAIL, error.what(), ""}));
  }
}
