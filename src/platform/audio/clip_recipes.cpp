#include "platform/audio/clip_recipes.h"
#include "platform/log/check.h"

#include <algorithm>
#include <array>

namespace tiptoe {
namespace {

constexpr std::array<std::string_view, 4> kWaveforms{"sine", "square", "triangle", "saw"};
constexpr std::array<std::string_view, 2> kCurves{"linear", "exponential"};

// Frequencies in Hz, times in seconds, depths in semitones, shares 0…1.
constexpr ClipRecipeParam kTone[] = {
    {"frequency", 440, 20, 20000},
    {"waveform", 0, 0, 3, kWaveforms},
    {"volume", 0.5f, 0, 1},
    {"attack", 0.005f, 0, 10},
    {"release", 0.05f, 0, 10},
    {"decay", 0, 0, 200},  // exponential fade per second after the attack: plucks, clicks
    {"vibratoRate", 0, 0, 50},
    {"vibratoDepth", 0, 0, 12},
    {"noise", 0, 0, 1},  // share of noise mixed into the tone
    {"pulses", 1, 1, 64},
    {"interval", 0, 0, 10},
};

constexpr ClipRecipeParam kSweep[] = {
    {"from", 880, 20, 20000},
    {"to", 220, 20, 20000},
    {"waveform", 0, 0, 3, kWaveforms},
    {"curve", 1, 0, 1, kCurves},
    {"volume", 0.5f, 0, 1},
    {"attack", 0.005f, 0, 10},
    {"release", 0.05f, 0, 10},
    {"decay", 0, 0, 200},  // exponential fade per second after the attack: plucks, clicks
    {"vibratoRate", 0, 0, 50},
    {"vibratoDepth", 0, 0, 12},
    {"noise", 0, 0, 1},
    {"pulses", 1, 1, 64},
    {"interval", 0, 0, 10},
};

constexpr ClipRecipeParam kNoise[] = {
    {"volume", 0.5f, 0, 1},
    {"attack", 0.005f, 0, 10},
    {"release", 0.05f, 0, 10},
    {"decay", 0, 0, 200},
    {"cutoff", 20000, 20, 20000},  // low-pass corner
    {"cutoffEnd", 0, 0, 20000},    // the corner at the end of each pulse; 0 keeps it
    {"crackle", 0, 0, 1},          // density of sharp pops over the noise (fire)
    {"body", 0, 0, 2000},          // a falling thump under the noise, 0 none (punches, shots)
    {"pulses", 1, 1, 64},
    {"interval", 0, 0, 10},
};

constexpr ClipRecipeParam kMelody[] = {
    {"tempo", 90, 30, 300},  // beats per minute
    {"stepsPerBeat", 2, 1, 8},  // each note lasts one step
    {"waveform", 2, 0, 3, kWaveforms},
    {"volume", 0.5f, 0, 1},  // the envelope is per note
    {"attack", 0.005f, 0, 10},
    {"release", 0.05f, 0, 10},
    {"noteLength", 0.9f, 0.05f, 1},  // share of its step a note sounds
    {"drone", 0, 0, 127},  // a MIDI note held under the melody, 0 none
    {"droneVolume", 0.3f, 0, 1},
    {"echo", 0, 0, 0.9f},  // feedback of a half-beat echo
};

constexpr ClipRecipe kRecipes[] = {
    {"tone", kTone, false},
    {"sweep", kSweep, false},
    {"noise", kNoise, false},
    {"melody", kMelody, true},
};

}  // namespace

std::span<const ClipRecipe> ClipRecipes() { return kRecipes; }

const ClipRecipe* FindClipRecipe(std::string_view name) {
  for (const ClipRecipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

RecipeValues::RecipeValues(const ClipRecipe& recipe, std::span<const float> stored) : recipe_(recipe), stored_(stored) {}

float RecipeValues::operator[](std::string_view name) const {
  const auto it = std::find_if(recipe_.params.begin(), recipe_.params.end(),
                               [&](const ClipRecipeParam& p) { return p.name == name; });
  TIPTOE_VERIFY(it != recipe_.params.end(), "the recipe has no such parameter");
  if (it == recipe_.params.end()) return 0;
  const auto index = static_cast<std::size_t>(it - recipe_.params.begin());
  return index < stored_.size() ? stored_[index] : it->defaultValue;
}

std::span<const float> RecipeValues::notes() const {
  if (!recipe_.takesNotes || stored_.size() <= recipe_.params.size()) return {};
  return stored_.subspan(recipe_.params.size());
}

}  // namespace tiptoe
