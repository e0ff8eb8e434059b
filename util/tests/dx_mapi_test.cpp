/*
 * Checks sending mail through DXMapi from the settings to what a server receives. A typical test
 * starts an SmtpSink, makes it the configured server, constructs a DXMapi, sends, and then
 * inspects the sink's record of envelope, login and data. The settings are in place before the
 * DXMapi is constructed, because whether MAPI counts as loaded is asked straight after that.
 * Failures are read from the FALSE result together with the last error text. The time-limit test
 * calls the SMTP layer directly so that it can pass its own limits.
 */
#include "mailer_fixture.h"
#include "platform/net/smtp_mail.h"
#include "platform/tests/run_command.h"
#include "platform/text/encoding.h"
#include "smtp_sink.h"
#include "tools/test_gateway/test_certificates.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// A loopback port where nothing listens.
int ClosedPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which makes bind pick a free one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), size);
  // Reads back the port that bind chose. The socket never listens, and closing it releases the
  // port, so a connection there is refused.
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);
  return ntohs(address.sin_port);
}

// Chosen once, when the program's statics are initialised, and shared by the failure cases that
// need no server.
const std::string kClosedServer = "smtp://127.0.0.1:" + std::to_string(ClosedPort());

TEST_F(MailerTest, SettingsDecideWhetherMapiIsLoaded) {
  struct Case {
    const char* mapi;
    const char* mapiX;
    bool loaded;
  };
  // In these rows a 2 in either setting keeps MAPI unloaded, even beside a 1. Without a 2, a 1 in
  // either setting is enough to load it, and with neither it stays unloaded.
  const Case kCases[] = {
      {nullptr, nullptr, false}, {"1", nullptr, true}, {"2", "1", false},
      {"0", "1", true},          {"0", "2", false},    {nullptr, "1", true},
  };
  for (const Case& c : kCases) {
    // Each case starts without the settings of the previous one, so that a null really means
    // unset.
    RegDeleteTreeA(HKEY_CURRENT_USER, "WIN.INI");
    SetMail("Mapi", c.mapi);
    SetMail("MapiX", c.mapiX);
    DXMapi mapi;
    const std::string label = std::string(c.mapi ? c.mapi : "unset") + "/" +
                              (c.mapiX ? c.mapiX : "unset");
    EXPECT_EQ(mapi.IsMapiLoaded(), c.loaded) << label;
    if (!c.loaded) {
      EXPECT_FALSE(mapi.SendMail("a@x.test", "s", "b", nullptr, FALSE)) << label;
      EXPECT_STREQ(mapi.GetLastErrorString(), "MAPI not initialised correctly") << label;
    }
  }
}

TEST(MapiErrorStringTest, EveryCodeHasItsText) {
  struct Case {
    int code;
    const char* text;
  };
  // Codes 4, 26 and -2 have no text of their own and read "No Error", just as 0 does. That text
  // alone therefore does not tell success from an unlisted code.
  const Case kCases[] = {
      {-1, "MAPI not initialised correctly"},
      {0, "No Error"},
      {1, "The user canceled one of the dialog boxes. No message was sent."},
      {2, "One or more unspecified errors occurred. No message was sent."},
      {3, "There was no default logon, and the user failed to log on successfully when the logon "
          "dialog box was displayed. No message was sent."},
      {4, "No Error"},
      {5, "There was insufficient memory to proceed. No message was sent."},
      {9, "There were too many file attachments. No message was sent."},
      {10, "There were too many recipients. No message was sent."},
      {11, "The specified attachment was not found. No message was sent."},
      {12, "The specified attachment could not be opened. No message was sent."},
      {14, "A recipient did not appear in the address list. No message was sent."},
      {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
      {18, "The text in the message was too large. No message was sent."},
      {21, "A recipient matched more than one of the recipient descriptor structures and "
           "MAPI_DIALOG was not set. No message was sent."},
      {25, "One or more recipients were invalid or did not resolve to any address."},
      {26, "No Error"},
      {-2, "No Error"},
  };
  for (const Case& c : kCases) EXPECT_STREQ(DXMapi::GetMapiErrorString(c.code), c.text) << c.code;
}

TEST_F(MailerTest, MessageArrivesIntactWithItsAttachments) {
  SmtpSink sink;
  UseServer(sink.Url());
  // \xA3 is the pound sign in the ANSI code page. The literal is split because the following 5 is
  // a hex digit and would join the escape. The line break and "Bcc:" must travel as part of the
  // subject and not become a header of their own.
  const std::string subject = "Tax \xA3" "5\r\nBcc: hidden@x.test";
  // A line holding a single dot ends the data in SMTP, so lines that begin with a dot must be
  // escaped on the way and restored by the receiver.
  const std::string body = "Paid \xA3" "5\r\n.a line with a dot\r\n.\r\nend";
  // The explicit length keeps the NUL, at which a plain C string would stop. Ten bytes end after
  // the final \r, so the file also ends in a carriage return without its line feed.
  const std::string first = folder_.Write("one.bin", std::string("a\r\nb\0c\r\n.\r\n", 10));
  std::string everyByte;
  // All 256 byte values, so an attachment changed by any text conversion or line-ending repair
  // would differ.
  for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
  const std::string second = folder_.Write("two \xC2\xA3.bin", everyByte);
  const std::filesystem::path directory = folder_.Path();
  const std::filesystem::path before = std::filesystem::current_path();
  // The working folder is moved so that the check after the send can show that SendMail leaves it
  // where it was.
  std::filesystem::current_path(directory);

  DXMapi mapi;
  // Attachments are passed as one string with a semicolon between the paths. The recipient has a
  // display name in ANSI, which must arrive as UTF-8.
  ASSERT_TRUE(mapi.SendMail("Ann \xA3 Smith <a@x.test>", subject.c_str(), body.c_str(),
                            (first + ";" + second).c_str(), FALSE))
      << mapi.GetLastErrorString();

  EXPECT_EQ(std::filesystem::current_path(), directory);
  std::filesystem::current_path(before);
  const ReceivedMail& mail = sink.Received();
  EXPECT_EQ(mail.sender, "sender@x.test");
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"a@x.test"});
  EXPECT_EQ(HeaderValue(mail.data, "Subject"), Utf8FromAnsi(subject));
  // No Bcc header may have come out of the line break in the subject.
  EXPECT_EQ(HeaderValue(mail.data, "Bcc"), "");
  EXPECT_EQ(HeaderValue(mail.data, "From"), "Lomux <sender@x.test>");
  EXPECT_EQ(HeaderValue(mail.data, "To"), "Ann \xC2\xA3 Smith <a@x.test>");
  const std::vector<MimePart> parts = MimeParts(mail.data);
  // Fatal because the next lines index the parts: the body comes first, then the attachments in
  // the order given.
  ASSERT_EQ(parts.size(), 3u) << mail.data;
  EXPECT_EQ(parts[0].content, Utf8FromAnsi(body));
  EXPECT_EQ(parts[1].fileName, "one.bin");
  EXPECT_EQ(parts[1].content, ReadBytes(first));
  EXPECT_EQ(parts[2].fileName, "two \xC2\xA3.bin");
  EXPECT_EQ(parts[2].content, everyByte);
}

TEST_F(MailerTest, EachRecipientTokenIsOneRcpt) {
  struct Case {
    const char* recipients;
    std::vector<std::string> envelope;
  };
  // A trailing semicolon adds no empty recipient, and spaces around a token are dropped. A comma
  // inside a quoted name does not split it, and only the address in angle brackets goes into the
  // envelope.
  const Case kCases[] = {
      {"a@x.test;b@x.test", {"a@x.test", "b@x.test"}},
      {"a@x.test;", {"a@x.test"}},
      {" \"Smith, Ann\" <a@x.test> ; b@x.test", {"a@x.test", "b@x.test"}},
  };
  for (const Case& c : kCases) {
    SmtpSink sink;
    UseServer(sink.Url());
    DXMapi mapi;
    EXPECT_TRUE(mapi.SendMail(c.recipients, "s", "b", nullptr, FALSE)) << c.recipients;
    EXPECT_EQ(sink.Received().recipients, c.envelope) << c.recipients;
  }
}

TEST_F(MailerTest, EachFailureHasItsResult) {
  enum class Server { Closed, Refusing, Cutting };
  struct Case {
    const char* what;
    Server server;
    const char* serverSetting;  // null: the server of `server`
    const char* sender;
    const char* recipients;
    const char* attachment;  // relative to the test folder
    int result;
  };
  // The closed port by itself gives 2. The cases that give 14, 25, 11 or 12 with that same port
  // therefore show that recipients and attachments are judged before a failed connection is
  // reported.
  const Case kCases[] = {
      {"no server", Server::Closed, "", "s@x.test", "a@x.test", nullptr, 3},
      {"not an SMTP server", Server::Closed, "http://127.0.0.1:1/", "s@x.test", "a@x.test", nullptr, 3},
      {"no sender", Server::Closed, nullptr, "", "a@x.test", nullptr, 3},
      {"name that is no address", Server::Closed, nullptr, "s@x.test", "Ann Smith", nullptr, 14},
      {"header in a name", Server::Closed, nullptr, "s@x.test", "a@x.test\r\nBcc: b@x.test", nullptr, 14},
      {"no recipient", Server::Closed, nullptr, "s@x.test", "", nullptr, 25},
      {"refused recipient", Server::Refusing, nullptr, "s@x.test", "a@x.test;no@x.test", nullptr, 25},
      {"missing attachment", Server::Closed, nullptr, "s@x.test", "a@x.test", "gone.txt", 11},
      {"unreadable attachment", Server::Closed, nullptr, "s@x.test", "a@x.test", "folder", 12},
      {"closed port", Server::Closed, nullptr, "s@x.test", "a@x.test", nullptr, 2},
      {"cut connection", Server::Cutting, nullptr, "s@x.test", "a@x.test", nullptr, 2},
  };
  // A folder is an attachment path that exists but cannot be read as a file, which separates
  // result 12 from the 11 of a missing one.
  std::filesystem::create_directory(folder_ / "folder");
  for (const Case& c : kCases) {
    // A sink is started only for the cases that talk to a server; the others leave this empty.
    std::optional<SmtpSink> sink;
    if (c.server != Server::Closed) {
      SinkBehaviour behaviour;
      // Set for both kinds of sink, but only the refusing case sends to this address.
      behaviour.refusedRecipient = "no@x.test";
      behaviour.closeMidMessage = c.server == Server::Cutting;
      sink.emplace(behaviour);
    }
    // An explicit setting wins over a running sink, and the closed port is the fallback.
    const std::string server = c.serverSetting ? c.serverSetting
                               : sink           ? sink->Url()
                                                : kClosedServer;
    UseServer(server, c.sender);
    // Held in a named string so that the pointer passed to SendMail stays valid for the whole
    // call.
    const std::string attachment = c.attachment ? folder_ / c.attachment : "";
    DXMapi mapi;
    EXPECT_FALSE(mapi.SendMail(c.recipients, "s", "b", c.attachment ? attachment.c_str() : nullptr,
                               FALSE))
        << c.what;
    EXPECT_STREQ(mapi.GetLastErrorString(), DXMapi::GetMapiErrorString(c.result)) << c.what;
    if (sink) {
      // For the refused recipient this also means that the accepted address gets nothing: one
      // refusal stops the whole message.
      EXPECT_FALSE(sink->Received().delivered) << c.what;
    }
  }
}

// A server that takes the message and never confirms it, nor answers the QUIT that
// follows: the send fails within its total limit, here shortened from two minutes.
TEST(SmtpMailTest, AServerThatNeverConfirmsHoldsTheSendNoLongerThanItsLimit) {
  SinkBehaviour behaviour;
  behaviour.neverConfirm = true;
  SmtpSink sink(behaviour);
  const net::MailMessage message{{"", "s@x.test"}, {{"", "a@x.test"}}, "s", "b", {}};
  // Both limits are 4 seconds, so the check below allows 12, still far from the two minutes of an
  // unbounded wait.
  const net::Timeouts limits{std::chrono::seconds(4), std::chrono::seconds(4)};
  // A steady clock, so that an adjustment of the system time cannot distort the measurement.
  const auto started = std::chrono::steady_clock::now();
  const net::MailResult result = net::SendSmtpMail(sink.Url(), message, nullptr, limits);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(result.outcome, net::MailOutcome::Failed);
  // Generous for a loaded machine; without the bound the QUIT alone waits two minutes.
  EXPECT_LT(took, 3 * limits.total);
  EXPECT_FALSE(sink.Received().delivered);
}

TEST_F(MailerTest, LogonGivesTheSmtpLoginElseNetrc) {
  struct Case {
    const char* user;  // null: no logon
    const char* password;
    std::string login;  // as AUTH PLAIN carries it
  };
  // AUTH PLAIN puts a NUL before the user and another before the password. The lengths are given
  // because of those NULs: 1 + 8 + 1 + 6 = 16 for the first and 1 + 7 + 1 + 7 = 16 for the second.
  const Case kCases[] = {
      {"mailuser", "s3cret", std::string("\0mailuser\0s3cret", 16)},
      {nullptr, nullptr, std::string("\0netuser\0netpass", 16)},
  };
  // The file is there in both cases, so the first one also shows that an explicit logon takes
  // precedence over it.
  folder_.Write(".netrc", "machine 127.0.0.1 login netuser password netpass\n");
  // HOME is pointed at the test folder so that the lookup finds this .netrc and not that of
  // whoever runs the tests.
  ScopedVariable home("HOME", folder_.Path());
  for (const Case& c : kCases) {
    SmtpSink sink;
    UseServer(sink.Url());
    DXMapi mapi;
    if (c.user) {
      ASSERT_TRUE(mapi.Logon(nullptr, c.user, c.password, 0));
    }
    EXPECT_TRUE(mapi.SendMail("a@x.test", "s", "b", nullptr, FALSE)) << mapi.GetLastErrorString();
    EXPECT_EQ(sink.Received().login, c.login) << (c.user ? c.user : "netrc");
  }
}

TEST_F(MailerTest, SmtpsServerMustHaveATrustedCertificate) {
  std::filesystem::create_directory(folder_ / "tls");
  const test_gateway::TestCertificates certificates =
      test_gateway::MakeTestCertificates(folder_ / "tls");
  // The server presents the same certificate both times; only the authority file offered to the
  // client differs. Without it the send must fail with code 2 and nothing may be delivered.
  for (const bool trusted : {true, false}) {
    ScopedVariable authority("LOMUX_EXTRA_CA_FILE", trusted ? certificates.caFile.string() : "");
    SinkBehaviour behaviour;
    behaviour.certificateFile = certificates.certificateFile;
    behaviour.keyFile = certificates.keyFile;
    SmtpSink sink(behaviour);
    UseServer(sink.Url());
    DXMapi mapi;
    EXPECT_EQ(mapi.SendMail("a@x.test", "s", "b", nullptr, FALSE), trusted ? TRUE : FALSE);
    EXPECT_STREQ(mapi.GetLastErrorString(), DXMapi::GetMapiErrorString(trusted ? 0 : 2));
    EXPECT_EQ(sink.Received().delivered, trusted);
  }
}

TEST_F(MailerTest, LogoffWithoutLogonKeepsTheLastError) {
  SetMail("Mapi", "1");
  DXMapi mapi;
  // A name without an address fails with code 14, which leaves an error for Logoff to preserve.
  EXPECT_FALSE(mapi.SendMail("Ann Smith", "s", "b", nullptr, FALSE));
  // Logging off without a session succeeds, but it must not reset the error text.
  EXPECT_TRUE(mapi.Logoff(nullptr, 0));
  EXPECT_STREQ(mapi.GetLastErrorString(), DXMapi::GetMapiErrorString(14));
}

TEST_F(MailerTest, CopiesShareTheLibraryAndTheLogon) {
  SmtpSink sink;
  UseServer(sink.Url());
  DXMapi original;
  ASSERT_TRUE(original.Logon(nullptr, "mailuser", "s3cret", 0));
  {
    // The copies die at the end of this block, before the original sends. Their destruction must
    // neither unload the library nor end the logon that the original still uses.
    DXMapi copy(original);
    DXMapi assigned;
    assigned = copy;
    EXPECT_TRUE(assigned.IsMapiLoaded());
  }
  EXPECT_TRUE(original.SendMail("a@x.test", "s", "b", nullptr, FALSE));
  // The login of the original still reaches the server, so the session survived both copies.
  EXPECT_EQ(sink.Received().login, std::string("\0mailuser\0s3cret", 16));
  EXPECT_TRUE(original.Logoff(nullptr, 0));
}

TEST_F(MailerTest, ProviderWithoutLogonIsNotInitialised) {
  SetMail("Mapi", "1");
  // A separate process is needed because the dynamic loader reads LD_LIBRARY_PATH when a program
  // starts; changing it in this process would come too late.
  const ProcessResult probe = RunCommand("LD_LIBRARY_PATH=" + Quoted(REDUCED_MAPI_FOLDER) + " " +
                                         Quoted(MAPI_LOGON_PROBE));
  // Loading the library is not enough here: the logon still fails, with the text of code -1.
  EXPECT_EQ(probe.output, "loaded 1, logon 0: MAPI not initialised correctly\n");
}

}  // namespace
