#pragma once
// CHandlerBinding, one collection-handler library loaded for a script.

#include "script/abs_layer.h"
#include "script/error_code.h"

namespace Tolk {

class CHandlerBinding {
 public:
  // Loads the library by name (".so" is added when the name has no extension) and
  // looks up its exports. Throws kHandlerLoadFailed, kNotAHandler or
  // kHandlerWrongVersion, having released whatever it had bound.
  explicit CHandlerBinding(const char* libraryName);
  // Calls DeleteReference when the library has it, then frees the library.
  ~CHandlerBinding();
  CHandlerBinding(const CHandlerBinding&) = delete;
  CHandlerBinding& operator=(const CHandlerBinding&) = delete;

  AbsObject* LoadCollection(const AbsArgument* arguments, int count) const {
    return loadCollection_(0, arguments, count);
  }
  void DestroyCollection(AbsObject* collection) const { destroyCollection_(collection); }
  int SendCommand(const AbsArgument* arguments, int count) const {
    return sendCommand_(arguments, count);
  }

 private:
  [[noreturn]] void ReleaseAndThrow(ErrorCode failure);
  void Release();

  void* library_;
  AbsLoadCollectionExport loadCollection_ = nullptr;
  AbsDestroyCollectionExport destroyCollection_ = nullptr;
  AbsSendCommandExport sendCommand_ = nullptr;
  AbsReferenceExport deleteReference_ = nullptr;
};

}  // namespace Tolk
