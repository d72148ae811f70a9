/*
 * Holds the string, size and alignment of a text element, with colour and hit handling inherited
 * from Graphic; the anchor names are listed for the type description.
 */
#pragma once
// A line or block of text drawn in the element's rectangle.

#include <string>

#include "platform/objects/field_type.h"
#include "platform/ui/graphic.h"

namespace tiptoe {

// Row by row from the top, so the value is row * 3 + column: MiddleRight is 1 * 3 + 2 = 5.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
  // These numbers must stay equal to the enumerators' values.
  static constexpr EnumName values[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                        {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                        {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
};

class Text : public Graphic {
 public:
  static constexpr const char* kTypeName = "Text";
  static void Describe(TypeBuilder<Text>& type);

  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace tiptoe
