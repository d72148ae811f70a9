/*
 * Polls the collected scores in each Update, decides when the menu's leaderboard button may be
 * used, and writes one page of rows into three text columns. Update refreshes board_ first, and
 * the timeout, the row count and the drawing then all work from it. Scrolling only moves firstRow;
 * the next Update with the panel open turns that into text.
 */
#include "menus/leaderboard_panel.h"

#include <algorithm>

#include "menus/main_menu_handler.h"
#include "platform/frame/time.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tiptoe {

void LeaderboardPanel::Describe(TypeBuilder<LeaderboardPanel>& type) {
  using L = LeaderboardPanel;
  type.Field("Panel", &L::Panel)
      .Field("RankColumn", &L::RankColumn)
      .Field("NameColumn", &L::NameColumn)
      .Field("ScoreColumn", &L::ScoreColumn)
      .Field("StatusText", &L::StatusText)
      .Field("LeaderboardButton", &L::LeaderboardButton)
      .Field("VisibleRows", &L::VisibleRows)
      .Operation("ScrollUp", &L::ScrollUp)
      .Operation("ScrollDown", &L::ScrollDown);
}

namespace {

void Set(const Ref<Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

}  // namespace

int LeaderboardPanel::RowCount() const { return std::min(static_cast<int>(board_.rows.size()), kMaxRows); }

void LeaderboardPanel::ScrollUp() { firstRow = std::max(0, firstRow - VisibleRows); }

// Moves on only if the next page has a row: with 20 rows and 8 visible, firstRow goes 0, 8, 16 and
// stays there, since 16 + 8 is not below 20.
void LeaderboardPanel::ScrollDown() {
  if (firstRow + VisibleRows < RowCount()) firstRow += VisibleRows;
}

void LeaderboardPanel::Update() {
  board_ = MenuServices::CurrentLeaderboard();
  // A login or a fetch that takes too long (or failed) counts as no backend.
  if (board_.state == MenuServices::LeaderboardState::Ready) waited_ = 0;
  else waited_ += Time::unscaledDeltaTime();
  // Only board_ is overridden, so a later frame that reads Ready resets the wait and shows the
  // rows after all.
  if (waited_ > kPatienceSeconds) board_.state = MenuServices::LeaderboardState::Offline;
  // Without a backend the button still opens the panel, which then says why it is empty.
  if (!enabledQuietly_ && board_.state == MenuServices::LeaderboardState::Offline) {
    enabledQuietly_ = true;
    if (LeaderboardButton) LeaderboardButton->SetEnabled(true);
  }
  // announced_ stays false until the menu exists, so rows that arrive earlier are announced in a
  // later frame.
  if (!announced_ && board_.state == MenuServices::LeaderboardState::Ready && MainMenuHandler::Instance) {
    announced_ = true;
    MainMenuHandler::Instance->OnLeaderboardReadyToShow();
  }
  if (Panel && Panel->activeInHierarchy()) Show(board_);
}

void LeaderboardPanel::Show(const MenuServices::Leaderboard& board) {
  const int count = RowCount();
  // The board may have shrunk since the last scroll, so the start is pulled back onto an existing
  // row, or to 0 when there are none.
  firstRow = std::clamp(firstRow, 0, std::max(0, count - 1));
  std::string ranks, names, scores;
  for (int i = firstRow; i < std::min(count, firstRow + VisibleRows); ++i) {
    const MenuServices::LeaderboardRow& row = board.rows[static_cast<size_t>(i)];
    // The newline goes between rows only, which keeps the three columns at the same line count.
    const char* end = i + 1 < std::min(count, firstRow + VisibleRows) ? "\n" : "";
    ranks += (row.own ? "\u25B6 " : "") + std::to_string(row.position + 1) + end;
    names += (row.name.empty() ? std::string("(no name yet)") : row.name) + (row.own ? " (you)" : "") + end;
    scores += std::to_string(row.score) + end;
  }
  Set(RankColumn, ranks);
  Set(NameColumn, names);
  Set(ScoreColumn, scores);
  std::string status;
  if (count == 0) {
    switch (board.state) {
      case MenuServices::LeaderboardState::Offline: status = "Scores can't be reached right now"; break;
      case MenuServices::LeaderboardState::Connecting:
      case MenuServices::LeaderboardState::Waiting: status = "Loading scores..."; break;
      case MenuServices::LeaderboardState::Ready: status = "No scores yet"; break;
    }
  }
  // With rows on show the status is empty, which also clears an earlier message.
  Set(StatusText, status);
}

}  // namespace tiptoe
