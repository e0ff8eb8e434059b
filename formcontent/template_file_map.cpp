/*
 * Finds the template for a list code by loading each "*.qvf" file of the folder, turning its form
 * code into a list code and keeping the result in a static map per folder string.
 */
#include "formcontent/template_file_map.h"

#include <algorithm>
#include <map>
#include <vector>

#include "formcontent/form_codes.h"
#include "forms/form_invisible.h"
#include "util/find_file_itr.h"

namespace {

using TemplateFiles = std::map<std::string, std::string>;

TemplateFiles ScanFormsFolder(const std::string& formsFolder) {
  std::vector<std::string> names;
  for (CFindFileItr entry((formsFolder + "/*.qvf").c_str()); entry.CurrentItem(); entry.Next()) {
    names.push_back(entry.GetFileName());
  }
  // A folder lists its files in no order of its own.
  std::sort(names.begin(), names.end());
  TemplateFiles files;
  for (const std::string& name : names) {
    CFormInvisible form(CFormInvisible::DataOnly);
    if (!form.LoadForm((formsFolder + "/" + name).c_str(), true)) continue;
    const std::string code = TemplateFormCode(form);
    if (code == "SA104S") continue;
    const std::string listCode = ListCodeForFormCode(code);
    // Assignment replaces an earlier entry, so of two templates with the same list code the later
    // in name order wins.
    if (!listCode.empty()) files[listCode] = name;
  }
  return files;
}

}  // namespace

std::string TemplateFileFor(const std::string& formsFolder, const std::string& listCode) {
  // The component's process-wide state lives on its one thread.
  static std::map<std::string, TemplateFiles> folders;
  TemplateFiles& files = folders[formsFolder];
  // A folder whose scan found nothing stays empty and is scanned again at the next call.
  if (files.empty()) files = ScanFormsFolder(formsFolder);
  const auto found = files.find(listCode);
  return found == files.end() ? std::string() : found->second;
}
