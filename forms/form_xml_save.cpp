// Saving the forms-data XML of one form, or of the forms collected so far, to a file
// the caller names or the user chooses.

#include "forms/form_invisible.h"
#include "platform/files/replace_file.h"
#include "platform/text/encoding.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"

#include <strings.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

namespace {

constexpr char kReadOnlyChoice[] =
    "The selected file is read-only. Please select another filename.";

bool IsReadOnlyFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0;
}

// The path to save to: the caller's, or the user's choice, offered again while it names
// a read-only file. Nothing when the user cancels.
std::optional<std::string> SavePath(HWND owner, const char* xmlPath) {
  if (xmlPath != nullptr && *xmlPath != '\0') return xmlPath;
  FileDialogRequest request;
  request.mode = FileDialogMode::Save;
  request.owner = owner;
  request.filter = "XML Files(*.xml)|*.xml||";
  // A name typed without an extension would otherwise be passed over as no XML file.
  request.defaultExtension = "xml";
  for (;;) {
    std::optional<std::string> chosen = ChooseFileName(request);
    if (!chosen || !IsReadOnlyFile(*chosen)) return chosen;
    MessageBoxA(nullptr, kReadOnlyChoice, nullptr, MB_ICONEXCLAMATION);
  }
}

bool IsFormsDataName(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  const char* extension = path.c_str() + dot + 1;
  return strcasecmp(extension, "xml") == 0 || strcasecmp(extension, "qvx") == 0;
}

// Only files named as forms data are written; any other name saves nothing and is no
// failure. A failed write keeps the former file and is shown. 0 when cancelled or failed.
int SaveXml(HWND owner, const char* xmlPath, const std::function<std::string()>& text) {
  const std::optional<std::string> path = SavePath(owner, xmlPath);
  if (!path) return 0;
  if (!IsFormsDataName(*path)) return 1;
  if (const std::error_code error = ReplaceFile(*path, Utf8FromAnsi(text()))) {
    MessageBoxA(nullptr, error.message().c_str(), nullptr,
                MB_TASKMODAL | MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}

}  // namespace

int CFormInvisible::SaveFormToXML(HWND owner, const char* xmlPath, const char* templatePath) {
  return SaveXml(owner, xmlPath, [&] {
    Gantry::CStr text;
    GetAsXML(text, templatePath, 0);
    return std::string(text);
  });
}

int CFormInvisible::SaveMultiFormsToXML(HWND owner, const char* xmlPath,
                                        const std::unique_ptr<Gantry::CStr>& collected) {
  return SaveXml(owner, xmlPath, [&] {
    Gantry::CStr text(collected ? static_cast<const char*>(*collected) : "");
    GetAsXML(text, nullptr, 1);
    return std::string(text);
  });
}
