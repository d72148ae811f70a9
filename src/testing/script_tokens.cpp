/*
 * Cuts lines into words, writes words back in quotes, and reads words as numbers. Tokenize makes
 * one pass from left to right and fills two parallel lists, so entry n of one describes entry n of
 * the other. The number readers accept a word only when all of it is consumed.
 */
#include "testing/script_tokens.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tiptoe {

// Quotes and # have a meaning only where a word starts: `a#b` is one word, while `a "b c" # d`
// gives `a` and `b c`. After an error the words found so far remain in the result, so look at the
// error first.
Tokens Tokenize(std::string_view line) {
  Tokens out;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // A backslash passes on whatever follows it, so \n gives the letter n and not a line
        // break.
        if (d == '\\' && i < line.size()) {
          word += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          word += d;
        }
      }
      if (!closed) {
        out.error = "a quoted text that is not closed";
        return out;
      }
      out.words.push_back(std::move(word));
      out.quoted.push_back(true);
      continue;
    }
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    out.words.push_back(std::move(word));
    out.quoted.push_back(false);
  }
  return out;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// strtod needs a terminated string, which a view does not promise, hence the copy. `1e999`
// overflows to infinity and is refused.
std::optional<double> ParseNumber(std::string_view word) {
  if (word.empty()) return std::nullopt;
  std::string copy(word);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // nan and inf are no time, place or amount a script or recording can mean.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// `12x` stops at the x and is refused, as is a value too large for long long.
std::optional<long long> ParseInteger(std::string_view word) {
  long long value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace tiptoe
