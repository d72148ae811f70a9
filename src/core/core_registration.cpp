/*
 * Registers the core folder's components so that scene files can name them.
 */
#include "core/game_types.h"

#include "core/game_manager.h"
#include "core/loading_script_handler.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterCoreTypes() {
  RegisterTypes<GameManager, LoadingScriptHandler>();
}

}  // namespace tiptoe
