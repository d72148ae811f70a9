#pragma once
// The main menu's leaderboard: the rows the backend manager collected (rank, name, score, the
// player's own row marked), a page at a time with Up and Down, or a line saying why there are
// none. It also enables the menu's leaderboard button: through the menu's
// OnLeaderboardReadyToShow once rows are ready, or quietly when the backend cannot be reached
// (no backend, or no rows after kPatienceSeconds), so the panel can say so. Sits on an object that stays active; the panel itself comes and goes.

#include <string>

#include "menus/menu_services.h"
#include "platform/objects/component.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class Button;
class GameObject;
class Text;

class LeaderboardPanel : public Component {
 public:
  static constexpr const char* kTypeName = "LeaderboardPanel";
  static void Describe(TypeBuilder<LeaderboardPanel>& type);

  static constexpr int kMaxRows = 100;
  static constexpr float kPatienceSeconds = 5;  // real time a login and a fetch may take

  Ref<GameObject> Panel;
  Ref<Text> RankColumn, NameColumn, ScoreColumn;  // one line per row
  Ref<Text> StatusText;                           // shown when there are no rows to show
  Ref<Button> LeaderboardButton;
  int VisibleRows = 8;
  int firstRow = 0;

  void ScrollUp();
  void ScrollDown();

  void Update() override;

 private:
  void Show(const MenuServices::Leaderboard& board);
  int RowCount() const;

  MenuServices::Leaderboard board_;
  bool announced_ = false;
  bool enabledQuietly_ = false;
  float waited_ = 0;
};

}  // namespace tiptoe
