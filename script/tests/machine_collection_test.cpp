// Handler libraries and collections, through the test handler library.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "script/machine.h"
#include "script/tests/program_fixture.h"
#include "script/tests/test_handler.h"
#include "script/value_slot.h"

namespace Tolk::test {
namespace {

// Holds a handler library open for the test, so that its counters live on when the
// machine releases its binding; they start from zero.
class HandlerLibrary {
 public:
  // dlopen gives the same loaded library for the same file and counts the openings, so the state
  // found here is the one the machine's own binding changes. The path must name a library that
  // exports GetTestHandlerState.
  explicit HandlerLibrary(const char* path) : library_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    using GetState = TestHandlerState* (*)();
    state_ = reinterpret_cast<GetState>(dlsym(library_, "GetTestHandlerState"))();
    *state_ = TestHandlerState{};
  }
  // Gives up the test's own hold on the library. The state lies inside it, so references from
  // State() must not be used after this.
  ~HandlerLibrary() { dlclose(library_); }

  const TestHandlerState& State() const { return *state_; }

 private:
  void* library_;
  // Points into the library and is not owned here.
  TestHandlerState* state_;
};

// Appends the names one after another and closes the list with one more zero, which reads as an
// empty name: "Sub" and "Missing" are followed by an empty text. The result is the offset of the
// first name, so the same offset also serves an instruction that takes a single text, such as
// kMemberValue.
std::uint32_t AddNameList(CProgram& program, std::initializer_list<const char*> names) {
  const auto offset = static_cast<std::uint32_t>(program.data.size());
  for (const char* name : names) AddText(program, name);
  program.data.push_back('\0');
  return offset;
}

// Slot 1 = the test handler, slot 2 = its collection; A = the collection.
Code OpenRoot(CProgram& program) {
  // kStoreSlot leaves A as it is, so the handler is still in A for kLoadCollection, whose operand
  // is the number of texts it takes from the stack, here none. The code leaves two slots above
  // main's return point; a body that goes on to return must drop them first.
  return {kPushZeros, 2, kLoadHandler, AddText(program, TEST_HANDLER_PATH), kStoreSlot, 1,
          kLoadCollection, 0, kStoreSlot, 2};
}

void ExpectFailure(const CProgram& program, ErrorCode code, const char* text,
                   const std::string& what) {
  // The machine lives only within this call, so handlers the failed program left loaded are
  // released before the caller looks at the library's counters.
  CMachine machine;
  EXPECT_FALSE(machine.Run(program, "main")) << what;
  EXPECT_EQ(machine.GetErrorCode(), code) << what;
  EXPECT_STREQ(machine.GetErrorText(), text) << what;
}

TEST(MachineCollectionTest, WalksTheRowsOfACollectionAndFreesEverything) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  // The program starts empty because the code needs data offsets from AddText, which in turn needs
  // a program. The instructions are put in front of main's return afterwards.
  CProgram program = MainProgram({});
  // Slot 1 holds the handler, slot 2 the collection and slot 3 the row count; slot 0 is main's
  // return point. These are 11 words.
  const Code start = {kPushZeros, 3, kLoadHandler, AddText(program, TEST_HANDLER_PATH),
                      kStoreSlot, 1, kLoadCollection, 0, kStoreSlot, 2, kMoveFirst};
  const auto loop = static_cast<std::uint32_t>(start.size());
  // The walk is 14 words long and starts at 11, so its exit is at 25. Both numbers are absolute
  // offsets and hold only while this code stands at the very start of the program; a change to the
  // walk's length must change the 14 too.
  const std::uint32_t end = loop + 14;
  // kAtEnd replaces A with its answer, and counting overwrites A as well, so the row is pushed at
  // the top of each round and popped before kMoveNext.
  const Code walk = {kPushA, kAtEnd, kJumpIfNotZero, end,
                     kLoadSlot, 3, kAddImmediate, 1, kStoreSlot, 3,  // one more row
                     kPopA, kMoveNext, kJump, loop};
  // The first pop removes the row pushed by the round that left the loop. kFreeCollection takes
  // the handler in A and the collection in B and keeps A, so kFreeHandler can follow directly. The
  // collection goes first, while its handler is still loaded. The count is read before its slot is
  // dropped.
  const Code finish = {kPopA, kLoadSlot, 2, kCopyAToB, kLoadSlot, 1, kFreeCollection,
                       kFreeHandler, kLoadSlot, 3, kDrop, 3};
  PrependToMain(program, Join({start, walk, finish}));

  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_EQ(machine.GetA(), 3);
  EXPECT_EQ(library.State().destroyed, 1);
  EXPECT_EQ(library.State().addReferences, 1);
  // The machine still exists here, so this release came from kFreeHandler and not from the
  // machine's destructor.
  EXPECT_EQ(library.State().deleteReferences, 1);
}

TEST(MachineCollectionTest, MachineReleasesTheHandlersAScriptLeftLoaded) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  CProgram program = MainProgram({});
  PrependToMain(program, Join({OpenRoot(program), {kDrop, 2}}));
  {
    // The inner block ends the machine's life before the last check, while the library outlives it
    // and keeps the counter readable.
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    EXPECT_EQ(library.State().deleteReferences, 0);
  }
  EXPECT_EQ(library.State().deleteReferences, 1);
}

TEST(MachineCollectionTest, PathAndMemberLeadToTheMembersValue) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  CProgram program = MainProgram({});
  PrependToMain(program, Join({OpenRoot(program),
                               {kCollectionPath, AddNameList(program, {"Sub"}), kMemberValue,
                                AddText(program, "Name"), kDrop, 2}}));
  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  // A holds the address of the text as a slot value, so it is read back while machine and library
  // are both alive.
  EXPECT_STREQ(PointerFromSlot<const char>(machine.GetA()), "Ada");
}

TEST(MachineCollectionTest, MissingPathsAndMembersNameWhatWasSought) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  struct Case {
    Opcode op;
    std::initializer_list<const char*> names;
    const char* text;
  };
  // The message gives the first name of the list even when a later one is missing: "Sub" exists,
  // "Missing" below it does not, and the text says "Sub".
  const Case kCases[] = {
      {kCollectionPath, {"Missing"}, "Failed to find path:Missing"},
      {kCollectionPath, {"Leaf"}, "Failed to find path:Leaf"},  // not a collection
      {kCollectionPath, {"Sub", "Missing"}, "Failed to find path:Sub"},
      {kMemberValue, {"Missing"}, "Unable to find collection member:Missing"},
  };
  for (const Case& c : kCases) {
    CProgram program = MainProgram({});
    const std::uint32_t names = AddNameList(program, c.names);
    // No slots are dropped, because the run fails before main's return is reached.
    PrependToMain(program, Join({OpenRoot(program), {c.op, names}}));
    ExpectFailure(program, kFormattedText, c.text, c.text);
  }
}

TEST(MachineCollectionTest, ValidPathTellsWhetherEveryNameIsThere) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  struct Case {
    std::initializer_list<const char*> names;
    bool fromNull;
    std::int64_t valid;
  };
  // kValidPath answers 0 or 1 and does not fail. It accepts "Leaf", which kCollectionPath refuses
  // for not being a collection, and from a null collection it gives 0, where the other collection
  // instructions stop the run.
  const Case kCases[] = {
      {{"Sub", "Name"}, false, 1}, {{"Leaf"}, false, 1},        {{"Sub", "Missing"}, false, 0},
      {{"Missing", "Name"}, false, 0}, {{"Sub"}, true, 0},
  };
  for (const Case& c : kCases) {
    CProgram program = MainProgram({});
    const std::uint32_t names = AddNameList(program, c.names);
    // Overwrites the collection in A with null, or adds nothing.
    const Code fromNull = c.fromNull ? Code{kLoadImmediate, 0} : Code{};
    PrependToMain(program, Join({OpenRoot(program), fromNull, {kValidPath, names, kDrop, 2}}));
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    EXPECT_EQ(machine.GetA(), c.valid) << *c.names.begin() << (c.fromNull ? " from null" : "");
  }
}

TEST(MachineCollectionTest, SelectRowGivesTheCollectionInBTheRowInA) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  CProgram program = MainProgram({});
  PrependToMain(program,
                Join({OpenRoot(program), {kCopyAToB, kLoadImmediate, 2, kSelectRow, kDrop, 2}}));
  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_EQ(library.State().selectedRow, 2);
  EXPECT_EQ(machine.GetA(), 2);
}

TEST(MachineCollectionTest, SendCommandPassesTheTopSlotsAsTexts) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  struct Case {
    std::initializer_list<const char*> arguments;
    const char* command;
    bool accepted;
  };
  const Case kCases[] = {{{}, "", true}, {{"alpha", "beta"}, "alpha|beta|", true},
                         {{"refuse"}, "refuse|", false}};
  for (const Case& c : kCases) {
    CProgram program = MainProgram({});
    Code push;
    for (const char* argument : c.arguments) {
      // The texts are pushed in the order given, and the handler receives them in that order:
      // "alpha" and "beta" arrive as "alpha|beta|".
      push.insert(push.end(), {kLoadText, AddText(program, argument), kPushA});
    }
    const auto count = static_cast<std::uint32_t>(c.arguments.size());
    // Loading the texts overwrote A, so the handler is fetched again from slot 1. kSendCommand
    // leaves its arguments on the stack; the drop removes them together with OpenRoot's two slots,
    // 4 in all for two texts.
    PrependToMain(program, Join({OpenRoot(program), push,
                                 {kLoadSlot, 1, kSendCommand, count, kDrop, count + 2}}));
    CMachine machine;
    EXPECT_EQ(machine.Run(program, "main"), c.accepted) << c.command;
    EXPECT_EQ(library.State().command, c.command);
    EXPECT_EQ(library.State().commandCount, static_cast<int>(count));
    if (!c.accepted) {
      EXPECT_EQ(machine.GetErrorCode(), kSendCommandFailed);
      EXPECT_STREQ(machine.GetErrorText(), "Collection send command failed");
    }
  }
}

TEST(MachineCollectionTest, CollectionThatTheHandlerRefusesFailsToLoad) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  CProgram program = MainProgram({});
  // B keeps the handler while A is used to load and push the text, and then gives it back, since
  // kLoadCollection wants the handler in A and its one argument on top of the stack.
  const Code load = {kLoadHandler, AddText(program, TEST_HANDLER_PATH), kCopyAToB,
                     kLoadText, AddText(program, "none"), kPushA, kCopyBToA, kLoadCollection, 1};
  PrependToMain(program, load);
  ExpectFailure(program, kCollectionLoadFailed, "Collection load failed", "none");
}

TEST(MachineCollectionTest, HandlerInstructionsWithoutALoadedHandlerFail) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  // A null handler, and a copy of a handler that has been freed.
  for (bool freedCopy : {false, true}) {
    for (Opcode op : {kSendCommand, kFreeHandler, kLoadCollection, kFreeCollection}) {
      CProgram program = MainProgram({});
      // After the free, the pop puts the old handler value back in A. It is not null, so a mere
      // null test would let it through: the machine has to know which handlers are loaded.
      const Code handler = freedCopy ? Code{kLoadHandler, AddText(program, TEST_HANDLER_PATH),
                                            kPushA, kFreeHandler, kPopA}
                                     : Code{kLoadImmediate, 0};
      // Some of these opcodes take an operand and some do not. The check before a run would
      // misread the code if the word count did not match the opcode's shape.
      const Code use = kOpcodeShapes[op].operandCount ? Code{op, 0} : Code{op};
      PrependToMain(program, Join({handler, use}));
      // No collection is put in B, yet kFreeCollection must report the handler: that check comes
      // before the one for a null collection.
      ExpectFailure(program, kHandlerNotLoaded, "Handler not loaded",
                    std::to_string(op) + (freedCopy ? " freed copy" : " null"));
    }
  }
}

TEST(MachineCollectionTest, CollectionInstructionsOnANullCollectionFail) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  for (Opcode op : {kCollectionPath, kMemberValue, kMoveFirst, kMoveNext, kAtEnd, kSelectRow,
                    kFreeCollection}) {
    CProgram program = MainProgram({});
    const std::uint32_t names = AddNameList(program, {"Sub"});
    // A is the handler for kFreeCollection and the row for kSelectRow; B is null.
    const Code setUp = op == kFreeCollection || op == kSelectRow
                           ? Code{kLoadImmediate, 0, kCopyAToB, kLoadHandler,
                                  AddText(program, TEST_HANDLER_PATH)}
                           : Code{kLoadImmediate, 0};
    // The path and member instructions get a real name list, so that the null collection is the
    // fault that shows.
    const Code use = kOpcodeShapes[op].operandCount ? Code{op, names} : Code{op};
    PrependToMain(program, Join({setUp, use}));
    ExpectFailure(program, kNullCollection, "Null Collection being used", std::to_string(op));
  }
}

TEST(MachineCollectionTest, CommandArgumentsBeyondTheStackFail) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  CProgram program = MainProgram({});
  // The stack holds one slot, main's return point, so a count of 2 reaches below its bottom and
  // must fail.
  PrependToMain(program, {kLoadHandler, AddText(program, TEST_HANDLER_PATH), kSendCommand, 2});
  ExpectFailure(program, kInternalFailure, "Internal failure", "two arguments, one slot");
}

TEST(MachineCollectionTest, LibraryNamedWithoutExtensionLoads) {
  HandlerLibrary library(TEST_HANDLER_PATH);
  std::string name = TEST_HANDLER_PATH;
  // Guards the next line, which cuts off three characters without looking at them.
  ASSERT_EQ(name.substr(name.size() - 3), ".so");
  name.resize(name.size() - 3);
  CProgram program = MainProgram({});
  PrependToMain(program, {kLoadHandler, AddText(program, name), kFreeHandler});
  CMachine machine;
  EXPECT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  // The counter belongs to the library opened by its full path, so a 1 here shows that the
  // shortened name led to the same file.
  EXPECT_EQ(library.State().addReferences, 1);
}

TEST(MachineCollectionTest, LibrariesThatAreNotHandlersOfThisVersionAreReleased) {
  struct Case {
    const char* path;
    ErrorCode code;
    const char* text;
  };
  const Case kCases[] = {
      {TEST_HANDLER_OLD_VERSION_PATH, kHandlerWrongVersion,
       "Handler to be loaded supports wrong version of collections See AbsLayer.cpp"},
      {TEST_HANDLER_WITHOUT_SEND_PATH, kNotAHandler, "Specified file is not a handler"},
  };
  for (const Case& c : kCases) {
    // Both libraries still export the test state, so they can be opened here even though the
    // machine refuses them as handlers.
    HandlerLibrary library(c.path);
    CProgram program = MainProgram({});
    PrependToMain(program, {kLoadHandler, AddText(program, c.path)});
    ExpectFailure(program, c.code, c.text, c.path);
    EXPECT_EQ(library.State().addReferences, 1) << c.path;
    // One reference taken and one given back: a library refused after it was bound does not stay
    // referenced once the failed machine is gone.
    EXPECT_EQ(library.State().deleteReferences, 1) << c.path;
  }
  CProgram program = MainProgram({});
  PrependToMain(program, {kLoadHandler, AddText(program, "/nonexistent/handler.so")});
  // There is no file to open, so no HandlerLibrary watches this case.
  ExpectFailure(program, kHandlerLoadFailed, "Failed to load collection handler DLL", "missing");
}

}  // namespace
}  // namespace Tolk::test
