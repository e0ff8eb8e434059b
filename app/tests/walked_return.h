#pragma once
// Tests that read .qvz files through the registered storage engine and walk them
// into a Return data, as the filing road does, and tests that map one node's fields
// by the program's rules without a file.

#include "app/consumer/document_walk.h"
#include "app/consumer/store_file.h"
#include "ostrel/tests/registered_engine.h"

#include <memory>
#include <sstream>
#include <string>
#include <utility>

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

// The fixture return at `path` walked into `data` by the program's rules before each
// test, their warnings in `log`.
class MappedReturnTest : public WalkedReturnTest {
 protected:
  explicit MappedReturnTest(std::string path) : path_(std::move(path)) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WalkedReturnTest::SetUp());
    FieldMapping mapping(*data, log);
    ASSERT_NO_FATAL_FAILURE(Walk(path_, mapping));
  }

  std::unique_ptr<ReturnData> data = std::make_unique<ReturnData>();
  std::ostringstream log;

 private:
  std::string path_;
};

// One node's fields mapped one by one by the program's rules, as the walk would, into
// a Return data of their own.
struct MappedNode {
  explicit MappedNode(LONG nodeId) : node(nodeId) {}

  void Map(LONG field, const VARIANT& value, const std::string& text = "") {
    mapping.MapDocumentField(node, field, 1, value, text, integers);
  }

  LONG node;
  std::unique_ptr<ReturnData> data = std::make_unique<ReturnData>();
  std::ostringstream log;
  FieldMapping mapping{*data, log};
  int handedDown = 0;
  NodeIntegers integers{handedDown};
};

}  // namespace consumer
