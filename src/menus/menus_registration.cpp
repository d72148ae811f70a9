/*
 * Hands the menu components to the type registry in one call; a new menu component joins by having
 * its header included here and its class added to the list.
 */
#include "core/game_types.h"

#include "menus/button_state_look.h"
#include "menus/change_name_handler.h"
#include "menus/desktop_settings_panel.h"
#include "menus/leaderboard_panel.h"
#include "menus/level_selection_handler.h"
#include "menus/main_menu_handler.h"
#include "menus/menu_keyboard.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterMenuTypes() {
  RegisterTypes<ButtonStateLook, ChangeNameHandler, DesktopSettingsPanel, LeaderboardPanel,
                LevelSelectionHandler, MainMenuHandler, MenuKeyboard>();
}

}  // namespace tiptoe
