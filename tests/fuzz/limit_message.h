#pragma once

#include "io/text_limits.h"

#include <cstddef>
#include <string>

// The message without the parts it quotes from the input (`unsupported version "..."`).
// Inside quotes a backslash escapes the byte after it, so a quote in the quoted text does not
// end it.
inline std::string withoutQuotes(const std::string& message) {
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      out += c;
    }
  }
  return out;
}

// True when every limit a reader's message names is one of the readers' own: a message that
// says "longer than" or "larger than" (outside what it quotes) ends in the token, line or file
// limit.
inline bool namesOnlyReadersLimits(const std::string& message) {
  const TextLimits limits;
  const std::string error = withoutQuotes(message);
  if (error.find("longer than") == std::string::npos && error.find("larger than") == std::string::npos) return true;
  for (const std::string& known : {"token longer than " + std::to_string(limits.tokenBytes) + " bytes",
                                   "longer than " + std::to_string(limits.lineBytes) + " bytes",
                                   "file larger than " + std::to_string(limits.fileBytes) + " bytes"}) {
    if (error.size() >= known.size() && error.compare(error.size() - known.size(), known.size(), known) == 0) return true;
  }
  return false;
}
