#pragma once
// The automation server of a document/view program: it makes the program's document
// class known in the registry under its class identifier and ProgID (the document
// string's RegType and RegName), so that automation clients can find it.

#include "platform/com/guid.h"
#include "platform/win/types.h"

class CSingleDocTemplate;

enum OLE_APPTYPE {
  OAT_INPLACE_SERVER = 0,
  OAT_SERVER = 1,
  OAT_CONTAINER = 2,
  OAT_DISPATCH_OBJECT = 3,
};

class COleTemplateServer {
 public:
  void ConnectTemplate(REFCLSID clsid, CSingleDocTemplate* docTemplate, BOOL multiInstance);

  // Rewrites HKEY_CLASSES_ROOT\<RegType> (with its CLSID) and CLSID\{...} (with the
  // ProgID and this program as the local server, started with /Automation). Only
  // dispatch objects are served; FALSE for other types, when no template is connected,
  // or when the registry cannot be written.
  BOOL UpdateRegistry(OLE_APPTYPE appType = OAT_DISPATCH_OBJECT);

 private:
  GUID clsid_{};
  CSingleDocTemplate* template_ = nullptr;
};
