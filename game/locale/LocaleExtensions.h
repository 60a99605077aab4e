#pragma once
// Locale keys to texts of the current language, numbered placeholders, and the
// Korean particles that change form after a syllable with or without a final consonant.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/common/CommonExtensions.h"

namespace deepvein {

/// Where the player's chosen language code comes from; without one installed, the player
/// record of the game data is read.
class ILocaleSource {
public:
    virtual ~ILocaleSource() = default;
    /// The saved language code; empty when the player never chose one.
    virtual std::string GetLocaleCode() const = 0;
};

namespace LocaleExtensions {

/// The particle tokens texts may carry.
inline const std::array<std::string, 5> REPLACE_FROM = {"[ro_euro]", "[i_ga]", "[eun_neun]", "[eul_reul]",
                                                        "[wa_gwa]"};
/// Keys of the particle forms after a syllable without a final consonant, position for position.
inline const std::array<std::string, 5> REPLACE_TO_NOBASE = {"KR_RO", "KR_GA", "KR_NEUN", "KR_REUL", "KR_WA"};
/// Keys of the particle forms after a final consonant, position for position.
inline const std::array<std::string, 5> REPLACE_TO_BASE = {"KR_EURO", "KR_I", "KR_EUN", "KR_EUL", "KR_GWA"};
/// Characters that end a particle in ReplaceText.
inline constexpr const char* kJOSA_END_CHARACTERS = " \n?!,.~'\"-";

/// The 399 Hangul syllables without a final consonant, and ">" (a closing rich-text tag).
const std::unordered_set<char32_t>& NOBASE_CHAR();

/// Tells everything that follows the language that the player picked another one.
void RaiseLanguageChanged();

/// While alive, calls back each time the player picks another language: labels and
/// panels built once re-write their texts instead of waiting for the scene to be rebuilt.
class LanguageWatch {
public:
    explicit LanguageWatch(std::function<void()> inOnChange);
    ~LanguageWatch();
    LanguageWatch(const LanguageWatch&) = delete;
    LanguageWatch& operator=(const LanguageWatch&) = delete;

private:
    std::uint64_t _token;
};

/// Installs (or with null removes) the source of the player's language for the running engine;
/// installing one without an engine throws std::logic_error.
void SetLocaleSource(std::shared_ptr<ILocaleSource> inSource);
/// The language the texts are shown in: the saved code, or the device's language when none is saved.
std::string CurrentLanguageCode();

/// The text of a key in the current language; "" for an empty key ("null"/"none" count as
/// empty); the key itself when no row has it.
std::string Locale(const std::string& inKey);
/// The text with "{0}", "{1}"... filled in rising order; empty values leave their placeholder.
std::string Locale(const std::string& inKey, const std::vector<std::string>& inReplaces);
std::string Locale(const std::string& inKey, std::initializer_list<const char*> inReplaces);
/// Numeric forms: each value's default decimal text, through the shared five-slot buffer.
/// Values past the fifth have no slot: they are dropped with a warning and their placeholders stay.
std::string Locale(const std::string& inKey, const std::vector<int>& inReplaces);
std::string Locale(const std::string& inKey, std::initializer_list<int> inReplaces);
std::string Locale(const std::string& inKey, const std::vector<float>& inReplaces);
/// Decimal values by their plain decimal text.
std::string Locale(const std::string& inKey, const std::vector<Decimal>& inReplaces);

/// The bare lookup: the row's text when the table has the key, else the key.
std::string GetLocale(const std::string& inKey);
/// Resolves the particle tokens: each occurrence takes its form from the character before it.
std::string ConvertPost(const std::string& inText);
/// Resolves the particle tokens for the word each one follows, as a Korean reader says it:
/// Hangul by its final consonant (ㄹ apart for "[ro_euro]"); a digit by its Korean name (1, 7, 8
/// end in ㄹ; 0, 3, 6 in another consonant; 2, 4, 5, 9 in a vowel); a Latin word by its last
/// letter (l as ㄹ, m, n and "ng" as a consonant, any other as a vowel, so "GOLD" takes "가");
/// ">" as a vowel; anything else, or nothing, as a consonant. The filled Locale forms apply it.
std::string FitParticles(const std::string& inText);
/// Replaces the placeholder "{changeType}" by inName and fits the Korean particle after it.
std::string ReplaceText(std::string inSource, const std::string& inChangeType, const std::string& inName,
                        bool inIsRichText);

}  // namespace LocaleExtensions
}  // namespace deepvein
