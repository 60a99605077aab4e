/*
 * Maps the device's language tag to a system language and, for a player without a saved record, to
 * the language of the texts. ApplyAtStart runs the chain: FromTag reads the tag, the result is set
 * as system language, and TextLanguageCode narrows it to the four languages that have a code here.
 * It needs the user record to be loaded for the last step and otherwise stops after setting the
 * system language.
 */
#include "game/shell/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"

namespace deepvein {

ESystemLanguage DeviceLanguage::FromTag(std::string_view inTag) {
    std::string tag(inTag);
    // Brings tags to one form, so "zh_Hant_TW" becomes "zh-hant-tw". The unsigned char matters:
    // std::tolower is undefined for negative values.
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return c == '_' ? '-' : static_cast<char>(std::tolower(c)); });
    // Without a dash find gives npos and substr keeps the whole tag.
    const std::string primary = tag.substr(0, tag.find('-'));
    if (primary == "zh") {
        // Script or region decides; a bare "zh" counts as simplified.
        const bool traditional = tag.find("hant") != std::string::npos ||
                                 tag.find("-tw") != std::string::npos ||
                                 tag.find("-hk") != std::string::npos || tag.find("-mo") != std::string::npos;
        return traditional ? ESystemLanguage::ChineseTraditional : ESystemLanguage::ChineseSimplified;
    }
    static const std::pair<const char*, ESystemLanguage> LANGUAGES[] = {
        {"ko", ESystemLanguage::Korean},     {"en", ESystemLanguage::English},
        {"ja", ESystemLanguage::Japanese},   {"pt", ESystemLanguage::Portuguese},
        {"id", ESystemLanguage::Indonesian}, {"th", ESystemLanguage::Thai},
        {"fr", ESystemLanguage::French},     {"de", ESystemLanguage::German},
        {"es", ESystemLanguage::Spanish},    {"it", ESystemLanguage::Italian},
        {"ru", ESystemLanguage::Russian},    {"vi", ESystemLanguage::Vietnamese},
    };
    // The whole primary part must match, so "kok" is not taken for "ko".
    for (const auto& [code, language] : LANGUAGES)
        if (primary == code) return language;
    return ESystemLanguage::Unknown;
}

std::string DeviceLanguage::TextLanguageCode(ESystemLanguage inLanguage) {
    switch (inLanguage) {
        case ESystemLanguage::Korean:
            return ELanguage::ko;
        case ESystemLanguage::English:
            return ELanguage::en;
        case ESystemLanguage::Japanese:
            return ELanguage::ja;
        case ESystemLanguage::Portuguese:
            return ELanguage::pt;
        default:
            // Empty means no text language, and ApplyAtStart then leaves the record's language
            // alone.
            return {};
    }
}

void DeviceLanguage::ApplyAtStart() {
    const ESystemLanguage language = FromTag(dv::Application::PreferredLanguage());
    ELanguage::SetSystemLanguage(language);
    // A new player's record starts in English; one that was never saved takes the device's language.
    GameDataManager* facade = GameDataManager::Instance();
    // An OfflineTime above 0 marks a record saved before, whose language must not be overwritten.
    if (!facade || !facade->UserManager() || facade->GetUserData().OfflineTime > 0) return;
    // For example "pt-BR" gives Portuguese and its code is stored, while "fr-FR" gives no code and
    // changes nothing.
    if (const std::string code = TextLanguageCode(language);
        !code.empty() && code != facade->GetUserData().Locale)
        facade->UpdateUserData([&code](LocalUserData& ioUser) { ioUser.Locale = code; });
}

}  // namespace deepvein
