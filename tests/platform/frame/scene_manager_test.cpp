/*
 * Drives an engine by hand, one Step per frame, to pin down when scenes change and who hears a
 * broadcast. Scenes are registered under a name with a builder or a stepwise job, and loading one
 * only asks for the change; a later Step carries it out. Recorder components write their hook
 * calls into one shared Journal, so the tests can compare the order of events as well as the end
 * state. The last two tests need no scenes and send messages straight to a small hierarchy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "support/recorder.h"

namespace tiptoe {
namespace {

using testing::AddRecorder;
using testing::Journal;
using ::testing::ElementsAre;

// Builds a scene over several steps, one object a step, like a file loaded in parts.
class SlowJob : public SceneLoadJob {
 public:
  // The journal is held by reference, so it must outlive the job; steps is the divisor of the
  // progress and must be above zero.
  SlowJob(int steps, Journal& journal) : steps_(steps), journal_(journal) {}
  // The count goes up before the fraction is taken, so with 4 steps the calls report 0.25, 0.5,
  // 0.75 and 1.
  Step Advance() override {
    AddRecorder(*GameObject::Create("Part" + std::to_string(done_)), journal_, "part" + std::to_string(done_));
    ++done_;
    return {static_cast<float>(done_) / static_cast<float>(steps_), {}};
  }

 private:
  // Counts the parts built so far and also names the next one, Part0 to Part3 in a four-step job.
  int steps_, done_ = 0;
  Journal& journal_;
};

class SceneFlow : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;

  void SetUp() override {
    // The builders run when their scene is loaded, not here, so nothing is created or journalled
    // yet. Each load of "Slow" gets a new job that counts from zero.
    engine.scenes().Register("Menu", [this] { AddRecorder(*GameObject::Create("MenuThing"), journal, "menu"); });
    engine.scenes().Register("Play", [this] { AddRecorder(*GameObject::Create("PlayThing"), journal, "play"); });
    engine.scenes().RegisterJob("Slow", [this] { return std::make_unique<SlowJob>(4, journal); });
  }
};

TEST_F(SceneFlow, APlainLoadSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
  engine.scenes().LoadScene("Menu");
  engine.Step(0.016);
  GameObject* keeper = GameObject::Create("Keeper");
  testing::Recorder* kept = AddRecorder(*keeper, journal, "keeper");
  kept->pings = 7;
  Object::DontDestroyOnLoad(keeper);
  // This frame gets the keeper's own first hooks out of the way, so that after the clear the
  // journal holds only what the switch causes.
  engine.Step(0.016);
  journal.clear();

  engine.scenes().LoadScene("Play");
  EXPECT_EQ(engine.scenes().ActiveSceneName(), "Menu");  // the rest of the frame runs in the old scene
  EXPECT_NE(GameObject::Find("MenuThing"), nullptr);
  engine.Step(0.016);
  EXPECT_EQ(engine.scenes().ActiveSceneName(), "Play");
  EXPECT_EQ(GameObject::Find("MenuThing"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(kept->pings, 7);
  // The old scene gets its full last Update before it is torn down, and only then does the new one
  // wake. "play.Start" is absent because it belongs to the next frame, and the keeper has no
  // OnDisable because it never left.
  EXPECT_THAT(journal, ElementsAre("menu.Update", "keeper.Update", "menu.OnDisable", "menu.OnDestroy", "play.Awake",
                                   "play.OnEnable"));
}

TEST_F(SceneFlow, OnlyRootsSurviveAndTheirWholeHierarchyGoesAlong) {
  LogCapture log;
  engine.scenes().LoadScene("Menu");
  engine.Step(0.016);
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&root->transform());
  // Refused with a warning, because the child has a parent. It still survives below, but only
  // because its root is kept.
  Object::DontDestroyOnLoad(child);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "only works for root objects"), 1);
  Object::DontDestroyOnLoad(root);
  engine.scenes().LoadScene("Play");
  engine.Step(0.016);
  EXPECT_EQ(GameObject::Find("Root/Child"), child);
}

// Each Step of the engine advances the job once, and the old scene stays active until the job is
// complete.
TEST_F(SceneFlow, ABackgroundLoadReportsProgressAndReplacesTheSceneWhenBuilt) {
  engine.scenes().LoadScene("Menu");
  engine.Step(0.016);
  auto op = engine.scenes().LoadSceneAsync("Slow");
  std::vector<float> progress;
  while (!op->isDone) {
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Menu");
    engine.Step(0.016);
    progress.push_back(op->progress);
  }
  // Building fills the first 0.9 of the scale: one part of four gives 0.25 * 0.9 = 0.225. The
  // fifth frame makes the switch and jumps to 1.
  EXPECT_THAT(progress, ElementsAre(::testing::FloatEq(0.225f), ::testing::FloatEq(0.45f),
                                    ::testing::FloatEq(0.675f), ::testing::FloatEq(0.9f), ::testing::FloatEq(1.0f)));
  EXPECT_EQ(engine.scenes().ActiveSceneName(), "Slow");
  // Nothing of the new scene woke while it was being built; all of it woke at the switch.
  auto firstPart = std::find(journal.begin(), journal.end(), "part0.Awake");
  // Four parts with an Awake and an OnEnable each make 8 entries. A part that woke early or ran
  // Start already would change the count.
  EXPECT_EQ(std::distance(firstPart, journal.end()), 8);
}

TEST_F(SceneFlow, AnUnknownSceneNameLogsAnErrorAndKeepsTheCurrentScene) {
  LogCapture log;
  engine.scenes().LoadScene("Menu");
  engine.Step(0.016);
  engine.scenes().LoadScene("Nowhere");
  engine.Step(0.016);
  // The failure is known at once, without a step, and the caller still gets an operation to look
  // at. Both ways of loading log the error, hence the count of 2.
  auto op = engine.scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(engine.scenes().ActiveSceneName(), "Menu");
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"), 2);
}

TEST(Broadcast, ReachesEveryComponentWithTheOperationOnTheObjectAndItsActiveChildren) {
  Journal journal;
  Engine engine;
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  GameObject* hidden = GameObject::Create("Hidden");
  child->transform().SetParent(&root->transform());
  hidden->transform().SetParent(&root->transform());
  auto* a = AddRecorder(*root, journal, "a");
  auto* b = AddRecorder(*child, journal, "b");
  auto* c = AddRecorder(*hidden, journal, "c");
  b->SetEnabled(false);  // disabled components still receive messages
  hidden->SetActive(false);
  root->AddComponent<Component>();  // has no such operation: skipped quietly
  // The result counts the receivers: root and child, but not the inactive object.
  EXPECT_EQ(root->BroadcastMessage("Ping"), 2);
  EXPECT_EQ(root->BroadcastMessage("Count", 3), 2);
  EXPECT_EQ(a->pings + b->pings + c->pings, 2);
  // Two receivers add 3 each, so the sum is 6 and the hidden one got nothing.
  EXPECT_EQ(a->counted + b->counted + c->counted, 6);
}

// A text isn't converted to a number: the operation isn't run, nobody counts as a receiver, and
// the error names both kinds.
TEST(Broadcast, AWrongArgumentKindIsRefusedWithAnError) {
  Journal journal;
  Engine engine;
  LogCapture log;
  GameObject* o = GameObject::Create("O");
  auto* r = AddRecorder(*o, journal, "r");
  EXPECT_EQ(o->SendMessage("Count", std::string("three")), 0);
  EXPECT_EQ(r->counted, 0);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "Recorder.Count takes an int, not a text"), 1);
}

}  // namespace
}  // namespace tiptoe
