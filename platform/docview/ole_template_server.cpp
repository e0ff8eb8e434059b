#include "platform/docview/ole_template_server.h"

#include "platform/com/classes_root.h"
#include "platform/docview/single_doc_template.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"

#include <filesystem>
#include <string>

namespace {

std::string ProgramPath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CSingleDocTemplate* docTemplate,
                                         BOOL multiInstance) {
  // Every start is its own process here, so single and multiple instances register alike.
  clsid_ = clsid;
  template_ = docTemplate;
}

BOOL COleTemplateServer::UpdateRegistry(OLE_APPTYPE appType) {
  if (appType != OAT_DISPATCH_OBJECT || template_ == nullptr) return FALSE;
  std::string progId;
  std::string typeName;
  template_->GetDocString(progId, CSingleDocTemplate::regFileTypeId);
  template_->GetDocString(typeName, CSingleDocTemplate::regFileTypeName);
  if (progId.empty()) return FALSE;

  const std::string clsidText = TextFromGuid(clsid_);
  const std::string localServer = ProgramPath() + " /Automation";
  const struct {
    std::string key;
    std::string value;
  } kValues[] = {
      {progId, typeName},
      {progId + "\\CLSID", clsidText},
      {ClassKey(clsid_), typeName},
      {ClassKey(clsid_, "ProgID"), progId},
      {ClassKey(clsid_, "LocalServer32"), localServer},
  };
  // One commit for the lot, made at every start: a program asking for the class meanwhile
  // finds all of it or none.
  RegistryTransaction registration;
  for (const auto& entry : kValues) {
    if (WriteClassesRootText(entry.key, nullptr, entry.value) != ERROR_SUCCESS) return FALSE;
  }
  return registration.Commit() == ERROR_SUCCESS;
}
