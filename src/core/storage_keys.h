#pragma once
// Every key the game keeps in the persistent store, with the form of its value.

namespace tiptoe::StorageKeys {

inline constexpr const char* PlayerName = "playerName";          // text: the player's chosen name
inline constexpr const char* Diamond = "diamond";                // integer: the diamond counter
inline constexpr const char* GameData = "GameData";              // text: the progress record as JSON
inline constexpr const char* SoundSettings = "sounds_settings_key";  // text "True" / "False"
// Integer, 1 once the player has chosen a name: both ways of confirming a name in the menus (the
// name panel's confirm button and the change-name handler) store 1 here; the backend reads it.
inline constexpr const char* SetPlayerName = "SetPlayerName";

}  // namespace tiptoe::StorageKeys
