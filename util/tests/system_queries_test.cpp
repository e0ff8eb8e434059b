/*
 * Checks the system queries against independent sources: the id command for the user name and Qt's
 * primary screen for the number of colours. The Windows version queries must all answer no, and a
 * restart must fail when no system bus answers.
 */
#include "util/system_queries.h"

#include "platform/tests/run_command.h"
#include "util/tests/temp_folder.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(SystemQueries, BelongsToNeitherWindowsFamily) {
  for (BOOL (*query)() : {IsWindows95, IsWindows98, IsWindowsME, IsWindowsNT, IsWindows2000,
                          IsWindowsXP}) {
    EXPECT_FALSE(query());
  }
}

TEST(SystemQueries, GivesTheUserThisProcessRunsAs) {
  const ProcessResult id = RunCommand("id -un");
  ASSERT_EQ(id.exitCode, 0);
  std::string name = "unchanged";
  EXPECT_TRUE(GetSystemUserName(name));
  EXPECT_EQ(name + "\n", id.output);
}

TEST(SystemQueries, CountsTheColoursOfThePrimaryScreen) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_GT(screen->depth(), 0);
  // A depth of 24 gives 16,777,216 colours; the shift is done in 64 bits because a depth of 32
  // would not fit an int.
  EXPECT_EQ(GetDisplayColourDepth(), LONGLONG{1} << screen->depth());
}

TEST(SystemQueries, DoesNotRestartWithoutASystemBus) {
  // Never the real system bus: the address names a socket that nobody serves.
  TempFolder folder;
  setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + folder / "no-bus").c_str(), 1);
  EXPECT_FALSE(RestartWindows());
}
