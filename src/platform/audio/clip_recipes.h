#pragma once
// The recipes synthesised clips are made from, and what their numbers mean. A clip stores its
// recipe's parameters as plain numbers in the order listed here (AudioClip::recipeParams), then,
// for recipes that take notes, its notes. Front ends that make sound read them through
// RecipeValues; the clip library checks content against the same table, so both agree.
//
//   tone    a steady pitch: an oscillator with an envelope, optional vibrato and noise
//   sweep   a pitch gliding from one frequency to another (sirens, swipes, falls)
//   noise   filtered noise bursts with an optional filter sweep and crackle (fire, glass, steps)
//   melody  a looping note pattern over an optional drone, with echo (the music tracks)
//
// Every recipe but melody plays `pulses` envelopes spaced `interval` seconds apart (one pulse
// covering the whole clip by default), so footsteps and typewriter keys are one clip. An envelope
// rises over `attack`, falls over `release` at the end of its pulse or note, and with `decay`
// also fades exponentially in between.

#include <span>
#include <string_view>

namespace tiptoe {

struct ClipRecipeParam {
  std::string_view name;
  float defaultValue = 0;
  float minValue = 0, maxValue = 1;
  // Named values a clip file may use instead of the number: words[i] stands for i.
  std::span<const std::string_view> words = {};
};

struct ClipRecipe {
  std::string_view name;
  std::span<const ClipRecipeParam> params;
  bool takesNotes = false;  // MIDI note numbers (0 a rest) after the parameters
};

// Oscillator shapes, as the "waveform" parameter numbers them.
enum class Waveform { Sine, Square, Triangle, Saw };

std::span<const ClipRecipe> ClipRecipes();
// nullptr for an unknown name.
const ClipRecipe* FindClipRecipe(std::string_view name);

// A clip's numbers read by parameter name. Values the clip lacks read as their defaults, so
// clips made in code may give only the leading ones.
class RecipeValues {
 public:
  RecipeValues(const ClipRecipe& recipe, std::span<const float> stored);

  // The named parameter's value; asking for a name the recipe lacks is a bug in the caller.
  float operator[](std::string_view name) const;
  // The notes after the parameters (empty for recipes without notes).
  std::span<const float> notes() const;

 private:
  const ClipRecipe& recipe_;
  std::span<const float> stored_;
};

}  // namespace tiptoe
