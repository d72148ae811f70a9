/*
 * Hands the UI's component types to the type registry in one call; a new UI component joins this
 * list to be registered along with the others.
 */
#include "core/game_types.h"

#include "platform/objects/type_registry.h"
#include "ui/button_key.h"
#include "ui/level_complete_handler.h"
#include "ui/level_failed_handler.h"
#include "ui/objective_handler.h"
#include "ui/pause_pannel_handler.h"
#include "ui/ui_manager.h"
#include "ui/watch_video_handler.h"

namespace tiptoe {

void RegisterGameUiTypes() {
  RegisterTypes<ButtonKey, KeyHint, TouchOnly, LevelCompleteHandler, levelFailedHandler, ObjectiveHandler,
                PausePannelHandler, UIManager, WatchVideoHandler>();
}

}  // namespace tiptoe
