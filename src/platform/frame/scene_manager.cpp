/*
 * Turns scene names into built scenes and swaps them in at the end of a frame. Both kinds of load
 * get a job from MakeJob and run it through BuildStep into a Scene that is not active yet.
 * LoadScene only leaves a name behind, and EndOfFrame then runs that job to completion in one
 * call; a background load advances by one step per call. Within this class ReplaceActiveScene is
 * reached only from EndOfFrame, so a load request never changes the active scene on the spot.
 */
#include "platform/frame/scene_manager.h"

#include <algorithm>
#include <utility>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/scene.h"
#include "platform/objects/world.h"

namespace tiptoe {
namespace {

// Finishes in a single Advance: the default Step it returns carries progress 1 and no error.
class BuildOnce : public SceneLoadJob {
 public:
  explicit BuildOnce(std::function<void()> build) : build_(std::move(build)) {}
  Step Advance() override {
    build_();
    return {};
  }

 private:
  std::function<void()> build_;
};

constexpr float kBuildShare = 0.9f;  // of a background load's progress; the switch is the rest

}  // namespace

struct SceneManager::Background {
  std::string name;
  std::unique_ptr<SceneLoadJob> job;
  std::unique_ptr<Scene> scene;
  std::shared_ptr<AsyncOperation> operation;
  bool built = false;
};

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Engine::Current().scenes(); }

void SceneManager::Register(std::string name, std::function<void()> build) {
  RegisterJob(std::move(name), [build] { return std::make_unique<BuildOnce>(build); });
}

void SceneManager::RegisterJob(std::string name, SceneJobFactory factory) {
  // Drops an earlier entry of the same name, so registering again replaces the scene instead of
  // leaving the old factory to be found first.
  std::erase_if(registered_, [&](const auto& entry) { return entry.first == name; });
  registered_.emplace_back(std::move(name), std::move(factory));
}

void SceneManager::AddProvider(SceneProvider provider) { providers_.push_back(std::move(provider)); }

// Registered names win over providers, and providers are asked in the order they were added. Null
// means that nobody supplied a job.
std::unique_ptr<SceneLoadJob> SceneManager::MakeJob(std::string_view name) const {
  for (const auto& [known, factory] : registered_)
    if (known == name) return factory();
  for (const auto& provider : providers_)
    if (auto job = provider(name)) return job;
  return nullptr;
}

bool SceneManager::Knows(std::string_view name) const {
  if (std::any_of(registered_.begin(), registered_.end(), [&](const auto& e) { return e.first == name; })) return true;
  // Asking the providers makes a real job, which is thrown away here, so this costs more than the
  // lookup above.
  return MakeJob(name) != nullptr;
}

void SceneManager::LoadScene(std::string_view name) { pendingPlain_ = std::string(name); }

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  auto job = MakeJob(name);
  if (!job) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name exists");
    operation->failed = true;
    operation->isDone = true;
    return operation;
  }
  if (background_) {
    Debug::LogWarning("A background load of '" + background_->name + "' is replaced by one of '" +
                      std::string(name) + "'");
    background_->operation->failed = true;
  }
  background_ = std::make_unique<Background>(
      Background{std::string(name), std::move(job), std::make_unique<Scene>(std::string(name)), operation});
  // The caller shares this object with background_, and sees progress by reading it again in later
  // frames.
  return operation;
}

const std::string& SceneManager::ActiveSceneName() const { return world_.ActiveScene().name(); }

bool SceneManager::BuildStep(SceneLoadJob& job, Scene& scene, const std::string& name, float& progress) {
  // Objects the job creates go into `scene` only between these two calls, so Advance has to run
  // inside the pair.
  world_.BeginBuilding(scene);
  SceneLoadJob::Step step = job.Advance();
  world_.EndBuilding();
  if (!step.error.empty()) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: " + step.error);
    return false;
  }
  progress = std::clamp(step.progress, 0.0f, 1.0f);
  return true;
}

bool SceneManager::EndOfFrame() {
  if (!pendingPlain_.empty()) {
    // A plain load wins over a background one still under way.
    std::string name = std::exchange(pendingPlain_, {});
    // Until the build has succeeded nothing is given up: an unknown name or a failed step returns
    // with the active scene and any background load as they were.
    auto job = MakeJob(name);
    if (!job) {
      Debug::LogError("Scene '" + name + "' couldn't be loaded: no scene of that name exists");
      return false;
    }
    auto scene = std::make_unique<Scene>(name);
    float progress = 0;
    // Runs all steps within this frame. The job has to reach progress 1 or report an error, as the
    // loop has no other way out.
    do {
      if (!BuildStep(*job, *scene, name, progress)) return false;
    } while (progress < 1.0f);
    if (background_) background_->operation->failed = true;
    background_.reset();
    world_.ReplaceActiveScene(std::move(scene));
    return true;
  }
  if (!background_) return false;
  if (background_->built) {
    // Taken out of background_ before the switch, so that the slot is already free while the scene
    // is being replaced.
    std::unique_ptr<Background> done = std::move(background_);
    world_.ReplaceActiveScene(std::move(done->scene));
    done->operation->progress = 1.0f;
    done->operation->isDone = true;
    return true;
  }
  float progress = 0;
  if (!BuildStep(*background_->job, *background_->scene, background_->name, progress)) {
    background_->operation->failed = true;
    background_->operation->isDone = true;
    background_.reset();
    return false;
  }
  // Scales the build into the first 0.9: a job at 0.5 shows 0.45, a finished one 0.9.
  background_->operation->progress = progress * kBuildShare;
  // Built: the switch comes at the end of the next frame, so for one frame the load shows as
  // complete but not yet done (a loading bar is drawn full).
  background_->built = progress >= 1.0f;
  return false;
}

}  // namespace tiptoe
