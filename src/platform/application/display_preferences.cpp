/*
 * Moves the desktop settings between the struct and Prefs. Read starts from the caller's defaults
 * and replaces only what is stored and valid; Write stores the values and saves them.
 */
#include "platform/application/display_preferences.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "platform/storage/prefs.h"

namespace tiptoe {
namespace {

bool ReadFlag(std::string_view key, bool fallback) {
  if (!Prefs::HasKey(key)) return fallback;
  const int value = Prefs::GetInt(key, fallback ? 1 : 0);
  // A stored integer other than 0 or 1 counts as unreadable.
  return value == 0 || value == 1 ? value == 1 : fallback;
}

}  // namespace

DisplayPreferences DisplayPreferences::Read(const DisplayPreferences& defaults) {
  DisplayPreferences p = defaults;
  if (Prefs::HasKey(kMouseSensitivity)) {
    const std::string text = Prefs::GetString(kMouseSensitivity);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse, so "1.25x" is rejected. value == value is false only for NaN,
    // which clamp wouldn't remove.
    if (error == std::errc() && end == text.data() + text.size() && value == value) p.mouseSensitivity = value;
  }
  // Applies to the caller's default too.
  p.mouseSensitivity = std::clamp(p.mouseSensitivity, kMinSensitivity, kMaxSensitivity);
  p.invertLook = ReadFlag(kInvertLook, defaults.invertLook);
  p.fullscreen = ReadFlag(kFullscreen, defaults.fullscreen);
  p.vsync = ReadFlag(kVsync, defaults.vsync);
  return p;
}

void DisplayPreferences::Write() const {
  char text[32];
  // Two decimals are kept: 1.256 reads back as 1.26.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(mouseSensitivity));
  Prefs::SetString(kMouseSensitivity, text);
  Prefs::SetInt(kInvertLook, invertLook ? 1 : 0);
  Prefs::SetInt(kFullscreen, fullscreen ? 1 : 0);
  Prefs::SetInt(kVsync, vsync ? 1 : 0);
  Prefs::Save();
}

}  // namespace tiptoe
