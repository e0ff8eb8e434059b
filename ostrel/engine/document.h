/*
 * Holds the file read by the store in shared ownership, so that nodes taken from it can outlive
 * it.
 */
#pragma once
// An open .qvz file.

#include "ostrel/engine/engine_object.h"
#include "ostrel/format/qvz_file.h"

#include <memory>

class Document final : public EngineObject<IOstrelDocument> {
 public:
  explicit Document(std::shared_ptr<const QvzFile> file);

  HRESULT GetRoot(IOstrelCollection** root) override;

 private:
  std::shared_ptr<const QvzFile> file_;
};
