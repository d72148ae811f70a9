/*
 * Runs a scene load as a state machine that moves one step per Advance call: read, prepare in
 * batches, build in batches, link, then post-build stages. The loading_ object carries the scene
 * between steps, and last_ holds the progress or error handed to the caller. The blocking loads
 * drive the same job in a loop until it ends, while validation uses Loading directly and stops
 * after preparing.
 */
#include <algorithm>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/objects/world.h"
#include "platform/physics/layers.h"
#include "platform/scenefile/internal/content_files.h"
#include "platform/scenefile/internal/json_reading.h"
#include "platform/scenefile/internal/scene_loading.h"
#include "platform/scenefile/scene_file.h"

namespace tiptoe {
namespace {

// Shares of a load's progress: reading and checking, preparing components, then building objects;
// post-build stages, when there are any, take the last part.
constexpr float kReadShare = 0.2f;
constexpr float kPrepareShare = 0.25f;
constexpr float kStagesShare = 0.1f;

float Fraction(std::size_t done, std::size_t total) {
  // An empty scene counts as complete, which also avoids dividing by zero.
  return total == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
}

// The run names its physics layers as the scene about to be built does, so game code that asks
// for a layer by name finds the one the scene's objects were put on.
void TellLayerNames(const LayerTable& table) {
  // Does nothing when no engine runs or it has no LayerNames.
  if (!Engine::Exists()) return;
  if (LayerNames* names = Engine::Current().Find<LayerNames>()) names->SetNames(table);
}

}  // namespace

SceneFileJob::SceneFileJob(std::filesystem::path file, SceneFileOptions options)
    : SceneFileJob(std::optional<std::filesystem::path>(std::move(file)), {}, {}, std::move(options)) {}

SceneFileJob::SceneFileJob(std::optional<std::filesystem::path> file, std::string text, std::string fileName,
                           SceneFileOptions options)
    : file_(std::move(file)), text_(std::move(text)), fileName_(std::move(fileName)), options_(std::move(options)) {
  if (file_) fileName_ = file_->string();
  // A batch size of 0 becomes 1, so every Prepare or Build call asks for at least one object.
  options_.objectsPerStep = std::max<std::size_t>(1, options_.objectsPerStep);
}

std::unique_ptr<SceneFileJob> SceneFileJob::FromText(std::string text, std::string fileName, SceneFileOptions options) {
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<SceneFileJob>(
      new SceneFileJob(std::nullopt, std::move(text), std::move(fileName), std::move(options)));
}

// Defined here because the header only forward-declares Loading, and unique_ptr needs the complete
// type to delete it.
SceneFileJob::~SceneFileJob() = default;

void SceneFileJob::Read() {
  if (file_) {
    std::optional<std::string> text = scenefile::ReadTextFile(*file_);
    // Thrown as SceneFileError so that Advance reports it like a parse error.
    if (!text) throw scenefile::SceneFileError(fileName_ + ": can't be read");
    text_ = std::move(*text);
  }
  loading_ = std::make_unique<scenefile::Loading>(text_, fileName_,
                                                  scenefile::TemplatesFor(options_, file_ ? &*file_ : nullptr));
  // The text is emptied once Loading is constructed, so later phases must work from loading_
  // alone.
  text_ = {};
}

// Calls the current stage once. Needs stage_ below count, which holds because Advance enters
// Stages only with a non-empty list and the phase turns to Done when stage_ reaches its end.
void SceneFileJob::RunStage() {
  const std::size_t count = options_.postBuild.size();
  const float progress = options_.postBuild[stage_](World::Current().CreationScene());
  // A finished stage is counted by the increment of stage_, so its own fraction must drop to 0 or
  // it would count twice. With two stages, 0.5 from the first gives 0.9 + 0.1 * 0.5 / 2 = 0.925,
  // and 1 gives 0.95.
  const float within = progress >= 1.0f ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
  if (progress >= 1.0f) ++stage_;
  if (stage_ == count) phase_ = Phase::Done;
  last_.progress = 1.0f - kStagesShare + kStagesShare * (static_cast<float>(stage_) + within) / static_cast<float>(count);
}

SceneLoadJob::Step SceneFileJob::Advance() {
  if (phase_ == Phase::Done) return last_;
  try {
    const float buildStart = kReadShare + kPrepareShare;
    // Building runs from 0.45 to 1, or to 0.9 when stages follow.
    const float buildEnd = options_.postBuild.empty() ? 1.0f : 1.0f - kStagesShare;
    switch (phase_) {
      case Phase::Read:
        Read();
        phase_ = Phase::Prepare;
        last_.progress = kReadShare;
        break;
      case Phase::Prepare:
        if (loading_->Prepare(options_.objectsPerStep)) phase_ = Phase::Build;
        last_.progress = kReadShare + kPrepareShare * Fraction(loading_->preparedCount(), loading_->objectCount());
        break;
      case Phase::Build:
        // Checked before Build, so the names are in place before the first object is made.
        if (loading_->builtCount() == 0) TellLayerNames(loading_->layers());
        if (loading_->Build(options_.objectsPerStep)) {
          // Linking waits for the last batch because references may point forward. Roots are
          // copied out here since loading_ is released at the end.
          loading_->Link();
          roots_ = loading_->Roots();
          phase_ = options_.postBuild.empty() ? Phase::Done : Phase::Stages;
        }
        // With 400 of 1000 objects built and no stages this is 0.45 + 0.55 * 0.4 = 0.67.
        last_.progress = buildStart + (buildEnd - buildStart) * Fraction(loading_->builtCount(), loading_->objectCount());
        break;
      case Phase::Stages: RunStage(); break;
      case Phase::Done: break;
    }
  } catch (const scenefile::SceneFileError& e) {
    // Errors come from reading and preparing only, before any object exists.
    phase_ = Phase::Done;
    // Progress keeps its last value, so callers must test the error as well.
    last_.error = e.what();
  }
  if (phase_ == Phase::Done) {
    loading_.reset();
    // Set to exactly 1 because the sums above may round just below it, and RunToCompletion loops
    // until progress reaches 1.
    if (last_.error.empty()) last_.progress = 1.0f;
  }
  return last_;
}

namespace {

Result<std::vector<GameObject*>> RunToCompletion(SceneFileJob& job) {
  SceneLoadJob::Step step;
  do {
    step = job.Advance();
  } while (step.error.empty() && step.progress < 1.0f);
  if (!step.error.empty()) {
    Debug::LogError(step.error);
    return Result<std::vector<GameObject*>>::Fail(step.error);
  }
  std::vector<GameObject*> roots;
  for (const Ref<GameObject>& root : job.roots()) roots.push_back(root.Get());
  return roots;
}

}  // namespace

Result<std::vector<GameObject*>> LoadSceneFile(const std::filesystem::path& file, const SceneFileOptions& options) {
  SceneFileJob job(file, options);
  return RunToCompletion(job);
}

Result<std::vector<GameObject*>> LoadSceneText(std::string_view text, std::string fileName, const SceneFileOptions& options) {
  // The job owns its text, so the view is copied.
  auto job = SceneFileJob::FromText(std::string(text), std::move(fileName), options);
  return RunToCompletion(*job);
}

Status ValidateSceneText(std::string_view text, std::string fileName, const SceneFileOptions& options) {
  try {
    scenefile::Loading loading(text, fileName, scenefile::TemplatesFor(options, nullptr));
    // The whole scene is prepared as one batch; Build and Link are not called. The error is
    // returned without being logged, unlike in RunToCompletion.
    loading.Prepare(loading.objectCount());
    return {};
  } catch (const scenefile::SceneFileError& e) {
    return Status::Fail(e.what());
  }
}

}  // namespace tiptoe
