#pragma once
// Language codes of the game, the set it supports, the device's language and the
// display names of the languages.
#include <cstdint>
#include <string>
#include <vector>

namespace deepvein {

/// The device's system language, as the platform reports it.
enum class ESystemLanguage : std::uint8_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

/// The English name of a system language ("French", "ChineseSimplified").
std::string SystemLanguageName(ESystemLanguage inLanguage);

namespace ELanguage {

inline constexpr const char* ko = "ko";
inline constexpr const char* ja = "ja";
inline constexpr const char* en = "en";
inline constexpr const char* zh_simp = "zh_simp";
inline constexpr const char* zh_trad = "zh_trad";
/// Indonesian is written with three letters.
inline constexpr const char* id = "ids";
inline constexpr const char* th = "th";
inline constexpr const char* pt = "pt";

/// The codes a player can pick: ja, en, zh_trad, ids, th, pt.
const std::vector<std::string>& SUPPORTED_LOCALES();
/// Exact match against SUPPORTED_LOCALES.
bool IsSupported(const std::string& inCode);
bool IsSupported(ESystemLanguage inSystemLanguage);
/// The code of a system language; unsupported languages give their English name.
std::string ToString(ESystemLanguage inSystemLanguage);
/// The device's language when it is supported, else "en".
std::string GetDeviceLanguage();
/// "en".
std::string GetDefault();
/// Whether notices and help pages exist in the language.
bool IsSupportedInNoticeAndHelp(const std::string& inCode);
/// The display name of a language (the locale text of its LANGUAGE_ key); "" for codes without one.
std::string GetName(const std::string& inCode);

/// The platform tells the game the device's language at start; Unknown until then.
void SetSystemLanguage(ESystemLanguage inLanguage);
ESystemLanguage GetSystemLanguage();

}  // namespace ELanguage
}  // namespace deepvein
