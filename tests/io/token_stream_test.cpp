/*
 * Checks how TokenStream cuts text into words at whitespace, numbers lines from 1 and stops at its
 * line, token and file limits. Table rows go through tokensOf, which drains a stream into a list
 * of words and lines; the tests of readLine, startAtLine and the state after the end drive the
 * stream themselves. next() returns false both at the end of the text and at a limit, and error()
 * tells the two apart.
 */
#include "io/token_stream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Token {
  std::string text;
  int line;
  // EXPECT_EQ on the lists uses this, so the right word on the wrong line is a failure.
  bool operator==(const Token& other) const { return text == other.text && line == other.line; }
};

// Every token of `text` with its line; `error` gets the limit reading stopped at, if any.
std::vector<Token> tokensOf(const std::string& text, TextLimits limits = {}, std::string* error = nullptr) {
  std::istringstream in(text);
  TokenStream tokens(in, limits);
  std::vector<Token> out;
  std::string token;
  while (tokens.next(token)) out.push_back({token, tokens.line()});
  // A caller that passes no `error` expects a clean end, so an unexpected limit fails the test
  // here.
  if (error) *error = tokens.error();
  else EXPECT_EQ(tokens.error(), "");
  return out;
}

// All limits are in bytes and inclusive: with a token limit of 4, "abcd" passes and "abcde" does
// not.
TextLimits smallLimits(std::size_t line, std::size_t token, std::size_t file) {
  TextLimits limits;
  limits.lineBytes = line;
  limits.tokenBytes = token;
  limits.fileBytes = file;
  return limits;
}

TEST(TokenStream, SplitsAtAnyWhitespaceAndCountsTheLines) {
  const std::vector<Token> expected = {{"a", 1}, {"bc", 1}, {"d", 3}, {"e", 4}, {"f", 5}};
  EXPECT_EQ(tokensOf(" a\tbc \n\r\n d\n\ve\f\nf\n\n"), expected);
  EXPECT_TRUE(tokensOf("").empty());
  EXPECT_TRUE(tokensOf(" \n\t ").empty());
}

TEST(TokenStream, TheLineAtTheEndIsThatOfTheLastToken) {
  std::istringstream in("x\n\n\n");
  TokenStream tokens(in);
  std::string token;
  ASSERT_TRUE(tokens.next(token));
  EXPECT_FALSE(tokens.next(token));
  // The three line ends after "x" are passed over without moving the number, so an error at the
  // end of a file can name the last line with content.
  EXPECT_EQ(tokens.line(), 1);
}

TEST(TokenStream, StartAtLineNumbersTheTokensAfterIt) {
  std::istringstream in("a b\nc");
  TokenStream tokens(in);
  tokens.startAtLine(7);
  std::string token;
  ASSERT_TRUE(tokens.next(token));
  EXPECT_EQ(tokens.line(), 7);
  ASSERT_TRUE(tokens.next(token));
  ASSERT_TRUE(tokens.next(token));
  EXPECT_EQ(token, "c");
  EXPECT_EQ(tokens.line(), 8);
}

TEST(TokenStream, CrCrlfAndLfEachEndOneLine) {
  const struct {
    const char* name;
    std::string text;
    std::vector<Token> tokens;
  } cases[] = {
      {"LF", "a\nb\n\nc", {{"a", 1}, {"b", 2}, {"c", 4}}},
      {"CR only", "a\rb\r\rc\r", {{"a", 1}, {"b", 2}, {"c", 4}}},
      {"CRLF", "a\r\nb\r\n\r\nc\r\n", {{"a", 1}, {"b", 2}, {"c", 4}}},
      {"CR then CRLF", "a\r\r\nb", {{"a", 1}, {"b", 3}}},
      {"LF then CR", "a\n\rb", {{"a", 1}, {"b", 3}}},
      {"ends inside a token", "a\rbc\r\nd", {{"a", 1}, {"bc", 2}, {"d", 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tokensOf(c.text), c.tokens);
  }
}

TEST(TokenStream, AByteOrderMarkIsSkippedAtTheStartOnly) {
  const std::string mark = "\xEF\xBB\xBF";
  EXPECT_EQ(tokensOf(mark + "a b"), (std::vector<Token>{{"a", 1}, {"b", 1}}));
  EXPECT_EQ(tokensOf(mark), std::vector<Token>{});
  EXPECT_EQ(tokensOf("a " + mark), (std::vector<Token>{{"a", 1}, {mark, 1}}));
  // The first bytes of a mark that does not follow are text.
  EXPECT_EQ(tokensOf("\xEF\xBB" "a"), (std::vector<Token>{{"\xEF\xBB" "a", 1}}));
  // The mark breaks off after one byte, and that byte still comes back as a token.
  EXPECT_EQ(tokensOf("\xEF a"), (std::vector<Token>{{"\xEF", 1}, {"a", 1}}));
  EXPECT_EQ(tokensOf(mark + mark), (std::vector<Token>{{mark, 1}}));
}

TEST(TokenStream, ReadLineTakesTheRestOfTheLineAndCountsIt) {
  std::istringstream in("\xEF\xBB\xBFhead er\rnext\r\n\nlast");
  TokenStream tokens(in);
  std::string line;
  ASSERT_TRUE(tokens.readLine(line));
  EXPECT_EQ(line, "head er");
  ASSERT_TRUE(tokens.readLine(line));
  EXPECT_EQ(line, "next");
  EXPECT_EQ(tokens.line(), 2);
  ASSERT_TRUE(tokens.readLine(line));
  EXPECT_EQ(line, "");
  std::string token;
  ASSERT_TRUE(tokens.next(token));
  EXPECT_EQ(token, "last");
  EXPECT_EQ(tokens.line(), 4);
  // Nothing follows "last", so this is the end of the text and not one more empty line.
  EXPECT_FALSE(tokens.readLine(line));
  EXPECT_EQ(tokens.error(), "");
}

// Line ends do not count towards a line but do count towards the file: "a b c\r" fits in 5, while
// the 7 bytes of "a\r\n\r\n\r\n" pass a file limit of 5. In "a b c " the sixth byte passes the
// line limit before "c" is complete, so "c" is not returned.
TEST(TokenStream, ReadingStopsAtTheFirstLimitPassedAndSaysWhich) {
  const struct {
    const char* name;
    std::string text;
    TextLimits limits;
    std::vector<Token> tokens;  // read before the limit
    // Empty when the text stays within its limits. Line and token errors name a line, the file
    // error does not.
    const char* error;
  } cases[] = {
      {"token at its limit", "abcd ab", smallLimits(100, 4, 100), {{"abcd", 1}, {"ab", 1}}, ""},
      {"token beyond it", "abc\nx abcde ab", smallLimits(100, 4, 100), {{"abc", 1}, {"x", 2}},
       "line 2: token longer than 4 bytes"},
      {"token beyond it at the end", "abcde", smallLimits(100, 4, 100), {}, "line 1: token longer than 4 bytes"},
      {"line at its limit", "a b c\r\nd", smallLimits(5, 4, 100), {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 2}}, ""},
      {"line beyond it", "a\na b c \nd", smallLimits(5, 4, 100), {{"a", 1}, {"a", 2}, {"b", 2}},
       "line 2 longer than 5 bytes"},
      {"only spaces beyond the line limit", std::string(9, ' ') + "a", smallLimits(5, 4, 100), {},
       "line 1 longer than 5 bytes"},
      {"file at its limit", "a b\nc", smallLimits(100, 4, 5), {{"a", 1}, {"b", 1}, {"c", 2}}, ""},
      {"file beyond it", "a b\ncd", smallLimits(100, 4, 5), {{"a", 1}, {"b", 1}}, "file larger than 5 bytes"},
      {"file of line ends beyond it", "a\r\n\r\n\r\n", smallLimits(100, 4, 5), {{"a", 1}},
       "file larger than 5 bytes"},
      {"the default token limit", std::string(65536, '7') + " " + std::string(65537, '8'), TextLimits{},
       {{std::string(65536, '7'), 1}}, "line 1: token longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(tokensOf(c.text, c.limits, &error), c.tokens);
    EXPECT_EQ(error, c.error);
  }
}

TEST(TokenStream, AfterALimitNothingMoreIsRead) {
  std::istringstream in("abcdefgh ok\nok");
  TokenStream tokens(in, smallLimits(100, 4, 100));
  // Starts non-empty to show that a failed next() clears it.
  std::string token = "x";
  EXPECT_FALSE(tokens.next(token));
  EXPECT_EQ(token, "");
  // "ok" would fit the limit, but the stream stays stopped for both kinds of read and keeps its
  // first message.
  EXPECT_FALSE(tokens.next(token));
  EXPECT_FALSE(tokens.readLine(token));
  EXPECT_EQ(tokens.error(), "line 1: token longer than 4 bytes");
}

}  // namespace
