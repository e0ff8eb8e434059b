#include "mailer_fixture.h"
#include "platform/text/encoding.h"

#include <sys/stat.h>

#include <vector>

namespace {

// A recording xdg-email first on PATH: it writes its arguments, each ending in a NUL,
// and exits with the given status.
class MailDialogTest : public MailerTest {
 protected:
  void SetUp() override { SetMail("Mapi", "1"); }

  void InstallFakeMailProgram(int exitStatus) {
    const std::string script = folder_.Write(
        "bin/xdg-email", "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + Record() + "'\nexit " +
                             std::to_string(exitStatus) + "\n");
    chmod(script.c_str(), 0755);
  }
  std::string Record() const { return folder_ / "arguments"; }
  std::vector<std::string> RecordedArguments() const {
    std::vector<std::string> arguments;
    const std::string bytes = ReadBytes(Record());
    for (std::size_t at = 0, end; (end = bytes.find('\0', at)) != std::string::npos; at = end + 1) {
      arguments.push_back(bytes.substr(at, end - at));
    }
    return arguments;
  }

  ScopedVariable path_{"PATH", folder_ / "bin"};
};

TEST_F(MailDialogTest, MailProgramGetsTheMessage) {
  InstallFakeMailProgram(0);
  const std::string attachment = folder_.Write("return.pdf", "%PDF");
  struct Case {
    const char* recipients;
    std::vector<std::string> tail;
  };
  const Case kCases[] = {
      {"a@x.test;Ann <b@x.test>", {"a@x.test", "b@x.test"}},
      {"", {}},
  };
  for (const Case& c : kCases) {
    DXMapi mapi;
    EXPECT_TRUE(mapi.SendMail(c.recipients, "Tax \xA3" "5", "Line one\r\n-line two",
                              attachment.c_str(), TRUE))
        << mapi.GetLastErrorString();
    std::vector<std::string> expected = {"--utf8",     "--subject", "Tax \xC2\xA3" "5",
                                         "--body",     "Line one\r\n-line two",
                                         "--attach",   attachment};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(RecordedArguments(), expected) << c.recipients;
  }
}

TEST_F(MailDialogTest, MailProgramFailingOrMissingIsAFailure) {
  InstallFakeMailProgram(3);
  DXMapi mapi;
  EXPECT_FALSE(mapi.SendMail("a@x.test", "s", "b", nullptr, TRUE));
  EXPECT_STREQ(mapi.GetLastErrorString(), DXMapi::GetMapiErrorString(2));

  ScopedVariable nowhere("PATH", folder_ / "empty");
  EXPECT_FALSE(mapi.SendMail("a@x.test", "s", "b", nullptr, TRUE));
  EXPECT_STREQ(mapi.GetLastErrorString(), DXMapi::GetMapiErrorString(2));
}

}  // namespace
