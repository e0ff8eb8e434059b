// Building the forms-data XML of the form's values: the whole file, or the header and
// the "Form" elements of a file that collects several forms.

#include "forms/form_xml.h"

#include "forms/doc_info.h"
#include "forms/form_invisible.h"
#include "forms/forms_data_format.h"
#include "platform/xml/xml_document.h"
#include "util/format_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

using Gantry::internal::FormatString;

namespace {

// The file name without folder or extension; either separator may part the folders.
std::string BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

// The header of a collecting file ends in the root's "/>" and the line break.
constexpr std::size_t kHeaderEndLength = 4;

}  // namespace

std::optional<std::string> TemplateStamp(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  close(fd);
  if (!regular) return std::nullopt;
  std::tm local{};
  if (localtime_r(&status.st_mtime, &local) == nullptr) return std::nullopt;
  return FormatString("%02d/%02d/%d  %02d:%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900, local.tm_hour, local.tm_min);
}

XmlDocument CFormInvisible::CreateDoc() {
  XmlDocument document;
  // A value of blanks alone is a value too.
  document.SetPreserveWhitespace(true);
  return document;
}

XmlDocument CFormInvisible::GetAsDOM(const char* templatePath, int part) {
  const std::string path = templatePath ? templatePath : "";
  XmlDocument document = CreateDoc();
  XmlNode parent = document.DocumentNode();
  if (part == 0 || path.empty()) {
    document.DocumentNode().AppendChild(
        document.CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""));
    parent = parent.AppendChild(document.CreateElement(kFormsDataRoot));
    parent.SetAttribute("xmlns", kFormsDataNamespace);
    parent.SetAttribute("Version", "3");
  }
  if (part != 0 && path.empty()) return document;

  const std::string name = BaseName(path);
  XmlNode form = parent.AppendChild(document.CreateElement("Form"));
  form.SetAttribute("Name", name + ".qvf");
  form.SetAttribute("TabName", name);
  form.SetAttribute("Version", TemplateStamp(path).value_or(""));

  // A window caches only the texts of the page it shows: each page is shown in turn so
  // that its boxes hold their values.
  const unsigned shownPage = GetCurrentPage();
  for (unsigned page = 0; page < GetNumPages(); ++page) {
    SetCurrentPage(page);
    const CPage& texts = docInfo_->pages[page];
    for (const CShape& shape : texts.shapes) {
      if (shape.type != ShapeBox) continue;
      const char* value = texts.pool.GetText(shape.textOffset);
      if (value == nullptr || *value == '\0') continue;
      CBoxDetails details{};
      FillBoxDetails(shape, page, details);
      XmlNode field = form.AppendChild(document.CreateElement("Field"));
      field.SetAttribute("ID", std::to_string(details.boxId));
      if (shape.wideInstance != 0) {
        field.SetAttribute("Instance", std::to_string(shape.wideInstance));
      }
      field.SetText(EscapeLineBreaks(value));
    }
  }
  SetCurrentPage(shownPage);
  return document;
}

void CFormInvisible::GetAsXML(Gantry::CStr& text, const char* templatePath, int part) {
  const bool header = part != 0 && (templatePath == nullptr || *templatePath == '\0');
  const XmlDocument document = GetAsDOM(templatePath, part);
  if (part == 0) {
    text = document.Xml().c_str();
  } else if (header) {
    std::string whole = document.Xml();
    whole.resize(whole.size() - kHeaderEndLength);
    whole += ">";
    whole += static_cast<const char*>(text);
    whole += "<Comment></Comment></";
    whole += kFormsDataRoot;
    whole += ">";
    text = whole.c_str();
  } else {
    text += document.DocumentElement().Xml().c_str();
  }
}

int CFormInvisible::AddMultiFormToXML(const char* templatePath,
                                      std::unique_ptr<Gantry::CStr>& collected) {
  if (!collected) collected = std::make_unique<Gantry::CStr>();
  GetAsXML(*collected, templatePath, 1);
  return 1;
}
