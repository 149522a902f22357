#include "io/token_stream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Token {
  std::string text;
  int line;
  bool operator==(const Token& other) const { return text == other.text && line == other.line; }
};

// Every token of `text` with its line.
std::vector<Token> tokensOf(const std::string& text, std::size_t maxLength = TokenStream::kNoLimit) {
  std::istringstream in(text);
  TokenStream tokens(in, maxLength);
  std::vector<Token> out;
  std::string token;
  while (tokens.next(token)) out.push_back({token, tokens.line()});
  return out;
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

TEST(TokenStream, AnOverlongTokenIsCutAndMarked) {
  const std::vector<Token> capped = {{"abc", 1}, {"abcd\x01", 1}, {"ab", 2}};
  EXPECT_EQ(tokensOf("abc abcdefgh\nab", 4), capped);
  const std::string longWord(100000, '7');
  const std::vector<Token> whole = {{longWord, 1}};
  EXPECT_EQ(tokensOf(longWord), whole);
}

}  // namespace
