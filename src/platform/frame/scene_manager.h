#pragma once
// Scenes by name. A plain load switches at the end of the frame in which it was asked for; a
// background load builds the scene over the following frames and replaces the current one as soon
// as it is built. Objects marked to survive scene changes keep their state through both.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

class Scene;
class World;

// Builds one scene in steps; objects it creates go into the scene being built.
class SceneLoadJob {
 public:
  virtual ~SceneLoadJob() = default;
  struct Step {
    float progress = 1;  // 0…1 of the build; 1 when it is complete
    std::string error;   // non-empty: the load failed and nothing of it is kept
  };
  virtual Step Advance() = 0;
};

using SceneJobFactory = std::function<std::unique_ptr<SceneLoadJob>()>;
// Knows scenes by name (for instance from files); returns nullptr for a name it does not know.
using SceneProvider = std::function<std::unique_ptr<SceneLoadJob>(std::string_view name)>;

struct AsyncOperation {
  // Building reports up to 0.9; once built it stays at 0.9 for one frame, then the switch
  // completes it (1, done).
  float progress = 0;
  bool isDone = false;
  bool failed = false;  // done without a switch: the name was unknown or the build failed
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  static SceneManager& Get();  // the running engine's

  // A scene built by code in one step.
  void Register(std::string name, std::function<void()> build);
  void RegisterJob(std::string name, SceneJobFactory factory);
  void AddProvider(SceneProvider provider);
  bool Knows(std::string_view name) const;

  // Switches at the end of this frame; the last request of a frame wins. An unknown name logs an
  // error and the current scene stays.
  void LoadScene(std::string_view name);
  // Starts building now-ish (one step per frame, at the end of the frame).
  std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name);

  const std::string& ActiveSceneName() const;

  // End-of-frame phase: advances the background load, then performs a requested switch.
  // Returns true when the active scene changed.
  bool EndOfFrame();

 private:
  struct Background;
  std::unique_ptr<SceneLoadJob> MakeJob(std::string_view name) const;
  // Runs one step of building into `scene`; false with an error line when the job failed.
  bool BuildStep(SceneLoadJob& job, Scene& scene, const std::string& name, float& progress);

  World& world_;
  std::vector<std::pair<std::string, SceneJobFactory>> registered_;
  std::vector<SceneProvider> providers_;
  std::string pendingPlain_;
  std::unique_ptr<Background> background_;
};

}  // namespace tiptoe
