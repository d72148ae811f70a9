#include "core/game_content.h"

#include "core/game_data.h"
#include "platform/audio/clip_library.h"
#include "platform/frame/engine.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scenefile/scene_file.h"

namespace tiptoe {

void InstallGameContent(Engine& engine, const std::filesystem::path& contentDir) {
  engine.SetContentDirectory(contentDir);
  (void)LoadClipLibrary(contentDir / "sounds" / "clips.json");  // what it rejects, it logs
  SceneFileOptions options;
  // The navmesh is baked as the last step of a load, so a loading bar includes it.
  options.postBuild.push_back([&engine](Scene& scene) {
    engine.System<NavigationSystem>().Bake(scene);
    return 1.0f;
  });
  SceneFiles::Install(engine.scenes(), contentDir, options);
}

}  // namespace tiptoe
