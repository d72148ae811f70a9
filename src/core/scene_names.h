#pragma once
// The four scenes, by the names the game loads them by.

namespace tiptoe::SceneNames {

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* GamePlay = "GamePlay";

}  // namespace tiptoe::SceneNames
