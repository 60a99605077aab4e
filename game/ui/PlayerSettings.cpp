/*
 * Checks, stores and reads back settings as text, one named value at a time. Set first runs Check,
 * then requires player data, then writes the single matching field through UpdateUserData, and
 * only after that informs sound, trace and language listeners. Get reads the same record, so after
 * a Set it gives the stored value in its own format, not the text that was passed in.
 */
#include "game/ui/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/data/GameDataManager.h"
#include "game/locale/LocaleExtensions.h"
#include "game/sound/SoundManager.h"

namespace deepvein::PlayerSettings {
namespace {
bool ParseVolume(const std::string& inValue, float& outVolume) {
    const char* end = inValue.data() + inValue.size();
    float v = 0;
    auto [at, ec] = dv::FromChars(inValue.data(), end, v);
    // The whole text has to be the number, so "0.5x" is refused. The isfinite test is what stops
    // nan, which would slip through both range comparisons. On refusal outVolume is left
    // untouched.
    if (ec != std::errc() || at != end || !std::isfinite(v) || v < 0 || v > 1) return false;
    outVolume = v;
    return true;
}
std::string VolumeText(float inVolume) {
    char text[16];
    // Rounds to two decimals and lets %g drop trailing zeros: 0.333 gives "0.33", 0.5 gives "0.5"
    // and 1 gives "1".
    std::snprintf(text, sizeof text, "%g", std::round(inVolume * 100) / 100);
    return text;
}
}  // namespace

const std::vector<std::string>& Languages() {
    static const std::vector<std::string> CODES{"ko", "en", "ja", "pt"};
    return CODES;
}

std::string Check(const std::string& inName, const std::string& inValue) {
    float v = 0;
    if (inName == MUSIC || inName == EFFECTS)
        return ParseVolume(inValue, v) ? "" : "'" + inValue + "' is no volume from 0 to 1";
    if (inName == VIBRATION)
        return inValue == "on" || inValue == "off" ? "" : "'" + inValue + "' is not on or off";
    if (inName == LANGUAGE) {
        const auto& codes = Languages();
        return std::find(codes.begin(), codes.end(), inValue) != codes.end()
                   ? ""
                   : "'" + inValue + "' is not one of ko, en, ja, pt";
    }
    return "'" + inName + "' is not music, effects, vibration or language";
}

bool Set(const std::string& inName, const std::string& inValue) {
    if (const std::string problem = Check(inName, inValue); !problem.empty()) {
        dv::Log::Error("[PlayerSettings] Error in Set: " + problem);
        return false;
    }
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->UserManager()) {
        dv::Log::Error("[PlayerSettings] Error in Set: no player data");
        return false;
    }
    float volume = 0;
    // The result can be ignored: for a volume Check has already accepted the text, and for the
    // other settings the number is not used.
    ParseVolume(inValue, volume);
    // Has to be worked out before the update, since Get reads the very record that the update
    // overwrites; afterwards the two would match.
    const bool newLanguage = inName == LANGUAGE && Get(LANGUAGE) != inValue;
    data->UpdateUserData([&](LocalUserData& ioUser) {
        if (inName == MUSIC) ioUser.BgmVolume = volume;
        if (inName == EFFECTS) ioUser.SfxVolume = volume;
        if (inName == VIBRATION) ioUser.IsVibration = inValue == "on";
        if (inName == LANGUAGE) ioUser.Locale = inValue;
    });
    // SetVolumes is handed no value, so it is called only once the record holds the new one.
    if ((inName == MUSIC || inName == EFFECTS))
        if (SoundManager* sound = SoundManager::Instance()) sound->SetVolumes();
    dv::Trace::Emit("settings", {{"name", inName}, {"value", Get(inName)}});
    if (newLanguage) LocaleExtensions::RaiseLanguageChanged();
    return true;
}

// Empty text stands both for an unknown name and for absent player data, so a caller cannot tell
// the two apart.
std::string Get(const std::string& inName) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->UserManager()) return {};
    const LocalUserData& user = data->GetUserData();
    if (inName == MUSIC) return VolumeText(user.BgmVolume);
    if (inName == EFFECTS) return VolumeText(user.SfxVolume);
    if (inName == VIBRATION) return user.IsVibration ? "on" : "off";
    if (inName == LANGUAGE) return user.Locale;
    return {};
}

}  // namespace deepvein::PlayerSettings
