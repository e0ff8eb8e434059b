// The text routines of the Gateway road: elements and tags found in messages held as
// text, placeholders, credentials and the small readers built on them.

#include "filing/converter/filing_error.h"
#include "filing/converter/module_state.h"
#include "filing/gateway/clamped_wait.h"
#include "filing/gateway/credentials.h"
#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/tag_text.h"
#include "filing/gateway/trace_files.h"
#include "filing/tests/gateway_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Element names match without regard to case, and by their beginning: asking for CorrelationID
// also finds CorrelationIDs. Attribute names are matched exactly, so pollinterval does not answer
// for PollInterval. An element or attribute that is not found gives an empty text from the getters
// and the unchanged message from the two writers, and so does an opening tag whose closing tag
// never comes.
TEST(GatewayTextTest, ElementRoutinesFindElementsByTheirTags) {
  // Get strips white space and double quotes around the value. Insert adds before the closing tag,
  // so A with B becomes AB, whereas Replace drops all the old content, line breaks included.
  // Attribute trims the blanks inside the quotes, so " 7 " gives 7.
  enum class Op { Get, Insert, Replace, Attribute };
  const struct {
    Op op;
    const char* xml;
    const char* name;
    const char* argument;  // the value, or the attribute
    const char* expected;
  } kCases[] = {
      {Op::Get, "<CorrelationID>ABC</CorrelationID>", "CorrelationID", "", "ABC"},
      {Op::Get, "<correlationid> \r\n\"ABC\"\t</CORRELATIONID>", "CorrelationID", "", "ABC"},
      {Op::Get, "<CorrelationIDs>long</CorrelationIDs>", "CorrelationID", "", "long"},
      {Op::Get, "<ResponseEndPoint PollInterval=\"10\">https://x/p</ResponseEndPoint>",
       "ResponseEndPoint", "", "https://x/p"},
      {Op::Get, "<Qualifier>x</Qualifier>", "CorrelationID", "", ""},
      {Op::Get, "<CorrelationID>ABC", "CorrelationID", "", ""},
      {Op::Insert, "<CorrelationID></CorrelationID>", "CorrelationID", "ID1",
       "<CorrelationID>ID1</CorrelationID>"},
      {Op::Insert, "<CorrelationID>A</CorrelationID>", "CorrelationID", "B",
       "<CorrelationID>AB</CorrelationID>"},
      {Op::Insert, "<Class>x</Class>", "CorrelationID", "B", "<Class>x</Class>"},
      {Op::Replace, "<GatewayTest>0</GatewayTest>", "GatewayTest", "1",
       "<GatewayTest>1</GatewayTest>"},
      {Op::Replace, "<gatewaytest>\n0\n</gatewaytest>", "GatewayTest", "1",
       "<gatewaytest>1</gatewaytest>"},
      {Op::Replace, "<Class>x</Class>", "GatewayTest", "1", "<Class>x</Class>"},
      {Op::Attribute, "<ResponseEndPoint PollInterval=\"10\">u</ResponseEndPoint>",
       "ResponseEndPoint", "PollInterval", "10"},
      {Op::Attribute, "<RESPONSEENDPOINT PollInterval=\" 7 \">u</RESPONSEENDPOINT>",
       "ResponseEndPoint", "PollInterval", "7"},
      {Op::Attribute, "<ResponseEndPoint>u</ResponseEndPoint>", "ResponseEndPoint", "PollInterval",
       ""},
      {Op::Attribute, "<ResponseEndPoint pollinterval=\"3\">u</ResponseEndPoint>",
       "ResponseEndPoint", "PollInterval", ""},
      {Op::Attribute, "<Other PollInterval=\"3\">u</Other>", "ResponseEndPoint", "PollInterval",
       ""},
  };
  for (const auto& c : kCases) {
    std::string result;
    switch (c.op) {
      case Op::Get: result = GetElementText(c.xml, c.name); break;
      case Op::Insert: result = InsertElementText(c.xml, c.name, c.argument); break;
      case Op::Replace: result = ReplaceElementText(c.xml, c.name, c.argument); break;
      case Op::Attribute: result = GetAttributeText(c.xml, c.name, c.argument); break;
    }
    // The message is printed on failure because the rows share one assertion, and nothing else
    // would tell which row went wrong.
    EXPECT_EQ(result, c.expected) << c.xml;
  }
}

// Answers are not bounded by a 16-bit position.
TEST(GatewayTextTest, ElementRoutinesWorkFarIntoALongAnswer) {
  // 40,000 characters put every tag beyond 32,767, the largest signed 16-bit number, so a position
  // held in such a type could not reach them.
  const std::string padding(40'000, 'x');
  const std::string answer =
      padding +
      "<ResponseEndPoint PollInterval=\"5\">https://g/poll</ResponseEndPoint>"
      "<CorrelationID></CorrelationID><Text>a &amp; b</Text>";
  EXPECT_EQ(GetElementText(answer, "ResponseEndPoint"), "https://g/poll");
  EXPECT_EQ(GetAttributeText(answer, "ResponseEndPoint", "PollInterval"), "5");
  // One expected text serves both writers: CorrelationID is empty in the answer, so adding to its
  // content and replacing it come to the same.
  const std::string filled =
      padding +
      "<ResponseEndPoint PollInterval=\"5\">https://g/poll</ResponseEndPoint>"
      "<CorrelationID>ID</CorrelationID><Text>a &amp; b</Text>";
  EXPECT_EQ(InsertElementText(answer, "CorrelationID", "ID"), filled);
  EXPECT_EQ(ReplaceElementText(answer, "CorrelationID", "ID"), filled);
  EXPECT_EQ(GetTagValue(answer, "Text"), "a & b");
}

// Tag names ignore case, but entity names do not, so &AMP; stays as it is. Decoding runs once over
// the text: &amp;lt; becomes &lt; and is not decoded again into a bare bracket. An opening tag
// with attributes is not recognised and gives an empty text, unlike in GetElementText.
TEST(GatewayTextTest, TagValuesAreDecodedAndNeedPlainTags) {
  const struct {
    const char* xml;
    const char* name;
    const char* expected;
  } kCases[] = {
      {"<text>a &amp; b</TEXT>", "Text", "a & b"},
      {"<Text>&lt;&gt;&apos;&quot;&amp;</Text>", "Text", "<>'\"&"},
      {"<Text>&amp;lt; &AMP;</Text>", "Text", "&lt; &AMP;"},
      {"<Text Lang=\"en\">x</Text>", "Text", ""},
      {"<Number>1</Number>", "Text", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(GetTagValue(c.xml, c.name), c.expected) << c.xml;
  // The prefix is put only before a value that was found; without a Text element the result is
  // wholly empty, with no dangling "&e1=". The value is decoded and not encoded again, so its
  // ampersand stands bare after the prefix.
  EXPECT_EQ(GetPrefixedText("<Text>a&amp;b</Text>", "&e1="), "&e1=a&b");
  EXPECT_EQ(GetPrefixedText("<Number>1</Number>", "&e1="), "");
  // Tags in the wrong order raise a FilingError, where a missing element merely gives an empty
  // text. ADD_FAILURE is reached only if nothing was thrown.
  try {
    GetTagValue("</Text><Text>x", "Text");
    ADD_FAILURE() << "a closing tag before the opening one was taken";
  } catch (const FilingError& failure) {
    EXPECT_EQ(failure.number, 5);
  }
}

TEST(GatewayTextTest, PlaceholdersStatsIdentifierAndUpperCase) {
  // %AY% is filled from this thread state, while %FD% comes from the second argument, so the year
  // must be set before the first call.
  ThisThreadState().yearOfAssessment = 2004;
  EXPECT_EQ(ExpandPlaceholders("for %AY% on %FD%", "01/02/2005"), "for 2004 on 01/02/2005");
  EXPECT_EQ(ExpandPlaceholders("on %FD%.", ""), "on .");
  // Placeholders are matched in capitals only. An empty date, as in the line before, removes its
  // placeholder and leaves the text around it.
  EXPECT_EQ(ExpandPlaceholders("%ay%", "x"), "%ay%");
  // The expected values fit this working: cut the reference into pairs, put them in the order
  // third, second, fifth, first, fourth, read the leading number and add 12345. So 123 becomes 312
  // and then 12657. AB34567890 becomes 563490AB78, of which 563490 counts, giving 575835.
  // 99999e9999 becomes 9e99999999, too large for a double, and gives the same 12345 as no
  // reference.
  const struct {
    const char* utr;
    const char* id;
  } kIds[] = {
      {"1234567890", "5634913623"}, {"", "12345"},         {"123", "12657"},
      {"AB34567890", "575835"},     {"99999e9999", "12345"}};
  for (const auto& c : kIds) EXPECT_EQ(MakeStatsID(c.utr), c.id) << c.utr;
  // Only the letters a to z are raised; a code above ASCII such as 0xE9 comes back unchanged.
  const struct {
    SHORT code;
    SHORT upper;
  } kCodes[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {0xE9, 0xE9}};
  for (const auto& c : kCodes) EXPECT_EQ(UpperChar(c.code), c.upper) << c.code;
}

// Only the header gets the credentials, escaped, in one pass; a trace shows a mask.
TEST(GatewayTextTest, CredentialsFillTheHeaderOnly) {
  const std::string kGateway = "https://gateway.example/submission";
  const std::string message =
      "<Header><SenderID>USERPIN</SenderID><Value>userpwd</Value></Header>"
      "<Body>USERPIN and UserPwd stay</Body>";
  // The second row shows that all five XML special characters are escaped, so a password cannot
  // break the header's markup. The third has a user ID that looks like the password's placeholder:
  // filling one value after the other could put the password into SenderID as well.
  const struct {
    const char* userId;
    const char* password;
    const char* expected;
  } kCases[] = {
      {"JOHN", "pw", "<Header><SenderID>JOHN</SenderID><Value>pw</Value></Header>"},
      {"A&B", "<p'\">",
       "<Header><SenderID>A&amp;B</SenderID><Value>&lt;p&apos;&quot;&gt;</Value></Header>"},
      {"USERPWD", "pw", "<Header><SenderID>USERPWD</SenderID><Value>pw</Value></Header>"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FillCredentials(message, {c.userId, c.password}, kGateway),
              std::string(c.expected) + "<Body>USERPIN and UserPwd stay</Body>")
        << c.userId;
  }
  // The masked form is never given the password, and its eight asterisks therefore say nothing of
  // the real length. The user ID is still shown.
  EXPECT_EQ(FillCredentialsMasked(message, "JOHN"),
            "<Header><SenderID>JOHN</SenderID><Value>********</Value></Header>"
            "<Body>USERPIN and UserPwd stay</Body>");
  // Without a Header nothing is filled, even where the body holds the placeholder's text.
  EXPECT_EQ(FillCredentials("<Body>USERPIN</Body>", {"JOHN", "pw"}, kGateway),
            "<Body>USERPIN</Body>");
}

TEST(GatewayTextTest, DataRequestLosesItsDateRange) {
  // The cut runs from the StartDate tag to the end of the EndTime element and takes at most one
  // line-break character after it. A lone LF disappears, but of CR LF only the CR goes, which
  // leaves "a\nb". Tags in other case or in reverse order leave the request as it was.
  const struct {
    const char* request;
    const char* expected;
  } kCases[] = {
      {"a<StartDate>1</StartDate><EndTime>2</EndTime>\nb", "ab"},
      {"a<StartDate>1</StartDate><EndTime>2</EndTime>b", "ab"},
      {"a<StartDate>1</StartDate><EndTime>2</EndTime>\r\nb", "a\nb"},
      {"a<EndTime>2</EndTime><StartDate>1</StartDate>b",
       "a<EndTime>2</EndTime><StartDate>1</StartDate>b"},
      {"a<startdate>1</startdate><EndTime>2</EndTime>b",
       "a<startdate>1</startdate><EndTime>2</EndTime>b"},
      {"<SenderID>USERPIN</SenderID>", "<SenderID>USERPIN</SenderID>"},
  };
  for (const auto& c : kCases) EXPECT_EQ(WithoutDateRange(c.request), c.expected) << c.request;
}

TEST(GatewayTextTest, TaxReferenceIsTheFirstKey) {
  EXPECT_EQ(GetUTRFromXML(SubmissionMessage()), "1234567890");
  // Keys without a usable key, or with no content at all, give an empty reference and not an
  // error.
  EXPECT_EQ(GetUTRFromXML("<Keys><K>12</K></Keys>"), "");
  EXPECT_EQ(GetUTRFromXML("<Keys/>"), "");
}

// A GovTalk document must end, white space aside, with its closing tag; text that
// begins none is no document cut short.
TEST(GatewayTextTest, AnAnswerIsCutShortWhenItsDocumentDoesNotEnd) {
  // Having the closing tag somewhere is not enough: in the second row </Body> follows it, so the
  // answer counts as cut short. The tags are compared without regard to case. An HTML error page
  // and an empty answer never open a GovTalkMessage and so are not cut short.
  const struct {
    const char* answer;
    bool cutShort;
  } kCases[] = {
      {"<?xml version=\"1.0\"?>\n<GovTalkMessage xmlns=\"e\">\n<Header>\n<MessageDetails>\n"
       "<Qualifier>response</Qualifier>\n",
       true},
      {"<GovTalkMessage></GovTalkMessage></Body>", true},
      {"<GovTalkMessage><Body/></GovTalkMessage>", false},
      {"<govtalkmessage><Body/></GOVTALKMESSAGE>\r\n  \t\n", false},
      {"<html><body>Service Unavailable</body></html>", false},
      {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsCutShort(c.answer), c.cutShort) << c.answer;
}

// However long the Gateway asks to be left, the filing dialog and ff_client wait
// from 1 to 60 seconds.
TEST(GatewayTextTest, PollWaitsLastFromOneToSixtySeconds) {
  // Fractions are not simply dropped, as 1.5 gives 2, and the limits hold after rounding, so 0.4
  // gives 1. Infinity takes the upper limit. NaN needs its own row because every ordered
  // comparison with it is false, so a plain pair of limit checks could let it through to the
  // conversion to whole seconds.
  const struct {
    double asked;
    long wait;
  } kCases[] = {
      {86400, 60}, {60.4, 60}, {1.5, 2},  {0.4, 1}, {0, 1}, {-5, 1}, {2147483647, 60},
      {std::numeric_limits<double>::infinity(), 60}, {std::numeric_limits<double>::quiet_NaN(), 1},
  };
  for (const auto& c : kCases) EXPECT_EQ(ClampedWait(c.asked).count(), c.wait) << c.asked;
}

TEST(GatewayTextTest, TraceFolderIsTheFolderOfThePathGiven) {
  // The folder keeps its final slash, so a file name can be added directly. A path that ends in a
  // slash is itself the folder.
  const struct {
    const char* path;
    const char* folder;
  } kCases[] = {
      {"/tmp/out/trace.xml", "/tmp/out/"}, {"/tmp/out/", "/tmp/out/"}, {"trace.xml", ""}, {"", ""}};
  for (const auto& c : kCases) {
    // Another folder is set first so that the rows expecting an empty folder prove that the old
    // one was replaced, not that none had been set.
    SetTraceFolder("/elsewhere/x");
    SetTraceFolder(c.path);
    EXPECT_EQ(TraceFolder(), c.folder) << c.path;
  }
}

}  // namespace
