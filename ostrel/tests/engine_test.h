#pragma once
// A test of the engine created through COM as the filing program creates it.

#include "ostrel/tests/registered_engine.h"

#include <string>

class EngineTest : public RegisteredEngineTest {
 protected:
  void SetUp() override {
    RegisteredEngineTest::SetUp();
    if (HasFatalFailure()) return;
    ComPtr<IOstrelStore> store;
    ASSERT_EQ(CoCreateInstance(CLSID_Ostrel, nullptr, CLSCTX_INPROC_SERVER, IID_IOstrelStore,
                               store.OutVoid()),
              S_OK)
        << ErrorDescription();
    ASSERT_EQ(store->QueryInterface(IID_IOstrelOpen, opener_.OutVoid()), S_OK);
  }
  void TearDown() override {
    opener_.Reset();
    RegisteredEngineTest::TearDown();
  }

  HRESULT Open(const std::string& path, ComPtr<IOstrelDocument>& document,
               LONG mode = kOstrelOpenRead) {
    return opener_->OpenFile(BstrFromAnsi(path).Get(), nullptr, nullptr, mode, document.Out());
  }

  // The root node of a file that must open; the document itself is let go at once.
  ComPtr<IOstrelCollection> Root(const std::string& path) {
    ComPtr<IOstrelDocument> document;
    EXPECT_EQ(Open(path, document), S_OK) << ErrorDescription();
    ComPtr<IOstrelCollection> root;
    if (document) {
      EXPECT_EQ(document->GetRoot(root.Out()), S_OK) << ErrorDescription();
    }
    return root;
  }

  // A VT_I2 index, as callers pass one.
  static VariantHolder Index(SHORT index) {
    VariantHolder value;
    value.vt = VT_I2;
    value.iVal = index;
    return value;
  }

 private:
  ComPtr<IOstrelOpen> opener_;
};
