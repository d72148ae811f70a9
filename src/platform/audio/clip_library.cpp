/*
 * Reads a JSON library of named clips, checks every value against its recipe's parameter table and
 * registers the clips that pass. ReadClip builds one clip, with ReadParams and AppendNotes laying
 * out its numbers in the order RecipeValues reads them. A fault inside a clip is thrown as a
 * ClipError, which the loop in LoadClipLibraryText catches, so the other clips still load. A fault
 * of the whole document goes through Refuse and fails the load. ClipLibraryReport turns either
 * outcome into a report.
 */
#include "platform/audio/clip_library.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_recipes.h"
#include "platform/json/internal/json_tree.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

constexpr float kMaxLength = 600;
constexpr int kMinSampleRate = 8000, kMaxSampleRate = 96000;

// One clip's fault, with the JSON pointer of the value at fault; caught per clip.
struct ClipError : std::runtime_error {
  ClipError(std::string at, const std::string& what) : std::runtime_error(what), pointer(std::move(at)) {}
  std::string pointer;
};

std::string Range(float lo, float hi) { return ReadableNumber(lo) + "…" + ReadableNumber(hi); }

std::string RecipeNames() {
  std::string names;
  for (const ClipRecipe& r : ClipRecipes()) names += (names.empty() ? "" : ", ") + std::string(r.name);
  return names;
}

// Throws unless the value is a number within the limits; pointer says where in the error line.
float NumberIn(const JsonTree& value, const std::string& pointer, float lo, float hi) {
  if (!value.is_number()) throw ClipError(pointer, "expected a number, got " + DescribeJson(value));
  const double number = value.get<double>();
  // NaN compares false with both limits, so it needs the isfinite test to be caught.
  if (!std::isfinite(number) || number < lo || number > hi)
    throw ClipError(pointer, ReadableNumber(number) + " is outside " + Range(lo, hi));
  return static_cast<float>(number);
}

// A parameter with words takes either a word or a number. The word becomes its position in the
// list: for a waveform, "triangle" is stored as 2.
float ParamValue(const ClipRecipeParam& param, const JsonTree& value, const std::string& pointer) {
  if (value.is_string() && !param.words.empty()) {
    const std::string word = value.get<std::string>();
    for (std::size_t i = 0; i < param.words.size(); ++i)
      if (param.words[i] == word) return static_cast<float>(i);
    std::string known;
    for (std::string_view w : param.words) known += (known.empty() ? "" : ", ") + std::string(w);
    throw ClipError(pointer, "unknown " + std::string(param.name) + " \"" + word + "\" (known: " + known + ")");
  }
  // A string given for a parameter without words also ends here, and is refused as not a number.
  return NumberIn(value, pointer, param.minValue, param.maxValue);
}

// The result has one value per parameter, in the order of the recipe's table, since RecipeValues
// finds a value by that position and not by name.
std::vector<float> ReadParams(const ClipRecipe& recipe, const JsonTree& params, const std::string& pointer) {
  std::vector<float> values;
  // Defaults go in first and the file's values overwrite them by index. A tone that sets only
  // volume to 0.3 changes values[2] and keeps 440 and sine before it.
  for (const ClipRecipeParam& p : recipe.params) values.push_back(p.defaultValue);
  if (!params.is_object()) throw ClipError(pointer, "expected an object of parameters, got " + DescribeJson(params));
  for (const auto& [key, value] : params.items()) {
    std::size_t index = 0;
    while (index < recipe.params.size() && recipe.params[index].name != key) ++index;
    if (index == recipe.params.size()) {
      std::string known;
      for (const ClipRecipeParam& p : recipe.params) known += (known.empty() ? "" : ", ") + std::string(p.name);
      throw ClipError(pointer + "/" + key,
                      "recipe '" + std::string(recipe.name) + "' has no parameter '" + key + "' (it has " + known + ")");
    }
    values[index] = ParamValue(recipe.params[index], value, pointer + "/" + key);
  }
  return values;
}

// Puts the notes straight after the parameters, where RecipeValues::notes looks for them. A melody
// has 10 parameters, so the notes 57, 60, 64, 0 land at indices 10 to 13. Call it only once values
// holds every parameter, or the notes would be read as parameters.
void AppendNotes(const ClipRecipe& recipe, const JsonTree& clip, const std::string& pointer,
                 std::vector<float>& values) {
  const auto notes = clip.find("notes");
  // Notes on a recipe that takes none are an error, not ignored.
  if (!recipe.takesNotes) {
    if (notes != clip.end())
      throw ClipError(pointer + "/notes", "recipe '" + std::string(recipe.name) + "' takes no notes");
    return;
  }
  if (notes == clip.end()) throw ClipError(pointer, "recipe '" + std::string(recipe.name) + "' needs \"notes\"");
  if (!notes->is_array() || notes->empty())
    throw ClipError(pointer + "/notes", "expected a list of MIDI note numbers, got " + DescribeJson(*notes));
  for (std::size_t i = 0; i < notes->size(); ++i) {
    const std::string at = pointer + "/notes/" + std::to_string(i);
    const float note = NumberIn((*notes)[i], at, 0, 127);
    if (note != std::floor(note)) throw ClipError(at, "a note number must be whole, got " + (*notes)[i].dump());
    values.push_back(note);
  }
}

// The reference points into clip, so it is valid only as long as that tree is.
const JsonTree& Required(const JsonTree& clip, const char* key, const std::string& pointer) {
  const auto it = clip.find(key);
  if (it == clip.end()) throw ClipError(pointer, std::string("missing \"") + key + "\"");
  return *it;
}

// Returns a clip without samples: just the recipe, its numbers, a length and a sample rate. The
// recipe is resolved first because it decides which parameters and notes are allowed.
AudioClip ReadClip(const JsonTree& clip, const std::string& pointer) {
  if (!clip.is_object()) throw ClipError(pointer, "expected an object, got " + DescribeJson(clip));
  for (const auto& [key, value] : clip.items())
    if (key != "recipe" && key != "length" && key != "params" && key != "notes" && key != "sampleRate")
      throw ClipError(pointer + "/" + key, "unknown key '" + key + "' (a clip has recipe, length, params, notes, sampleRate)");

  const JsonTree& recipeName = Required(clip, "recipe", pointer);
  if (!recipeName.is_string()) throw ClipError(pointer + "/recipe", "expected a recipe name, got " + DescribeJson(recipeName));
  const ClipRecipe* recipe = FindClipRecipe(recipeName.get<std::string>());
  if (!recipe)
    throw ClipError(pointer + "/recipe",
                    "unknown recipe \"" + recipeName.get<std::string>() + "\" (known: " + RecipeNames() + ")");

  AudioClip out;
  out.recipe = std::string(recipe->name);
  out.length = NumberIn(Required(clip, "length", pointer), pointer + "/length", 0, kMaxLength);
  // NumberIn lets 0 through, so it is refused here. Testing the float also catches a value such as
  // 1e-50, which has become 0.
  if (out.length <= 0) throw ClipError(pointer + "/length", "a clip must last longer than 0 seconds");
  if (const auto rate = clip.find("sampleRate"); rate != clip.end()) {
    const float value = NumberIn(*rate, pointer + "/sampleRate", kMinSampleRate, kMaxSampleRate);
    // A fraction is dropped: 22050.7 becomes 22050.
    out.frequency = static_cast<int>(value);
  }
  const auto params = clip.find("params");
  // Missing params count as an empty object, which gives every parameter its default.
  out.recipeParams = ReadParams(*recipe, params == clip.end() ? JsonTree::object() : *params, pointer + "/params");
  AppendNotes(*recipe, clip, pointer, out.recipeParams);
  return out;
}


Result<LoadedClips> Refuse(std::string error) {
  Debug::LogError(error);
  return Result<LoadedClips>::Fail(std::move(error));
}

}  // namespace

Result<LoadedClips> LoadClipLibraryText(std::string_view text, std::string_view where) {
  LoadedClips result;
  const std::string file(where);
  Result<JsonTree> parsed = ParseJsonTree(text);
  if (!parsed) return Refuse(file + ": " + parsed.error());
  const JsonTree& document = *parsed;
  // A document that is not an object gets end() too, so the next test covers both that and a
  // missing "clips". An empty "clips" object passes and loads nothing.
  const auto clips = document.is_object() ? document.find("clips") : document.end();
  if (clips == document.end() || !clips->is_object())
    return Refuse(file + ": expected an object with a \"clips\" object of named clips");

  for (const auto& [name, clip] : clips->items()) {
    const std::string pointer = JsonPointer::Append("/clips", name);
    try {
      // ReadClip throws before Register is entered, so a faulty clip leaves an earlier one of the
      // same name in place.
      AudioClips::Register(name, ReadClip(clip, pointer));
      result.registered.push_back(name);
    } catch (const ClipError& e) {
      result.rejected.push_back(file + ": " + e.pointer + ": " + e.what());
      Debug::LogError(result.rejected.back());
    }
  }
  return result;
}

Result<LoadedClips> LoadClipLibrary(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Refuse(path.string() + ": cannot read the clip library");
  std::ostringstream text;
  text << in.rdbuf();
  return LoadClipLibraryText(text.str(), path.string());
}

ValidationReport ClipLibraryReport(const Result<LoadedClips>& loaded) {
  ValidationReport report;
  if (!loaded) {
    report.AddProblem(loaded.error());
    return report;
  }
  // Registered and rejected clips both count as checked: 3 registered and 1 rejected give 4
  // checked with 1 problem.
  report.checked = loaded->registered.size() + loaded->rejected.size();
  report.problems = loaded->rejected;
  return report;
}

}  // namespace tiptoe
