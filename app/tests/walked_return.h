#pragma once
// Tests that read .qvz files through the registered storage engine and walk them
// into a Return data, as the filing road does.

#include "app/consumer/document_walk.h"
#include "app/consumer/store_file.h"
#include "ostrel/tests/registered_engine.h"

#include <string>

namespace consumer {

class WalkedReturnTest : public RegisteredEngineTest {
 protected:
  // Opens `path` through the engine and walks its root with depth 0 and a row flag
  // of 0; every object taken from the engine is let go on return.
  void Walk(const std::string& path, FieldMapping& mapping) {
    ComPtr<IOstrelStore> store;
    ASSERT_EQ(CreateStorageEngine(store.Out()), S_OK) << ErrorDescription();
    ComPtr<IOstrelDocument> document;
    ASSERT_EQ(OpenStoreFile(BstrFromAnsi(path).Get(), kOstrelOpenRead, document.Out(), nullptr,
                            store.Get()),
              S_OK)
        << ErrorDescription();
    ComPtr<IOstrelCollection> root;
    ASSERT_EQ(GetRootNode(document.Get(), root.Out()), S_OK) << ErrorDescription();
    int rowFlag = 0;
    WalkDocumentFields(mapping, root.Get(), 0, rowFlag);
  }
};

}  // namespace consumer
