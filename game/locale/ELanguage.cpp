/*
 * Maps the platform's system language to the game's own language codes and decides which of them a
 * player gets by default. The platform's value is stored once for the process; the device language
 * is worked out from it on each call, as a code when supported and as English otherwise. Names for
 * the menu come from the locale tables, so they depend on the language in use at the time of the
 * call.
 */
#include "game/locale/ELanguage.h"

#include <algorithm>
#include <array>

#include "game/locale/LocaleExtensions.h"

namespace deepvein {

namespace {

// Indexed by the enum's value, so the order must match ESystemLanguage exactly: French is 14 in
// both. The size follows Unknown, which has to stay the last enumerator. Too many names fail to
// compile, but a missing one compiles and leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<std::size_t>(ESystemLanguage::Unknown) + 1>
    SYSTEM_LANGUAGE_NAMES = {"Afrikaans",
                             "Arabic",
                             "Basque",
                             "Belarusian",
                             "Bulgarian",
                             "Catalan",
                             "Chinese",
                             "Czech",
                             "Danish",
                             "Dutch",
                             "English",
                             "Estonian",
                             "Faroese",
                             "Finnish",
                             "French",
                             "German",
                             "Greek",
                             "Hebrew",
                             "Hungarian",
                             "Icelandic",
                             "Indonesian",
                             "Italian",
                             "Japanese",
                             "Korean",
                             "Latvian",
                             "Lithuanian",
                             "Norwegian",
                             "Polish",
                             "Portuguese",
                             "Romanian",
                             "Russian",
                             "SerboCroatian",
                             "Slovak",
                             "Slovenian",
                             "Spanish",
                             "Swedish",
                             "Thai",
                             "Turkish",
                             "Ukrainian",
                             "Vietnamese",
                             "ChineseSimplified",
                             "ChineseTraditional",
                             "Hindi",
                             "Unknown"};

// Returns a reference to the one stored value, so the setter writes through it and the getters
// read the same variable. It starts as Unknown.
ESystemLanguage& SystemLanguage() {
    static ESystemLanguage language = ESystemLanguage::Unknown;
    return language;
}

}  // namespace

std::string SystemLanguageName(ESystemLanguage inLanguage) {
    // A number cast from outside the enum can exceed the table, so the index is checked before
    // use.
    const auto index = static_cast<std::size_t>(inLanguage);
    return index < SYSTEM_LANGUAGE_NAMES.size() ? SYSTEM_LANGUAGE_NAMES[index] : "Unknown";
}

namespace ELanguage {

const std::vector<std::string>& SUPPORTED_LOCALES() {
    // Built on the first call and shared afterwards, which makes the returned reference valid for
    // callers to keep.
    static const std::vector<std::string> locales = {ja, en, zh_trad, id, th, pt};
    return locales;
}

bool IsSupported(const std::string& inCode) {
    const auto& locales = SUPPORTED_LOCALES();
    return std::find(locales.begin(), locales.end(), inCode) != locales.end();
}

bool IsSupported(ESystemLanguage inSystemLanguage) {
    // Works for languages without a code too: their English name, such as "French", is not in the
    // list and so gives false.
    return IsSupported(ToString(inSystemLanguage));
}

std::string ToString(ESystemLanguage inSystemLanguage) {
    switch (inSystemLanguage) {
        // Plain Chinese counts as traditional. ChineseSimplified has no case and falls to the
        // default, which gives "ChineseSimplified" and not zh_simp.
        case ESystemLanguage::Chinese:
        case ESystemLanguage::ChineseTraditional:
            return zh_trad;
        case ESystemLanguage::English:
            return en;
        case ESystemLanguage::Indonesian:
            return id;
        case ESystemLanguage::Japanese:
            return ja;
        case ESystemLanguage::Korean:
            return ko;
        case ESystemLanguage::Portuguese:
            return pt;
        case ESystemLanguage::Thai:
            return th;
        default:
            return SystemLanguageName(inSystemLanguage);
    }
}

std::string GetDeviceLanguage() {
    // Unknown becomes the text "Unknown", which is not supported, so a call before the platform
    // has reported still gives "en". Korean maps to "ko", which is not in the list either, and
    // also ends up as "en".
    std::string code = ToString(SystemLanguage());
    return IsSupported(code) ? code : GetDefault();
}

std::string GetDefault() {
    return en;
}

bool IsSupportedInNoticeAndHelp(const std::string& inCode) {
    // A set of its own, separate from SUPPORTED_LOCALES: it accepts ko, which a player cannot
    // pick, and leaves out ja's neighbours in that list such as th.
    return inCode == ko || inCode == en || inCode == ja || inCode == pt;
}

std::string GetName(const std::string& inCode) {
    static const std::array<std::pair<const char*, const char*>, 7> NAME_KEYS = {{
        {en, "LANGUAGE_EN"},
        {th, "LANGUAGE_TH"},
        {ko, "LANGUAGE_KO"},
        {ja, "LANGUAGE_JA"},
        {id, "LANGUAGE_ID"},
        {zh_trad, "LANGUAGE_ZH_TRAD"},
        {zh_simp, "LANGUAGE_ZH_SIMP"},
    }};
    // inCode is a std::string, so this compares the characters and not the pointers.
    for (const auto& [code, key] : NAME_KEYS)
        if (inCode == code) return LocaleExtensions::Locale(key);
    return {};
}

void SetSystemLanguage(ESystemLanguage inLanguage) {
    // Only stores the value. No language change is raised here, so text already on screen stays
    // until something else refreshes it.
    SystemLanguage() = inLanguage;
}

ESystemLanguage GetSystemLanguage() {
    return SystemLanguage();
}

}  // namespace ELanguage
}  // namespace deepvein
