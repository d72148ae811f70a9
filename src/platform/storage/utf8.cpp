#include "platform/storage/utf8.h"

namespace tiptoe {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the sequence starting with `lead` takes, and the allowed range of its second byte
// (narrowed for the leads that would otherwise allow overlongs, surrogates or values past U+10FFFF).
struct SequenceShape {
  std::size_t length = 0;  // 0: not a valid lead byte.
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
};

SequenceShape ShapeOf(unsigned char lead) {
  if (lead < 0x80) return {1};
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  return {};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    SequenceShape shape = ShapeOf(static_cast<unsigned char>(text[i]));
    if (shape.length == 0 || i + shape.length > text.size()) return false;
    if (shape.length > 1) {
      auto second = static_cast<unsigned char>(text[i + 1]);
      if (second < shape.secondMin || second > shape.secondMax) return false;
      for (std::size_t k = 2; k < shape.length; ++k) {
        if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
      }
    }
    i += shape.length;
  }
  return true;
}

}  // namespace tiptoe
