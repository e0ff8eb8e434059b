// Collection built-ins on the test handler library, and the collection explorer.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "script/abs_layer.h"
#include "script/tests/builtin_fixture.h"
#include "script/tests/test_handler.h"

namespace Tolk::test {
namespace {

// Holds a library open for the test, so that its state outlives the script's use.
class OpenLibrary {
 public:
  explicit OpenLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW)) {}
  ~OpenLibrary() {
    if (handle_) dlclose(handle_);
  }
  OpenLibrary(const OpenLibrary&) = delete;
  OpenLibrary& operator=(const OpenLibrary&) = delete;
  template <typename Function>
  Function Export(const char* name) const {
    return reinterpret_cast<Function>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

std::string WithCollection(const std::string& body) {
  return std::string("CollectionHandler h = LoadHandler(\"") + TEST_HANDLER_PATH +
         "\"); Collection c = LoadCollection(h, \"root\"); " + body +
         " FreeCollection(h, c); FreeHandler(h);";
}

TEST(BuiltinCollectionTest, WalksColumnsAndRowsThroughTheCollection) {
  const OpenLibrary library(TEST_HANDLER_PATH);
  const ScriptOutcome outcome = RunBody(WithCollection(R"(
      KeepInt(MoveFirst(c)); KeepInt(MoveNext(c)); KeepInt(MoveNext(c)); KeepInt(MoveNext(c));
      KeepInt(EndOfCollection(c)); MoveRows(c);
      KeepInt(GetCollectionColumnCount(c));
      KeepText(GetCollectionColumnName(c, 1)); KeepText(GetCollectionColumnValue(c, 1));
      Sort(c, "Name", 2);)"));
  ASSERT_TRUE(outcome.ran) << outcome.errorText;
  EXPECT_EQ(outcome.kept, (std::vector<std::string>{"0", "0", "0", "1", "1", "2", "Name", "Ada"}));
  EXPECT_EQ(library.Export<TestHandlerState* (*)()>("GetTestHandlerState")()->sort, "Name|2");
}

TEST(BuiltinCollectionTest, NullCollectionsAndMissingColumnsFail) {
  const OpenLibrary library(TEST_HANDLER_PATH);
  struct Case {
    std::string body;
    int error;
  };
  const Case kCases[] = {
      {"Collection n; KeepInt(MoveFirst(n));", 5036},
      {"Collection n; KeepInt(EndOfCollection(n));", 5036},
      {"Collection n; KeepInt(GetCollectionColumnCount(n));", 5036},
      {"Collection n; Sort(n, \"k\", 1);", 5036},
      {WithCollection("KeepText(GetCollectionColumnName(c, 2));"), 5038},
      {WithCollection("KeepText(GetCollectionColumnValue(c, -1));"), 5038},
  };
  for (const Case& c : kCases) EXPECT_EQ(RunBody(c.body).errorCode, c.error) << c.body;
}

// The library is not held open here, so freeing the handler really unloads it: a
// use that reached the library would crash.
TEST(BuiltinCollectionTest, CollectionsOfAFreedHandlerFailWithoutTouchingItsLibrary) {
  const std::string load = std::string("LoadHandler(\"") + TEST_HANDLER_PATH + "\")";
  const std::string open = "CollectionHandler h = " + load +
                           "; Collection c = LoadCollection(h, \"root\"); ";
  const std::string second = "CollectionHandler h2 = " + load + "; ";
  const std::string kBodies[] = {
      "FreeHandler(h); KeepText(c.Leaf);",
      "FreeHandler(h); ForCollection (c) { KeepInt(1); }",
      "FreeHandler(h); KeepInt(GetCollectionColumnCount(c));",
      "FreeHandler(h); KeepInt(ValidCollection(c.Sub));",
      "ForCollection (c) { FreeHandler(h); }",
      "Collection s = c.Sub; FreeHandler(h); KeepText(s.Name);",
      "FreeHandler(h); Collection s = c.Sub;",
      "FreeHandler(h); KeepText(c[1].Leaf);",
      "FreeHandler(h); ShowCollectionExplorer(c);",
      // Another binding of the same library keeps it loaded, but not this one.
      second + "FreeHandler(h); KeepText(c.Leaf);",
      second + "FreeHandler(h); FreeCollection(h2, c);",
  };
  for (const std::string& body : kBodies) {
    const ScriptOutcome outcome = RunBody(open + body);
    EXPECT_EQ(outcome.errorCode, 5034) << body;
    EXPECT_EQ(outcome.errorText, "Handler not loaded") << body;
    EXPECT_TRUE(outcome.kept.empty()) << body;
  }
  // The other binding's own collections go on working.
  const ScriptOutcome outcome =
      RunBody(open + second + "Collection c2 = LoadCollection(h2, \"root\"); FreeHandler(h); " +
              "KeepText(c2.Leaf); FreeCollection(h2, c2); FreeHandler(h2);");
  EXPECT_TRUE(outcome.ran) << outcome.errorText;
  EXPECT_EQ(outcome.kept, std::vector<std::string>{"leaf value"});
}

// Runs `functions`, then a main that loads a collection c of the handler that
// allocates its collections, copies it to d, and runs `body`. That handler deletes
// a collection when it is freed, so a copy that still reached it would be a use
// after free, and a second destroy a double free.
ScriptOutcome RunWithCopy(const std::string& functions, const std::string& body) {
  return RunScript(functions + "Void main() { CollectionHandler h = LoadHandler(\"" +
                   TEST_HANDLER_ALLOCATING_PATH +
                   "\"); Collection c = LoadCollection(h, \"root\"); Collection d = c; " + body +
                   " }");
}

TEST(BuiltinCollectionTest, EveryCopyOfAFreedCollectionIsANullCollection) {
  const OpenLibrary library(TEST_HANDLER_ALLOCATING_PATH);
  TestHandlerState& state = *library.Export<TestHandlerState* (*)()>("GetTestHandlerState")();
  struct Case {
    std::string functions;
    std::string body;
    int error;  // 0 when the script runs to its end
    std::vector<std::string> kept;
    int destroyed;
  };
  const Case kCases[] = {
      {"", "FreeCollection(h, c); KeepText(d.Leaf);", 5036, {}, 1},
      {"", "FreeCollection(h, c); FreeCollection(h, d);", 5036, {}, 1},
      {"Void ShowLeaf(Collection e) { KeepText(e.Leaf); }", "FreeCollection(h, c); ShowLeaf(d);",
       5036, {}, 1},
      {"Void FreeCopy(CollectionHandler g, Collection e) { FreeCollection(g, e); }",
       "FreeCopy(h, d); KeepText(c.Leaf);", 5036, {}, 1},
      // The new collection may stand where the freed one stood; d stays freed.
      {"",
       "FreeCollection(h, c); Collection e = LoadCollection(h, \"root\"); KeepText(e.Sub.Name); "
       "FreeCollection(h, e); KeepText(d.Leaf);",
       5036, {"Ada"}, 2},
      {"", "Collection s = c.Sub; FreeCollection(h, c); KeepText(s.Name);", 5036, {}, 1},
      {"", "FreeCollection(h, c); KeepText(d[1].Leaf);", 5036, {}, 1},
      {"", "FreeCollection(h, c); ForCollection (d) { KeepInt(1); }", 5036, {}, 1},
      {"", "ForCollection (c) { FreeCollection(h, c); }", 5036, {}, 1},
      {"", "FreeCollection(h, c); KeepInt(GetCollectionColumnCount(d));", 5036, {}, 1},
      {"", "FreeCollection(h, c); KeepText(GetCollectionColumnName(d, 0));", 5036, {}, 1},
      {"", "FreeCollection(h, c); KeepInt(ValidCollection(d)); KeepInt(ValidCollection(d.Sub));",
       0, {"0", "0"}, 1},
  };
  for (const Case& test : kCases) {
    state = TestHandlerState{};
    const ScriptOutcome outcome = RunWithCopy(test.functions, test.body);
    EXPECT_EQ(outcome.errorCode, test.error) << test.body;
    EXPECT_EQ(outcome.errorText, test.error ? "Null Collection being used" : "") << test.body;
    EXPECT_EQ(outcome.kept, test.kept) << test.body;
    EXPECT_EQ(state.destroyed, test.destroyed) << test.body;
  }
}

TEST(BuiltinCollectionTest, ExplorerIsShownNoCollectionForAFreedOne) {
  const OpenLibrary viewer(COLLECTION_VIEWER_PATH);
  ASSERT_TRUE(RunWithCopy("", "FreeCollection(h, c); ShowCollectionExplorer(d);").ran);
  EXPECT_EQ(viewer.Export<AbsObject* (*)()>("GetShownCollection")(), nullptr);
}

// Each test runs in a process of its own, so the explorer is not yet loaded here.
TEST(BuiltinCollectionTest, MissingExplorerDoesNothing) {
  const OpenLibrary library(TEST_HANDLER_PATH);
  const ScriptOutcome outcome = RunBody(WithCollection("ShowCollectionExplorer(c); KeepInt(1);"));
  EXPECT_TRUE(outcome.ran) << outcome.errorText;
  EXPECT_EQ(outcome.kept, std::vector<std::string>{"1"});
}

// The explorer opened by its path answers to its bare name, as a copy on the
// library search path would.
TEST(BuiltinCollectionTest, ExplorerIsShownTheCollection) {
  const OpenLibrary library(TEST_HANDLER_PATH);
  const OpenLibrary viewer(COLLECTION_VIEWER_PATH);
  ASSERT_TRUE(RunBody(WithCollection("ShowCollectionExplorer(c);")).ran);
  const auto shown = viewer.Export<AbsObject* (*)()>("GetShownCollection")();
  ASSERT_NE(shown, nullptr);
  EXPECT_STREQ(shown->name, "Root");
}

}  // namespace
}  // namespace Tolk::test
