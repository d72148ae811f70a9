// The one list of the game's settings. Add new keys here and nowhere else; the loader checks the
// table when it loads, so a malformed entry shows up as a load error rather than a silent default.

#include "platform/settings/settings_schema.h"

namespace tiptoe {

const SettingsSchema& GameSettingsSchema() {
  static const SettingsSchema schema = {
      {.key = "data_dir",
       .type = SettingType::Text,
       .defaultValue = std::string(),
       .description = "Where saved data lives; empty means the platform's usual data directory."},
      {.key = "content_dir",
       .type = SettingType::Text,
       .defaultValue = std::string(),
       .description = "Where scenes, templates and data assets are read from; empty means the built-in content."},
      {.key = "first_scene",
       .type = SettingType::Text,
       .defaultValue = std::string("MainMenu"),
       .description = "The scene loaded at start-up."},
      {.key = "physics.raycasts_hit_triggers",
       .type = SettingType::Bool,
       .defaultValue = false,
       .description = "Whether raycasts report hits on trigger volumes. Off: the aim dot and the shot see "
                      "through door and item volumes."},
      {.key = "navigation.agent_radius",
       .type = SettingType::Number,
       .defaultValue = 0.3,
       .description = "Radius of the agent the navigation mesh is built for, in metres."},
      {.key = "navigation.agent_height",
       .type = SettingType::Number,
       .defaultValue = 1.8,
       .description = "Height of the agent the navigation mesh is built for, in metres."},
      {.key = "navigation.agent_climb",
       .type = SettingType::Number,
       .defaultValue = 0.4,
       .description = "Tallest step the navigation agent can climb, in metres."},
      {.key = "navigation.agent_max_slope",
       .type = SettingType::Number,
       .defaultValue = 45.0,
       .description = "Steepest slope the navigation agent can walk, in degrees."},
      {.key = "mouse_sensitivity",
       .type = SettingType::Number,
       .defaultValue = 1.0,
       .description = "Multiplier applied to mouse look."},
  };
  return schema;
}

}  // namespace tiptoe
