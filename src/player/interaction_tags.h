#pragma once
// The object tags, object names and physics layer that the player's interactions test, in one
// place so that scene content and its checks spell them exactly as the code does.

namespace tiptoe::interaction {

// Tags.
inline constexpr const char* kPlayerTag = "Player";              // the player object
inline constexpr const char* kEnemyTag = "Enemy";                // doors open for it; the injection knocks it out
inline constexpr const char* kItemsToGrabTag = "itemstoGrab";    // a stealable item
inline constexpr const char* kThrowTag = "Thorw";                // a throwable's first child, and the throw targets
inline constexpr const char* kPinLockTag = "pinLock";            // the keypad lock (level 1)
inline constexpr const char* kEnemyMovementTag = "EnemyMovement";  // the doctor's patrol waypoints

// Object names.
inline constexpr const char* kDiariesName = "Diaries";  // the diary (level 1)
inline constexpr const char* kDoor55Name = "door55";    // opening its doors in level 2 sends in the doctor

// The physics layer of the objects the aim dot acts on: looked up by name, and layer 11 carries it.
inline constexpr const char* kInteractableLayerName = "Interactable";
inline constexpr int kInteractableLayer = 11;

// The keypad.
inline constexpr const char* kDoorCode = "53249";
inline constexpr const char* kCodeError = "CodeError";

// Levels with their own rules.
inline constexpr int kKeypadLevel = 1;     // keypad and diary buttons; no throw button
inline constexpr int kDoctorDoorLevel = 2;  // "door55" brings in the doctor
inline bool IsInjectionGunLevel(int level) { return level == 5 || level == 6 || level == 10; }

}  // namespace tiptoe::interaction
