/*
 * Turns a sprite name into a SpriteStyle by table lookup. StyleForSprite lowers the whole name and
 * tries the exact table first, then splits the name into lower-case words and scans the word
 * table, and falls back to a default SpriteStyle. Nothing is kept between calls; the order of rows
 * in the word table decides between competing words, so moving a row can change what existing
 * names draw.
 */
#include "desktop/render/sprite_shapes.h"

#include <array>
#include <cctype>

namespace tiptoe {
namespace {

// One table row. The word has to be lower case, since it is compared with lowered text.
struct NamedStyle {
  std::string_view word;
  SpriteStyle style;
};

// Repeats SpriteStyle's 0.12 defaults so that a row can give its quarter turns without spelling
// them out.
constexpr SpriteStyle Shape(SpriteShape shape, int quarterTurns = 0) { return {shape, 0.12f, 0.12f, quarterTurns}; }

// Whole names that words would read wrongly.
constexpr std::array kExact = {
    NamedStyle{"uisprite", {SpriteShape::RoundedRect, 0.15f}},
    NamedStyle{"knob", Shape(SpriteShape::Circle)},
    NamedStyle{"checkmark", Shape(SpriteShape::Check)},
    NamedStyle{"dropdownarrow", Shape(SpriteShape::Triangle, 3)},
};

// In order of priority: "BulbButton" is a bulb, "CloseButton" a cross.
constexpr std::array kWords = {
    NamedStyle{"vignette", Shape(SpriteShape::Vignette)},
    NamedStyle{"bulb", Shape(SpriteShape::Bulb)},
    NamedStyle{"lamp", Shape(SpriteShape::Bulb)},
    NamedStyle{"glow", Shape(SpriteShape::Bulb)},
    NamedStyle{"light", Shape(SpriteShape::Bulb)},
    NamedStyle{"star", Shape(SpriteShape::Star)},
    NamedStyle{"close", Shape(SpriteShape::Cross)},
    NamedStyle{"cross", Shape(SpriteShape::Cross)},
    NamedStyle{"exit", Shape(SpriteShape::Cross)},
    NamedStyle{"cancel", Shape(SpriteShape::Cross)},
    NamedStyle{"check", Shape(SpriteShape::Check)},
    NamedStyle{"tick", Shape(SpriteShape::Check)},
    NamedStyle{"pause", Shape(SpriteShape::Pause)},
    NamedStyle{"menu", Shape(SpriteShape::Menu)},
    NamedStyle{"settings", Shape(SpriteShape::Gear)},
    NamedStyle{"gear", Shape(SpriteShape::Gear)},
    NamedStyle{"options", Shape(SpriteShape::Gear)},
    NamedStyle{"back", Shape(SpriteShape::Triangle, 2)},
    NamedStyle{"left", Shape(SpriteShape::Triangle, 2)},
    NamedStyle{"previous", Shape(SpriteShape::Triangle, 2)},
    NamedStyle{"play", Shape(SpriteShape::Triangle)},
    NamedStyle{"next", Shape(SpriteShape::Triangle)},
    NamedStyle{"right", Shape(SpriteShape::Triangle)},
    NamedStyle{"up", Shape(SpriteShape::Triangle, 1)},
    NamedStyle{"down", Shape(SpriteShape::Triangle, 3)},
    NamedStyle{"arrow", Shape(SpriteShape::Triangle)},
    NamedStyle{"ring", Shape(SpriteShape::Ring)},
    NamedStyle{"timer", Shape(SpriteShape::Ring)},
    NamedStyle{"loading", Shape(SpriteShape::Ring)},
    NamedStyle{"joystick", Shape(SpriteShape::Ring)},
    NamedStyle{"circle", Shape(SpriteShape::Circle)},
    NamedStyle{"dot", Shape(SpriteShape::Circle)},
    NamedStyle{"round", Shape(SpriteShape::Circle)},
    NamedStyle{"handle", Shape(SpriteShape::Circle)},
    NamedStyle{"frame", Shape(SpriteShape::Outline)},
    NamedStyle{"border", Shape(SpriteShape::Outline)},
    NamedStyle{"outline", Shape(SpriteShape::Outline)},
    NamedStyle{"button", {SpriteShape::RoundedRect, 0.25f}},
    NamedStyle{"panel", {SpriteShape::RoundedRect, 0.06f}},
    NamedStyle{"bar", {SpriteShape::RoundedRect, 0.5f}},
    NamedStyle{"fill", {SpriteShape::RoundedRect, 0.5f}},
    NamedStyle{"background", {SpriteShape::Rect, 0}},
    NamedStyle{"bg", {SpriteShape::Rect, 0}},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for a non-ASCII byte.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Gathers characters into `word` and flushes it at each boundary; empty words are skipped, so a
// run of separators yields nothing. "UIPanel2" gives "ui", "panel" and "2".
std::vector<std::string> SpriteNameWords(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(Lower(word));
    word.clear();
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c)) {
      flush();
      continue;
    }
    const bool upper = std::isupper(c);
    const bool afterLower = !word.empty() && std::islower(static_cast<unsigned char>(word.back()));
    // "UIPanel": the capital before a lower-case letter starts the new word.
    const bool endsCapitals = !word.empty() && std::isupper(static_cast<unsigned char>(word.back())) && i + 1 < name.size() &&
                              std::islower(static_cast<unsigned char>(name[i + 1]));
    // Both results are compared with zero because std::isdigit may return any non-zero int for a
    // digit.
    const bool digitChange = !word.empty() && (std::isdigit(c) != 0) != (std::isdigit(static_cast<unsigned char>(word.back())) != 0);
    if (upper && (afterLower || endsCapitals)) flush();
    else if (digitChange) flush();
    word += static_cast<char>(c);
  }
  flush();
  return words;
}

SpriteStyle StyleForSprite(std::string_view spriteName) {
  if (spriteName.empty()) return {SpriteShape::Rect, 0, 0, 0};
  const std::string whole = Lower(spriteName);
  // "DropdownArrow" matches here as a whole and points down; its separate words would reach the
  // "arrow" row and point right.
  for (const NamedStyle& e : kExact)
    if (e.word == whole) return e.style;
  const std::vector<std::string> words = SpriteNameWords(spriteName);
  // Rows are the outer loop, so the earliest row wins whatever the order of words in the name:
  // "ButtonClose" and "CloseButton" both give a cross.
  for (const NamedStyle& e : kWords)
    for (const std::string& w : words)
      if (w == e.word) return e.style;
  return {};
}

}  // namespace tiptoe
