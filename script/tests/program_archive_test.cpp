// The stored form of a program: round trips, and damaged forms that must not load.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "script/archive_exception.h"
#include "script/machine.h"
#include "script/tests/program_fixture.h"

namespace Tolk::test {
namespace {

using Cause = CArchiveException::Cause;

// "A" and "A&" share a bucket, so one chain holds two names.
CProgram SampleProgram() {
  // Main takes words 0 to 6: the load 0 to 2, the multiplication 3 and 4, the return 5 and the
  // stop 6. The entries added below, 3, 5 and 6, each fall on the start of an instruction.
  CProgram program = MainProgram(Join({LoadA(-7), {kMultiplyImmediate, 6}}));
  program.functions.Add("A", 3);
  program.functions.Add("A&", 5);
  program.functions.Add("Helper", 6);
  program.initialValues = {1, -2, std::numeric_limits<std::int64_t>::min()};
  AddText(program, "hello");
  AddText(program, "");
  return program;
}

Cause LoadFailure(const std::string& stored) {
  try {
    CProgram::Deserialize(stored);
  } catch (const CArchiveException& e) {
    return e.GetCause();
  }
  // A load that succeeds fails the test here, so the value returned next cannot hide it from a
  // caller that expects kBadFormat.
  ADD_FAILURE() << "a damaged program loaded";
  return Cause::kBadFormat;
}

void PutWord(std::string& stored, std::size_t at, std::uint32_t word) {
  // The low byte goes first: the word 2 is written as 2, 0, 0, 0. The four bytes must already
  // exist, for the text does not grow.
  for (int i = 0; i < 4; ++i) stored[at + i] = static_cast<char>(word >> (8 * i));
}

TEST(ProgramArchiveTest, RoundTripKeepsEveryPartAndTheStoredBytes) {
  // If the hash or the bucket count changes, this stops the test instead of letting it pass
  // without a shared chain.
  ASSERT_EQ(SymbolHash("A") % 99, SymbolHash("A&") % 99);
  const CProgram original = SampleProgram();
  const std::string stored = original.Serialize();
  const std::unique_ptr<CProgram> loaded = CProgram::Deserialize(stored);

  EXPECT_EQ(loaded->code, original.code);
  EXPECT_EQ(loaded->data, original.data);
  EXPECT_EQ(loaded->initialValues, original.initialValues);
  EXPECT_EQ(loaded->functions.GetCount(), 4u);
  original.functions.ForEach([&](const std::string& name, std::uint32_t entry) {
    const std::uint32_t* found = loaded->functions.Find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(*found, entry) << name;
  });
  // Names stored in another order would pass the lookups above, but not this comparison.
  EXPECT_EQ(loaded->Serialize(), stored);

  CMachine machine;
  ASSERT_TRUE(machine.Run(*loaded, "MAIN")) << machine.GetErrorText();
  EXPECT_EQ(machine.GetA(), -42);
}

TEST(ProgramArchiveTest, EveryCutShortFormFailsToLoad) {
  const std::string stored = SampleProgram().Serialize();
  for (std::size_t length = 0; length < stored.size(); ++length) {
    EXPECT_EQ(LoadFailure(stored.substr(0, length)), Cause::kEndOfFile) << length;
  }
}

TEST(ProgramArchiveTest, DamagedFormsFailToLoad) {
  const std::string stored = MainProgram({}).Serialize();
  // Schema, table schema, one node: name length 4, "main", entry; then the counts.
  constexpr std::size_t kCodeCountAt = 4 + 4 + 4 + 4 + 4 + 4 + 4;
  struct Case {
    const char* fault;
    std::size_t at;
    std::uint32_t word;
    Cause cause;
  };
  // The offsets hold only while "main" is the sole function and its name has four bytes. The name
  // length 0xfffffff0 is chosen near the top of the range: added to the name's offset 16 in 32
  // bits, it wraps to 0.
  const Case kCases[] = {
      {"program schema 2", 0, 2, Cause::kBadSchema},
      {"function table schema 0", 4, 0, Cause::kBadSchema},
      {"huge node count", 8, 0xffffffff, Cause::kEndOfFile},
      {"huge name length", 12, 0xfffffff0, Cause::kEndOfFile},
      {"huge code count", kCodeCountAt, 0xffffffff, Cause::kEndOfFile},
  };
  for (const Case& c : kCases) {
    std::string damaged = stored;
    PutWord(damaged, c.at, c.word);
    EXPECT_EQ(LoadFailure(damaged), c.cause) << c.fault;
  }
  EXPECT_EQ(LoadFailure(stored + '\0'), Cause::kBadFormat) << "a byte too many";
}

TEST(ProgramArchiveTest, NameStoredTwiceFailsToLoad) {
  CProgram program = MainProgram({});
  program.functions.Add("mail", 0);
  std::string stored = program.Serialize();
  // The new name has the same length, so the stored lengths still fit and the only fault is that
  // "MAIN" equals "main" without regard to case.
  stored.replace(stored.find("mail"), 4, "MAIN");
  EXPECT_EQ(LoadFailure(stored), Cause::kBadFormat);
}

// The stored form carries no guarantee; the machine checks a loaded program before
// it runs one instruction.
TEST(ProgramArchiveTest, LoadedProgramWithAJumpOutOfRangeDoesNotRun) {
  const std::unique_ptr<CProgram> loaded =
      CProgram::Deserialize(MainProgram({kJump, 4096}).Serialize());
  // The code has four words, so 4096 lies far outside it. Loading succeeds all the same; the
  // refusal comes from Run.
  CMachine machine;
  EXPECT_FALSE(machine.Run(*loaded, "main"));
  EXPECT_EQ(machine.GetErrorCode(), kInternalFailure);
}

}  // namespace
}  // namespace Tolk::test
