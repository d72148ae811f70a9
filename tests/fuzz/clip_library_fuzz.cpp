// Fuzzes the clip library's file (content/sounds/clips.json). Reading must never crash; every clip
// it registers lasts 0…600 seconds, names a known recipe and holds each parameter within that
// recipe's limits and each note within 0…127, as the front ends that synthesise it assume.
//
// Input: the file's text, as clip_library.h describes it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/clip_recipes.h"

using namespace tiptoe;

namespace {

void CheckClip(const AudioClip& clip) {
  if (!(clip.length > 0 && clip.length <= 600)) std::abort();
  if (clip.frequency < 8000 || clip.frequency > 96000) std::abort();
  const ClipRecipe* recipe = FindClipRecipe(clip.recipe);
  if (!recipe || clip.recipeParams.size() < recipe->params.size()) std::abort();
  const RecipeValues values(*recipe, clip.recipeParams);
  for (const ClipRecipeParam& param : recipe->params) {
    const float value = values[param.name];
    if (!(value >= param.minValue && value <= param.maxValue)) std::abort();
  }
  if (recipe->takesNotes == values.notes().empty()) std::abort();
  for (float note : values.notes())
    if (!(note >= 0 && note <= 127)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const Result<LoadedClips> result = LoadClipLibraryText(fuzz::Text(data, size), "clips.json");
  if (!result) return 0;
  for (const std::string& name : result->registered) {
    const AudioClipPtr clip = AudioClips::Find(name);
    if (!clip) std::abort();
    CheckClip(*clip);
  }
  // The library is process-wide: clips kept from every input would grow it without bound.
  for (const std::string& name : result->registered) AudioClips::Remove(name);
  return 0;
}
