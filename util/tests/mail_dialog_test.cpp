/*
 * Checks how DXMapi::SendMail hands a message to the desktop's mail program when its last argument
 * is TRUE. The fixture points PATH at its own folder, where InstallFakeMailProgram puts a script
 * named xdg-email. SendMail runs that script, which records its arguments, and the tests compare
 * the record or the error text.
 */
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
    // The shell's printf reuses its format for each argument, which puts a NUL after every one.
    // PATH holds just the bin folder, so the script relies on printf being built into the shell.
    const std::string script = folder_.Write(
        "bin/xdg-email", "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + Record() + "'\nexit " +
                             std::to_string(exitStatus) + "\n");
    chmod(script.c_str(), 0755);
  }
  std::string Record() const { return folder_ / "arguments"; }
  std::vector<std::string> RecordedArguments() const {
    std::vector<std::string> arguments;
    const std::string bytes = ReadBytes(Record());
    // Splitting at NULs keeps line breaks inside an argument, such as those in the body, and would
    // show an empty argument as an empty string.
    for (std::size_t at = 0, end; (end = bytes.find('\0', at)) != std::string::npos; at = end + 1) {
      arguments.push_back(bytes.substr(at, end - at));
    }
    return arguments;
  }

  // Base class members are constructed first, so folder_ already exists when this is initialised.
  ScopedVariable path_{"PATH", folder_ / "bin"};
};

// Recipients go in one mailto: URI, where a leading "-" is no option and the URI's
// delimiters in an address are percent-encoded; empty fields are left out, as
// xdg-email refuses them.
TEST_F(MailDialogTest, MailProgramGetsTheMessage) {
  InstallFakeMailProgram(0);
  const std::string attachment = folder_.Write("return.pdf", "%PDF");
  // The literal is split because a hex escape takes in all hex digits that follow, so the 5 would
  // become part of it. The single byte A3 must arrive as the UTF-8 pair C2 A3.
  const char* const subject = "Tax \xA3" "5";
  const char* const body = "Line one\r\n-line two";
  const std::vector<std::string> fields = {"--utf8", "--subject", "Tax \xC2\xA3" "5",
                                           "--body", "Line one\r\n-line two",
                                           "--attach", attachment};
  auto with = [&](std::string uri) {
    std::vector<std::string> arguments = fields;
    arguments.push_back(std::move(uri));
    return arguments;
  };
  struct Case {
    const char* recipients;
    const char* subject;
    const char* body;
    std::vector<std::string> expected;
  };
  // Semicolons between recipients become commas and the display name Ann is dropped. Without
  // recipients the URI is still passed, as a bare "mailto:".
  const Case kCases[] = {
      {"a@x.test;Ann <b@x.test>", subject, body, with("mailto:a@x.test,b@x.test")},
      {"", subject, body, with("mailto:")},
      {"-ann@x.test", subject, body, with("mailto:-ann@x.test")},
      {"a&cc=b%?/c@x.test", subject, body, with("mailto:a%26cc%3Db%25%3F%2Fc@x.test")},
      {"a@x.test", "", "", {"--utf8", "--attach", attachment, "mailto:a@x.test"}},
  };
  for (const Case& c : kCases) {
    DXMapi mapi;
    EXPECT_TRUE(mapi.SendMail(c.recipients, c.subject, c.body, attachment.c_str(), TRUE))
        << mapi.GetLastErrorString();
    EXPECT_EQ(RecordedArguments(), c.expected) << c.recipients;
  }
}

TEST_F(MailDialogTest, MailProgramFailingOrMissingIsAFailure) {
  // The script's own status does not come through: 3 is reported as error 2, the same as when no
  // program is found.
  InstallFakeMailProgram(3);
  DXMapi mapi;
  EXPECT_FALSE(mapi.SendMail("a@x.test", "s", "b", nullptr, TRUE));
  EXPECT_STREQ(mapi.GetLastErrorString(), DXMapi::GetMapiErrorString(2));

  // Nothing creates this folder, so the search for xdg-email finds no program.
  ScopedVariable nowhere("PATH", folder_ / "empty");
  EXPECT_FALSE(mapi.SendMail("a@x.test", "s", "b", nullptr, TRUE));
  EXPECT_STREQ(mapi.GetLastErrorString(), DXMapi::GetMapiErrorString(2));
}

}  // namespace
