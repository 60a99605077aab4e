#pragma once
// The player's settings: music and effects volume, vibration and language.
// A change applies at once (volumes to the sound buses, the language to every
// text read from then on), goes into the player record the next save writes,
// and is traced as "settings" with its name and value.
#include <string>
#include <vector>

namespace deepvein::PlayerSettings {

/// The setting names a script or the settings screen changes.
inline constexpr const char* MUSIC = "music";
inline constexpr const char* EFFECTS = "effects";
inline constexpr const char* VIBRATION = "vibration";
inline constexpr const char* LANGUAGE = "language";
/// The languages the game's texts are written in, in the order the settings screen shows them.
const std::vector<std::string>& Languages();

/// What is wrong with a change ("" when it can be made): a known name, a volume from 0 to 1,
/// on or off, one of the four language codes.
std::string Check(const std::string& inName, const std::string& inValue);
/// Makes a change that Check accepts; false (logged, nothing changed) for any other or without player data.
bool Set(const std::string& inName, const std::string& inValue);
/// The current value as Set takes it ("0.5", "on", "ko").
std::string Get(const std::string& inName);

}  // namespace deepvein::PlayerSettings
