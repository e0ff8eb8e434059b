/*
 * Checks how UsePrivateRuntimeFolderIfUnset settles XDG_RUNTIME_DIR: a missing or empty value is
 * replaced by a private folder under TMPDIR, a value already set is kept, and a name held by a
 * link or a file leaves the variable unset. The fixture points TMPDIR at its own folder and
 * collects Qt's messages, so a test can also see whether Qt complained. Qt's handler is a plain
 * function without a context argument, so it reaches the running test's list through a file-level
 * pointer.
 */
#include "platform/win/runtime_folder.h"

#include "util/tests/temp_folder.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Set before the handler is installed and cleared after it is removed, so the handler does not
// append to the list of a finished test.
QStringList* qtMessages = nullptr;

void RecordQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (qtMessages != nullptr) qtMessages->append(text);
}

// Copies the value, since a later setenv or unsetenv may invalidate getenv's pointer. Nullopt
// means missing, which differs from set but empty.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

// Each test gets a temporary folder of its own and leaves the process's variables as
// it found them.
class RuntimeFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TMPDIR", temporary_.Path().c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    qtMessages = &messages_;
    previousHandler_ = qInstallMessageHandler(RecordQtMessage);
  }
  void TearDown() override {
    qInstallMessageHandler(previousHandler_);
    qtMessages = nullptr;
    Restore("TMPDIR", savedTemporary_);
    Restore("XDG_RUNTIME_DIR", savedRuntime_);
  }

  std::string PrivateFolder() const {
    // The effective user id ends the name, so user 1000 gets lomux-runtime-1000.
    return temporary_ / ("lomux-runtime-" + std::to_string(::geteuid()));
  }

  // These are read while the fixture is constructed, before SetUp changes both variables.
  const std::optional<std::string> savedTemporary_ = Variable("TMPDIR");
  const std::optional<std::string> savedRuntime_ = Variable("XDG_RUNTIME_DIR");
  TempFolder temporary_;
  QStringList messages_;
  QtMessageHandler previousHandler_ = nullptr;
};

enum class Before { Nothing, EmptyVariable, FolderOpenToAll };

TEST_F(RuntimeFolderTest, WithoutASessionFolderQtIsGivenAPrivateOneAndStaysQuiet) {
  for (Before before : {Before::Nothing, Before::EmptyVariable, Before::FolderOpenToAll}) {
    SCOPED_TRACE(static_cast<int>(before));
    // Clears what the previous pass made, so each pass starts from its own state.
    fs::remove_all(PrivateFolder());
    ::unsetenv("XDG_RUNTIME_DIR");
    if (before == Before::EmptyVariable) ::setenv("XDG_RUNTIME_DIR", "", 1);
    if (before == Before::FolderOpenToAll) {
      fs::create_directory(PrivateFolder());
      // Replacing the mode sets 0777 exactly, which the umask could have narrowed at creation.
      fs::permissions(PrivateFolder(), fs::perms::all, fs::perm_options::replace);
    }
    messages_.clear();

    UsePrivateRuntimeFolderIfUnset();

    EXPECT_EQ(Variable("XDG_RUNTIME_DIR"), PrivateFolder());
    // A folder that was already there must be narrowed to 0700 too, not just a new one.
    EXPECT_EQ(fs::status(PrivateFolder()).permissions(), fs::perms::owner_all);
    // Asking for the location makes Qt examine the variable and the folder, and it would warn
    // about a missing value or wrong permissions.
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString(),
              PrivateFolder());
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  }
}

TEST_F(RuntimeFolderTest, ASessionFolderAlreadySetIsKept) {
  ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);

  UsePrivateRuntimeFolderIfUnset();

  EXPECT_EQ(Variable("XDG_RUNTIME_DIR"), "/run/user/4242");
  EXPECT_FALSE(fs::exists(PrivateFolder()));
}

// Whatever holds the name may be someone else's doing: a link could lead Qt's sockets
// into a folder of theirs.
TEST_F(RuntimeFolderTest, ANameTakenByALinkOrAFileIsNotUsed) {
  const TempFolder elsewhere;
  for (bool link : {true, false}) {
    SCOPED_TRACE(link ? "link" : "file");
    // For a link this removes the link itself and not the folder it leads to.
    fs::remove_all(PrivateFolder());
    if (link) {
      fs::create_directory_symlink(elsewhere.Path(), PrivateFolder());
    } else {
      temporary_.Write(fs::path(PrivateFolder()).filename().string(), "taken");
    }

    UsePrivateRuntimeFolderIfUnset();

    EXPECT_EQ(Variable("XDG_RUNTIME_DIR"), std::nullopt);
  }
}

}  // namespace
