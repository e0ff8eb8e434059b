#pragma once
// The engine object that callers create: it opens .qvz files.

#include "ostrel/engine/engine_object.h"

class Store final : public EngineObject<IOstrelStore, IOstrelOpen> {
 public:
  HRESULT OpenFile(BSTR path, BSTR reserved, BSTR password, LONG mode,
                   IOstrelDocument** document) override;
};
