/*
 * Exercises scene loading that is spread over steps or frames, and the checking of whole content
 * folders. The first tests drive a SceneFileJob by hand, opening and closing the world's building
 * window around each Advance, to see its progress, failure and the moment the scene wakes. The
 * next ones install a content folder in the scene manager and load by name while the engine steps.
 * The last ones run ValidateFiles over the fixture content and over small folders written to a
 * scratch directory. Several tests share the fixture content, so a change to its House scene
 * affects more than one of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/scene.h"
#include "platform/physics/layers.h"
#include "platform/scenefile/scene_file.h"
#include "platform/scenefile/scene_test_components.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

using scenetest::SceneHinge;
using scenetest::SceneLock;
using scenetest::SceneProbe;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Located from this source file and not from the working directory, so the path the compiler was
// given must still resolve when the tests run.
const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content";

// Makes count objects named Row0, Row1 and so on, whose probes all target Row0, Row0's own
// included. The references give the job something to link across batches, and the layers entry
// lets a test see the names being applied.
std::string Rows(int count) {
  std::string objects;
  for (int i = 0; i < count; ++i) {
    objects += std::string(i ? "," : "") + R"({"name": "Row)" + std::to_string(i) +
               R"(", "components": [{"type": "SceneProbe", "fields": {"label": "row", "target": "Row0"}}]})";
  }
  return R"({"layers": {"12": "Guards"}, "objects": [)" + objects + "]}";
}

// Runs each Advance inside the world's building window, the way the scene manager does.
std::vector<SceneLoadJob::Step> RunJob(Engine& engine, SceneLoadJob& job, Scene& scene) {
  // Holds at least one step, and the last one is either the error or the completion. The cap of
  // 1000 turns a job that never finishes into a failed check instead of a hang.
  std::vector<SceneLoadJob::Step> steps;
  do {
    engine.world().BeginBuilding(scene);
    steps.push_back(job.Advance());
    engine.world().EndBuilding();
  } while (steps.back().error.empty() && steps.back().progress < 1.0f && steps.size() < 1000);
  return steps;
}

TEST(SceneFileJob, ProgressRisesFromZeroToOneOverSeveralStepsThenTheSceneWakes) {
  Engine engine;
  // Held by unique_ptr because the world takes ownership at the end; the Scene itself doesn't
  // move, so pointers into it stay good.
  auto scene = std::make_unique<Scene>("Rows");
  std::vector<Scene*> stageCalls;
  SceneFileOptions options;
  // Twenty rows in batches of three make six full batches and one of two, which is where the
  // sevens in the step count come from.
  options.objectsPerStep = 3;
  options.postBuild.push_back([&](Scene& s) {
    stageCalls.push_back(&s);
    // A result below 1 asks to be called again on the next step. Returning 0.5 and then 1 yields
    // two steps, and both must receive the same scene.
    return stageCalls.size() == 1 ? 0.5f : 1.0f;
  });
  auto job = SceneFileJob::FromText(Rows(20), "scenes/Rows.json", options);
  const auto steps = RunJob(engine, *job, *scene);

  // One read, seven preparing, seven building, two post-build calls.
  ASSERT_THAT(steps, SizeIs(17));
  EXPECT_GT(steps.front().progress, 0.0f);
  // Reading the text is a single step and may claim only the early part of the progress bar.
  EXPECT_LT(steps.front().progress, 0.5f);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_TRUE(steps[i].error.empty());
    EXPECT_GT(steps[i].progress, steps[i - 1].progress) << "step " << i;
  }
  EXPECT_EQ(steps.back().progress, 1.0f);
  EXPECT_THAT(stageCalls, ::testing::ElementsAre(scene.get(), scene.get()));
  // The file's layer name is already known to the engine although the scene isn't active yet, and
  // the existing name of layer 11 is untouched.
  EXPECT_EQ(engine.System<LayerNames>().NameToLayer("Guards"), 12);
  EXPECT_EQ(engine.System<LayerNames>().LayerToName(11), "Interactable");

  ASSERT_THAT(scene->roots(), SizeIs(20));
  auto* probe = scene->roots()[7]->GetComponent<SceneProbe>();
  EXPECT_FALSE(probe->labelAtAwake) << "nothing wakes while the scene is being built";
  // Row7 was built in the third batch and Row0 in the first, so the link crosses steps. It is in
  // place before anything has woken.
  EXPECT_EQ(probe->target.Get(), scene->roots()[0].get());
  // Activating the scene is what wakes its objects, so the label seen at awake can be checked only
  // after this.
  engine.world().ReplaceActiveScene(std::move(scene));
  EXPECT_EQ(probe->labelAtAwake, "row");
}

TEST(SceneFileJob, AFailureFoundWhilePreparingLeavesTheSceneEmptyAndStays) {
  Engine engine;
  Scene scene("Bad");
  SceneFileOptions options;
  options.objectsPerStep = 2;
  std::string text = Rows(6);
  // rfind picks the last row, so the fault sits in object 5 and the earlier batches succeed first.
  // 14 is the length of the replaced text, quotes included.
  text.replace(text.rfind(R"("label": "row")"), 14, R"("sound": "Bang")");
  auto job = SceneFileJob::FromText(text, "scenes/Bad.json", options);
  const auto steps = RunJob(engine, *job, scene);
  ASSERT_GT(steps.size(), 2u) << "the asset is only checked once its component exists";
  EXPECT_THAT(steps.back().error, HasSubstr("scenes/Bad.json: /objects/5/components/0/fields/sound: no Sound named 'Bang'"));
  EXPECT_TRUE(scene.roots().empty());
  engine.world().BeginBuilding(scene);
  // Advancing a failed job repeats its error; it neither restarts nor carries on with the
  // remaining rows.
  EXPECT_EQ(job->Advance().error, steps.back().error);
  engine.world().EndBuilding();
}

TEST(SceneFiles, InstalledScenesLoadByNameInTheBackground) {
  Engine engine;
  SceneFileOptions options;
  options.objectsPerStep = 4;
  SceneFiles::Install(engine.scenes(), kContent, options);
  EXPECT_TRUE(engine.scenes().Knows("House"));
  EXPECT_FALSE(engine.scenes().Knows("Attic"));
  // From the scenes folder this path leads back to the same House file, yet it must not count as a
  // scene name.
  EXPECT_FALSE(engine.scenes().Knows("../scenes/House"));

  auto operation = engine.scenes().LoadSceneAsync("House");
  std::vector<float> progress;
  // Bounded, so a load that never completes fails the assertion below instead of looping forever.
  for (int frame = 0; frame < 100 && !operation->isDone; ++frame) {
    engine.Step(1.0 / 60);
    progress.push_back(operation->progress);
  }
  ASSERT_TRUE(operation->isDone);
  EXPECT_FALSE(operation->failed);
  // Too few samples would mean the work was done in one go. Progress here may repeat between
  // frames, so the next check asks only that it never falls.
  EXPECT_GE(progress.size(), 6u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(engine.scenes().ActiveSceneName(), "House");

  GameObject* door = GameObject::Find("House/Kitchen/Door1");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->layer(), 11);
  EXPECT_FLOAT_EQ(GameObject::Find("House/Kitchen/Door1/Hinge")->GetComponent<SceneLock>()->angle, 90.0f);
  EXPECT_EQ(door->GetComponent<SceneProbe>()->label, "kitchen door");
  // Door1 and Door2 carry different labels, so a value given to one must not leak into the other.
  EXPECT_EQ(GameObject::Find("House/Kitchen/Door2")->GetComponent<SceneProbe>()->label, "door");
  EXPECT_EQ(GameObject::Find("House/Kitchen/Patio/Right")->GetComponent<SceneProbe>()->target.Get(),
            GameObject::Find("House/Kitchen/Patio/Left"));
  auto* guard = GameObject::Find("Guard")->GetComponent<SceneProbe>();
  EXPECT_EQ(guard->target.Get(), engine.world().ActiveScene().FindByPath("House/Cellar/Key"));
  EXPECT_EQ(guard->hinge.Get(), GameObject::Find("House/Kitchen/Door1/Hinge")->GetComponent<SceneHinge>());
  EXPECT_EQ(GameObject::Find("HUD/ObjectivePannel")->GetComponent<SceneProbe>()->label, "Find the key");
}

TEST(SceneFiles, AFailedBackgroundLoadKeepsTheCurrentScene) {
  ScratchDirectory content;
  content.Write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"speed": true}}]}]})");
  Engine engine;
  // Lives in the scene that is active before the load, and must come through with the same
  // pointer.
  GameObject* survivor = GameObject::Create("Survivor");
  SceneFiles::Install(engine.scenes(), content.Root());
  LogCapture capture;
  auto operation = engine.scenes().LoadSceneAsync("Broken");
  engine.RunFrames(5);
  EXPECT_TRUE(operation->failed);
  // Matched from the file name onwards because the scratch directory's own path isn't fixed.
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Broken.json: /objects/0/components/0/fields/speed: expected a number, got true"), 1);
  EXPECT_EQ(GameObject::Find("Survivor"), survivor);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

// No template source is passed in, so for content/scenes/House.json the loader has to find
// content/templates by itself. A hinge deep inside the patio shows that nested content was
// expanded.
TEST(SceneFiles, LoadingAFileFindsTemplatesInTheFolderAboveIt) {
  Engine engine;
  const Result<std::vector<GameObject*>> result = LoadSceneFile(kContent / "scenes" / "House.json");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_THAT(*result, SizeIs(3));
  EXPECT_NE(GameObject::Find("House/Kitchen/Patio/Left/Hinge"), nullptr);
}

TEST(ValidateFiles, TheFixtureContentIsValid) {
  const ValidationReport report = ValidateFiles(kContent);
  EXPECT_THAT(report.problems, ::testing::IsEmpty());
  EXPECT_GT(report.checked, 0u) << "no file was found to check";
}

// Four files are checked and two are broken, with the scene's problem listed before the
// template's. Loop lies in a subfolder, so its template name is Props/Loop and it contains itself.
// Lamp targets ".", which has to resolve both when Lamp is checked alone and when Good uses it.
TEST(ValidateFiles, ReportsOneErrorPerBrokenFileAndChecksTemplatesOnTheirOwn) {
  ScratchDirectory content;
  content.Write("scenes/Good.json", R"({"objects": [{"template": "Lamp"}]})");
  content.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  content.Write("templates/Lamp.json", R"({"name": "Lamp", "components": [{"type": "SceneProbe", "fields": {"target": "."}}]})");
  content.Write("templates/Props/Loop.json", R"({"name": "Loop", "children": [{"template": "Props/Loop"}]})");
  const ValidationReport all = ValidateFiles(content.Root());
  EXPECT_EQ(all.checked, 4u);
  ASSERT_THAT(all.problems, SizeIs(2));
  EXPECT_THAT(all.problems[0], HasSubstr("scenes/Bad.json: /objects/0/components/0/type: unknown component type 'Nope'"));
  EXPECT_THAT(all.problems[1], HasSubstr("templates/Props/Loop.json: /children/0/template: template cycle: Props/Loop -> Props/Loop"));

  // With an explicit list only those files count, so the broken Bad and Loop no longer show.
  const ValidationReport chosen = ValidateFiles(content.Root(), {content / "scenes/Good.json", content / "templates/Lamp.json"});
  EXPECT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.checked, 2u);
  EXPECT_THAT(ValidateFiles(content.Root(), {content / "scenes/Missing.json"}).problems,
              ::testing::ElementsAre(HasSubstr("scenes/Missing.json: can't be read")));
  // A root with neither folder is itself a problem, so a mistyped path can't pass as content with
  // nothing wrong in it.
  EXPECT_THAT(ValidateFiles(content / "nowhere").problems, ::testing::ElementsAre(HasSubstr("nowhere: no scenes or templates folder")));
}

}  // namespace
}  // namespace tiptoe
