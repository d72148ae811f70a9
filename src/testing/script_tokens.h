#pragma once
// Splits one line of a script or a recording into words: blanks separate them, "double quotes"
// keep blanks inside one word (\" and \\ escape), and # starts a comment outside quotes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

struct Tokens {
  std::vector<std::string> words;
  std::vector<bool> quoted;  // per word: it was written in quotes
  std::string error;         // set when the line is malformed (an unclosed quote)
};

Tokens Tokenize(std::string_view line);

// Writes a text so that Tokenize reads it back as one quoted word.
std::string Quote(std::string_view text);

std::optional<double> ParseNumber(std::string_view word);  // finite numbers only
std::optional<long long> ParseInteger(std::string_view word);

}  // namespace tiptoe
