// The menu screens drawn in a real window at a desktop and at a phone-sized resolution, with each
// panel open: no two controls overlap, every control sits wholly on screen, and no text runs out
// of its box. Each screen is also saved as a PNG in the scratch directory, for looking at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "desktop/render/font_cache.h"
#include "desktop/render/text_layout.h"
#include "desktop/window/desktop_app.h"
#include "desktop/window/desktop_session.h"
#include "desktop/window/screenshot.h"
#include "menus/main_menu_handler.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object.h"
#include "platform/storage/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

struct Size {
  int width, height;
};
// gtest shows each case readably rather than as its bytes.
void PrintTo(const Size& s, std::ostream* out) { *out << s.width << "x" << s.height; }

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMax() <= outer.yMax() + slack;
}

// The object itself or one below it.
bool Within(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject() == &root) return true;
  return false;
}

class MenuLayout : public ::testing::TestWithParam<Size> {
 protected:
  LogCapture log;
  ScratchDirectory scratch;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<DesktopSession> session;
  FontCache fonts;

  void SetUp() override {
    if (Status display = DesktopDisplayAvailable(); !display) GTEST_SKIP() << display.error();
    engine = std::make_unique<Engine>();
    InstallGameContent(*engine, TIPTOE_CONTENT_DIR);
    DesktopOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.vsync = false;
    auto opened = DesktopSession::Open(*engine, options);
    ASSERT_TRUE(opened) << opened.error();
    session = std::move(*opened);
    Status font = fonts.Open(options.fontFile);
    ASSERT_TRUE(font) << font.error();
  }
  void TearDown() override { session.reset(); }

  // Game time passes without drawing (software GL is slow); Check draws the frame it looks at.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
  }
  void Enter(const char* scene) {
    engine->scenes().LoadScene(scene);
    Frames(70);  // the switch, and every opening tween done
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
    ASSERT_EQ(engine->scenes().ActiveSceneName(), scene);
  }

  // Saves the screen and checks its layout; `what` names it in failures and the file.
  void Check(const std::string& what) {
    SCOPED_TRACE(what);
    session->CaptureNextFrame();
    ASSERT_TRUE(session->Frame(1.0 / 60.0));
    auto shot = session->TakeCapture();
    ASSERT_TRUE(shot.has_value());
    // TIPTOE_MENU_SHOTS keeps the pictures in a directory of one's choice.
    const char* keep = std::getenv("TIPTOE_MENU_SHOTS");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : scratch.Root();
    const std::filesystem::path file =
        dir / (what + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png");
    Status saved = WritePng(*shot, file);
    EXPECT_TRUE(saved) << saved.error();

    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The controls a player can see in front: on screen, and not under an open panel.
    std::vector<std::pair<std::string, Rect>> controls;
    for (Selectable* s : Object::FindObjectsOfType<Selectable>()) {
      const auto placement = ComputeUiPlacement(*s->gameObject());
      if (!placement || !placement->shown || placement->screenRect.IsEmpty()) continue;
      const Rect& r = placement->screenRect;
      if (!screen.Contains(r.center())) continue;  // a closed drawer's buttons wait off screen
      const Graphic* hit = RaycastUi(r.center());
      if (!hit || !Within(*hit->gameObject(), *s->gameObject())) continue;
      EXPECT_TRUE(Inside(r, screen)) << s->gameObject()->Path() << " runs off the screen";
      // Nothing in front (a banner, another panel) may cover part of it.
      for (const Vector2 corner : {Vector2{r.x + 3, r.y + 3}, Vector2{r.xMax() - 3, r.y + 3}, Vector2{r.x + 3, r.yMax() - 3},
                                   Vector2{r.xMax() - 3, r.yMax() - 3}}) {
        const Graphic* top = RaycastUi(corner);
        EXPECT_TRUE(top && Within(*top->gameObject(), *s->gameObject())) << s->gameObject()->Path() << " is partly covered by "
                                                                          << (top ? top->gameObject()->Path() : "nothing");
      }
      for (const auto& [other, rect] : controls) EXPECT_FALSE(Overlap(r, rect)) << s->gameObject()->Path() << " overlaps " << other;
      controls.emplace_back(s->gameObject()->Path(), r);
    }
    EXPECT_FALSE(controls.empty()) << "a screen with nothing to press";
    for (Graphic* g : GraphicsInDrawOrder()) {
      const auto* text = dynamic_cast<Text*>(g);
      if (!text || text->text.empty()) continue;
      const auto placement = ComputeUiPlacement(*text->gameObject());
      if (!placement || !placement->shown) continue;
      const Rect& box = placement->screenRect;
      if (!screen.Contains(box.center())) continue;  // in a closed drawer
      const TextLayout layout = LayoutText(fonts, text->text, box, static_cast<float>(text->fontSize) * placement->scale.y, text->alignment, text->color);
      for (const GlyphQuad& q : layout.quads) {
        if (!Inside(q.rect, box, 2) || !Inside(q.rect, screen)) {
          ADD_FAILURE() << text->gameObject()->Path() << ": '" << text->text << "' runs out of its box";
          break;
        }
      }
    }
  }
};

TEST_P(MenuLayout, TheMainMenuAndEachOfItsPanelsReadWell) {
  ASSERT_NO_FATAL_FAILURE(Enter(SceneNames::MainMenu));
  Check("menu-name-panel");  // a first start asks for a name
  MainMenuHandler& menu = *MainMenuHandler::Instance;
  menu.nameBackButton();
  Frames(40);
  Check("menu");
  menu.OnLeftButtonPanelOpen();
  menu.OnRightButtonPanelOpen();
  Frames(70);
  Check("menu-drawers-open");
  struct Panel {
    const char* name;
    void (MainMenuHandler::*open)();
    void (MainMenuHandler::*close)();
  };
  const Panel panels[] = {{"settings", &MainMenuHandler::SettingsButtonClick, &MainMenuHandler::OnSettingBackButtonClick},
                          {"info", &MainMenuHandler::InfoButtonClick, &MainMenuHandler::InfoPanelBackButton},
                          {"leaderboard", &MainMenuHandler::LeaderBoardButtonClick, &MainMenuHandler::LeaderBoardBackButton},
                          {"exit", &MainMenuHandler::ExitButtonClick, &MainMenuHandler::NoBtn}};
  for (const Panel& p : panels) {
    (menu.*p.open)();
    Frames(40);
    Check(std::string("menu-") + p.name);
    (menu.*p.close)();
    Frames(40);
  }
}

TEST_P(MenuLayout, TheLevelSelectionWithSomeLevelsLockedReadsWell) {
  Prefs::SetString(StorageKeys::PlayerName, "Sam");
  Enter(SceneNames::MainMenu);
  GameManager::Instance->GData->LevelCompleted = 3;
  Enter(SceneNames::LevelSelection);
  Check("levels");
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, MenuLayout, ::testing::Values(Size{1280, 720}, Size{480, 854}),
                         [](const auto& instance) { return std::to_string(instance.param.width) + "x" + std::to_string(instance.param.height); });

}  // namespace
}  // namespace tiptoe
