#pragma once
// A sound: its length and either its samples or the name of a recipe the front end synthesises
// it from. Clips live in one process-wide library by name, so scene files refer to them by name
// and sources hold shared pointers (a re-registered clip leaves playing voices their old one).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/field_type.h"

namespace tiptoe {

struct AudioClip {
  std::string name;
  float length = 0;                  // seconds; from the samples when left 0
  int frequency = 44100;             // samples per second per channel
  int channels = 1;
  std::vector<float> samples;        // interleaved, -1…1; empty for synthesised clips
  std::string recipe;                // synthesis recipe ("tone", "noise", …) when no samples
  std::vector<float> recipeParams;   // the recipe's numbers, its own meaning
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // Stores the clip under `name` (its name is set to it), replacing any clip of that name.
  // A negative length is taken as 0. Returns the stored clip.
  static AudioClipPtr Register(std::string name, AudioClip clip);
  // The clip of that name, or nullptr.
  static AudioClipPtr Find(std::string_view name);
  // Forgets the clip of that name; sources holding it keep playing it. False when there was none.
  static bool Remove(std::string_view name);
  static std::vector<std::string> Names();
};

// Clip fields are filled by name from the library.
template <>
struct FieldTraits<AudioClipPtr> {
  static const FieldType& Type();
};

}  // namespace tiptoe
