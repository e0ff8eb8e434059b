/*
 * Compares the trace file byte for byte with what nested scope objects should write: name and
 * opening brace on construction, closing brace on destruction, and printf lines indented to the
 * current depth. The target file, the on/off switch and the depth are shared through static calls,
 * so each test starts by pointing Initialise at a file in its own temporary folder.
 */
#include "platform/tests/other_users.h"
#include "util/exception.h"
#include "util/super_trace.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

TEST(CSuperTrace, NestedScopesAreIndentedOneTabPerLevel) {
  TempFolder folder;
  const std::string path = folder.Write("trace.txt", "earlier run\r\n");
  CSuperTrace::Initialise(1, path.c_str());
  EXPECT_EQ(ReadBytes(path), "") << "emptied";
  {
    CSuperTrace a("A");
    // A scope without a name writes nothing and adds no depth: B is indented by one tab, not two.
    CSuperTrace unnamed;
    {
      CSuperTrace b("B");
      CSuperTrace::printf("%s=%d", "x", 1);
    }
    CSuperTrace::printf("back");
  }
  EXPECT_EQ(ReadBytes(path),
            "A\r\n{\r\n"
            "\tB\r\n\t{\r\n"
            "\t\tx=1\r\n"
            "\t}\r\n"
            "\tback\r\n"
            "}\r\n");
}

TEST(CSuperTrace, TracingOffEmptiesTheFileAndWritesNothing) {
  TempFolder folder;
  const std::string path = folder.Write("trace.txt", "earlier run\r\n");
  CSuperTrace::Initialise(0, path.c_str());
  {
    CSuperTrace a("A");
    CSuperTrace::printf("x");
  }
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(ReadBytes(path), "");
}

TEST(CSuperTrace, ALineOfAnyLengthIsWrittenWhole) {
  TempFolder folder;
  const std::string path = folder / "trace.txt";
  CSuperTrace::Initialise(1, path.c_str());
  const std::string line(100 * 1024, 'y');
  // Declared after the folder and so destroyed before it: the closing brace is written while the
  // file's folder still exists. The check below runs with the scope open and expects no brace.
  CSuperTrace scope("S");
  CSuperTrace::printf("%s", line.c_str());
  EXPECT_EQ(ReadBytes(path), "S\r\n{\r\n\t" + line + "\r\n");
}

// In a shared sticky folder, a link another user planted at the trace file's name is not
// followed: the file it points to keeps what it held.
TEST(CSuperTrace, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (!other_users::CanMakeFilesOfOtherUsers()) {
    GTEST_SKIP() << "only root can give a link to another user";
  }
  TempFolder folder;
  const std::string notes = folder.Write("notes.txt", "private\r\n");
  const std::string shared = folder / "shared";
  std::filesystem::create_directory(shared);
  // The mode passed through create_directory is cut by the umask, so the sticky, world-writable
  // mode is set explicitly.
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string link = shared + "/trace.txt";
  std::filesystem::create_symlink(notes, link);
  other_users::GiveTo(link, other_users::kNobody);
  EXPECT_THROW(CSuperTrace::Initialise(1, link.c_str()), Exception);
  EXPECT_EQ(ReadBytes(notes), "private\r\n");
  // Ends with tracing off and a usable path, so later scopes in this process do not reach for the
  // refused link.
  CSuperTrace::Initialise(0, (folder / "trace.txt").c_str());
}

TEST(CSuperTrace, AnUnwritableFileRaisesExceptFromTheDestructor) {
  TempFolder folder;
  EXPECT_THROW(CSuperTrace::Initialise(1, (folder / "no/such/folder/trace.txt").c_str()),
               Exception);

  const std::string path = folder / "trace.txt";
  CSuperTrace::Initialise(1, path.c_str());
  {
    CSuperTrace outer("Outer");
    // A folder in the file's place cannot be opened for writing, whoever runs the test.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // When a constructor throws, no destructor runs for that object, so the constructor must
    // itself leave the depth unchanged.
    EXPECT_THROW(CSuperTrace inner("Inner"), Exception);
    EXPECT_THROW(CSuperTrace::printf("x"), Exception);
  }
  // The outer scope has closed by now with the folder still in the file's place. Its destructor
  // had to swallow the failed write, since an exception leaving it would end the program.
  std::filesystem::remove(path);
  CSuperTrace::printf("after");
  EXPECT_EQ(ReadBytes(path), "after\r\n") << "the failed scopes left the depth as it was";
  CSuperTrace::Initialise(0, path.c_str());
}
