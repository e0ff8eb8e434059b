// The lexer: token kinds, comments, literals and where a token is placed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/error_code.h"
#include "script/lexer.h"

namespace Tolk::test {
namespace {

// Feeds short texts to the lexer and compares what comes out, either as a list of kinds and texts
// or as the error thrown and its offset. Tokens gathers a whole text by scanning until kNoToken,
// and the failure and placement tests drive a lexer themselves because they need its offsets.
// Errors arrive as thrown ErrorCode values, after which the lexer can still be asked where it
// stopped.
struct Token {
  TokenKind kind;
  std::string text;
  bool operator==(const Token&) const = default;
};

// Lets a failed comparison of token lists print kinds and texts rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const Token& token) {
  return out << GetTokenKindName(token.kind) << " '" << token.text << "'";
}

// The token start passed here has no effect on the result, since offsets are not collected. Each
// text is kept in a std::string of its own, so later scans cannot change it.
std::vector<Token> Tokens(std::string_view text) {
  CLexer lexer(CLexer::TokenStart::kAtToken);
  lexer.SetText(text);
  std::vector<Token> tokens;
  while (lexer.Scan() != kNoToken) tokens.push_back({lexer.GetKind(), lexer.GetToken()});
  return tokens;
}

TEST(LexerTest, CutsTextIntoTokens) {
  struct Case {
    const char* text;
    std::vector<Token> tokens;
  };
  const Case kCases[] = {
      {"a//c\nb", {{kName, "a"}, {kName, "b"}}},
      {"/* x // y */ z", {{kName, "z"}}},
      {"/**/x/* \"quoted */\" */", {{kName, "x"}}},
      {"\"say \"\"hi\"\"\"", {{kStringLiteral, "say \"hi\""}}},
      {"\"runs to the end", {{kStringLiteral, "runs to the end"}}},
      {"'two words'", {{kName, "two words"}}},
      {"1.5.2", {{kDoubleLiteral, "1.5.2"}}},
      {"12abc", {{kIntegerLiteral, "12"}, {kName, "abc"}}},
      {"a<=b", {{kName, "a"}, {kOperator, "<="}, {kName, "b"}}},
      {"a=<b", {{kName, "a"}, {kOperator, "="}, {kOperator, "<"}, {kName, "b"}}},
      {"<>==!=&&||++--", {{kOperator, "<>"}, {kOperator, "=="}, {kOperator, "!="},
                          {kOperator, "&&"}, {kOperator, "||"}, {kOperator, "++"},
                          {kOperator, "--"}}},
      {"+=-=/=%=*=", {{kOperator, "+="}, {kOperator, "-="}, {kOperator, "/="},
                      {kOperator, "%="}, {kOperator, "*="}}},
      // "#" and "%" are operators but do not end a name; "," ends one but is no
      // operator.
      {"a%b#c,d", {{kName, "a%b#c"}, {kComma, ","}, {kName, "d"}}},
      {"#define x", {{kOperator, "#"}, {kName, "define"}, {kName, "x"}}},
      {"*/ @", {{kCommentEnd, "*/"}, {kUnknownToken, "@"}}},
      {"x_1$ y", {{kName, "x_1$"}, {kName, "y"}}},
      {"  \t\r\n", {}},
  };
  for (const Case& c : kCases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(LexerTest, FailsAtBadQuotesAndComments) {
  struct Case {
    const char* text;
    ErrorCode error;
    std::size_t offset;
  };
  const Case kCases[] = {
      {"x 'open", kMissingEndQuote, 2},
      {"x /* open", kMissingCommentEnd, 9},
      {"/* a /* b */", kNestedComment, 5},
      {"/* 'apostrophe */", kMissingEndQuote, 3},
  };
  for (const Case& c : kCases) {
    CLexer lexer(CLexer::TokenStart::kAtToken);
    lexer.SetText(c.text);
    try {
      while (lexer.Scan() != kNoToken) {
      }
      // Reached only when the whole text was scanned without a throw.
      ADD_FAILURE() << c.text;
    } catch (ErrorCode error) {
      EXPECT_EQ(error, c.error) << c.text;
      EXPECT_EQ(lexer.GetTokenOffset(), c.offset) << c.text;
    }
  }
}

TEST(LexerTest, PlacesATokenAfterThePreviousOneOrAtItself) {
  // The line break is at offset 10 and "yy" at 13, in a text of 15 characters. Placed after the
  // previous token, "yy" starts where the note ends and is 5 long; placed at itself it is 2 long.
  // Start plus length gives 15 both ways.
  const std::string text = "x  // note\n  yy";
  for (auto [start, offset] : {std::pair{CLexer::TokenStart::kAfterPreviousToken, 10},
                               std::pair{CLexer::TokenStart::kAtToken, 13}}) {
    CLexer lexer(start);
    lexer.SetText(text);
    lexer.Scan();
    lexer.Scan();
    EXPECT_EQ(lexer.GetToken(), "yy");
    EXPECT_EQ(lexer.GetTokenOffset(), static_cast<std::size_t>(offset));
    EXPECT_EQ(lexer.GetTokenOffset() + lexer.GetTokenLength(), text.size());
  }
}

TEST(LexerTest, LongRunsOfCommentsDoNotDeepenTheStack) {
  std::string text;
  // Makes 400000 comments in a row before the one token. A lexer that called itself once per
  // skipped comment would run out of stack here. The line break is needed to end the line comment,
  // or the block would be part of it.
  for (int i = 0; i < 200000; ++i) text += "// line\n/* block */";
  text += "end";
  EXPECT_EQ(Tokens(text), (std::vector<Token>{{kName, "end"}}));
}

}  // namespace
}  // namespace Tolk::test
