/*
 * Turns locale keys into text in the current language, fills numbered placeholders and picks the
 * Korean particle form that suits the word before it. The Locale overloads convert their values to
 * strings and meet in one, which looks up the row, fills {0}, {1} and so on, then fits the
 * particles. The language comes from an installed source, else the player's record, else the
 * device. Number conversion goes through a shared buffer, so lookups must stay on one thread. A
 * separate event tells watchers when the language changes.
 */
#include "game/locale/LocaleExtensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/CharConv.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/common/CommonExtensions.h"
#include "game/common/GameCommon.h"
#include "game/data/GameDataManager.h"
#include "game/locale/ELanguage.h"
#include "game/statics/GSStatics.h"

namespace deepvein {

namespace LocaleExtensions {

namespace {

constexpr std::size_t BUFFER_SLOTS = 5;

// The numeric forms share one buffer, as all lookups run on the main thread.
std::array<std::string, BUFFER_SLOTS> _strings;

// The running engine's installed source; a new engine starts without one.
std::shared_ptr<ILocaleSource>* SourceSlot() {
    // The local type is the key into the engine's store, so the slot belongs to this function
    // alone and lives as long as the engine does.
    struct Installed {
        std::shared_ptr<ILocaleSource> Source;
    };
    // Without an engine there is no slot, and callers must expect null.
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    return engine ? &engine->Store<Installed>().Source : nullptr;
}

ILocaleSource* Source() {
    auto* slot = SourceSlot();
    return slot ? slot->get() : nullptr;
}

void ReplaceAll(std::string& ioText, const std::string& inFrom, const std::string& inTo) {
    // An empty pattern is found at every position, so the loop below would not end. The search
    // resumes after the inserted text, which lets a replacement contain the pattern itself without
    // being expanded again.
    if (inFrom.empty()) return;
    for (std::size_t at = ioText.find(inFrom); at != std::string::npos;
         at = ioText.find(inFrom, at + inTo.size()))
        ioText.replace(at, inFrom.size(), inTo);
}

// The code point that ends just before byte inEnd, or 0 at the start of the text.
char32_t CodePointBefore(const std::string& inText, std::size_t inEnd) {
    if (inEnd == 0) return 0;
    std::size_t start = inEnd - 1;
    // A character is at most four bytes: a longer run of continuation bytes is damaged text.
    while (start > 0 && inEnd - start < 4 && (static_cast<unsigned char>(inText[start]) & 0xC0) == 0x80)
        --start;
    // The lead byte must announce exactly the length that was walked back, otherwise the result is
    // U+FFFD, the replacement character. A plain ASCII lead is returned as it is.
    const auto lead = static_cast<unsigned char>(inText[start]);
    const std::size_t length = inEnd - start;
    char32_t value = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0 && length == 2)
        value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0 && length == 3)
        value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0 && length == 4)
        value = lead & 0x07;
    else
        return 0xFFFD;
    // Each continuation byte adds six bits. For "가", bytes EA B0 80, the value goes from 0xA to
    // 0x2B0 to 0xAC00.
    for (std::size_t i = start + 1; i < inEnd; ++i)
        value = (value << 6) | (static_cast<unsigned char>(inText[i]) & 0x3F);
    return value;
}

// Bytes of the UTF-8 character that starts at inAt.
std::size_t CharacterLength(const std::string& inText, std::size_t inAt) {
    // inAt must lie inside the text. A stray continuation byte or an invalid lead counts as one
    // byte, so the caller still moves on.
    const auto lead = static_cast<unsigned char>(inText[inAt]);
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 1;
    // A character cut off by the end of the text is shortened to what is there.
    return std::min(length, inText.size() - inAt);
}

std::string Lower(std::string inText) {
    // Takes unsigned char because std::tolower is undefined for negative values, which UTF-8 bytes
    // can be where char is signed.
    std::transform(inText.begin(), inText.end(), inText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return inText;
}

// How a word sounds at its end, which is what picks a particle's form.
enum class EWordEnd { Vowel, Rieul, Consonant };

EWordEnd WordEnd(const std::string& inText, std::size_t inEnd) {
    const char32_t last = CodePointBefore(inText, inEnd);
    // The precomposed Hangul syllables come in blocks of 28, one for each final consonant, with
    // "no final" first. 가 is 0xAC00 and gives 0, a vowel; 각 gives 1, a consonant; 갈 is 0xAC08 and
    // gives 8, which is ㄹ.
    if (last >= 0xAC00 && last <= 0xD7A3) {
        const auto final = (last - 0xAC00) % 28;
        return final == 0 ? EWordEnd::Vowel : final == 8 ? EWordEnd::Rieul : EWordEnd::Consonant;
    }
    // Matches the same entry in NOBASE_CHAR, so a word closed by a rich text tag gets the vowel
    // form.
    if (last == U'>') return EWordEnd::Vowel;
    if (last >= U'0' && last <= U'9') {
        // 영 일 이 삼 사 오 육 칠 팔 구
        static constexpr EWordEnd DIGITS[] = {
            EWordEnd::Consonant, EWordEnd::Rieul,     EWordEnd::Vowel, EWordEnd::Consonant, EWordEnd::Vowel,
            EWordEnd::Vowel,     EWordEnd::Consonant, EWordEnd::Rieul, EWordEnd::Rieul,     EWordEnd::Vowel};
        // Digits go by their Korean reading, starting at 0: 3 is read 삼 and ends in a consonant, 2
        // is read 이 and ends in a vowel.
        return DIGITS[last - U'0'];
    }
    // The range check comes first because std::isalpha accepts only values of an unsigned char or
    // EOF.
    if (last < 0x80 && std::isalpha(static_cast<int>(last))) {
        const auto letter = static_cast<char>(std::tolower(static_cast<int>(last)));
        if (letter == 'l') return EWordEnd::Rieul;
        if (letter == 'm' || letter == 'n') return EWordEnd::Consonant;
        // Only "ng" counts as a closed ending: "king" gives a consonant, "dog" falls through to
        // the vowel below. The length check keeps the look back inside the text.
        if (letter == 'g' && inEnd >= 2 && std::tolower(static_cast<unsigned char>(inText[inEnd - 2])) == 'n')
            return EWordEnd::Consonant;
        return EWordEnd::Vowel;
    }
    // Covers the start of the text, punctuation and other scripts.
    return EWordEnd::Consonant;
}

// Being a plain function, this wins over the template below for Decimal, while int and float go to
// the template.
std::string DecimalText(const Decimal& inValue) {
    return inValue.str();
}

template <class T>
std::string DecimalText(T inValue) {
    char buffer[64];
    // A failed conversion gives an empty string, which Locale skips, so the placeholder stays
    // visible in the text.
    auto [end, error] = dv::ToChars(buffer, buffer + sizeof buffer, inValue);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Fills the shared buffer and runs the text form over the slots in use.
template <class T>
std::string LocaleNumbers(const std::string& inKey, const T& inValues) {
    // Extra values are dropped with a warning and do not fail the lookup.
    if (inValues.size() > BUFFER_SLOTS) {
        dv::Log::Warning("[LocaleExtensions] Locale(" + inKey + ") got " + std::to_string(inValues.size()) +
                         " values; only the first " + std::to_string(BUFFER_SLOTS) + " have a slot");
    }
    std::size_t count = 0;
    for (const auto& value : inValues) {
        if (count == BUFFER_SLOTS) break;
        _strings[count++] = DecimalText(value);
    }
    // Copies only the slots filled by this call, since the rest may still hold values from an
    // earlier, longer one.
    return Locale(inKey, std::vector<std::string>(_strings.begin(),
                                                  _strings.begin() + static_cast<std::ptrdiff_t>(count)));
}

}  // namespace

// The set of characters after which a particle takes its open form: 19 x 21 = 399 syllables plus
// ">", 400 entries in all. It is built once, on first use.
const std::unordered_set<char32_t>& NOBASE_CHAR() {
    static const std::unordered_set<char32_t> characters = [] {
        std::unordered_set<char32_t> set;
        // 19 initial consonants x 21 vowels, each without a final consonant.
        for (char32_t initial = 0; initial < 19; ++initial)
            for (char32_t vowel = 0; vowel < 21; ++vowel) set.insert(0xAC00 + (initial * 21 + vowel) * 28);
        set.insert(U'>');
        return set;
    }();
    return characters;
}

namespace {
// Created on first use, so a watch made during static initialisation still finds a constructed
// event.
dv::Event<>& LanguageChanged() {
    static dv::Event<> event;
    return event;
}
}  // namespace

void RaiseLanguageChanged() {
    LanguageChanged().Raise();
}

LanguageWatch::LanguageWatch(std::function<void()> inOnChange)
    : _token(LanguageChanged().Add(std::move(inOnChange))) {}

// Unsubscribing here ties the callback to the watch's lifetime, so whatever the callback captures
// must live at least as long as the watch.
LanguageWatch::~LanguageWatch() {
    LanguageChanged().Remove(_token);
}

void SetLocaleSource(std::shared_ptr<ILocaleSource> inSource) {
    // Clearing the source without an engine does nothing, as there is none to clear. Installing
    // one without an engine throws, because it would have nowhere to live.
    if (auto* slot = SourceSlot())
        *slot = std::move(inSource);
    else if (inSource)
        throw std::logic_error("[LocaleExtensions] a language source needs a running engine");
}

std::string CurrentLanguageCode() {
    std::string code;
    // An installed source hides the player record completely: if it gives an empty code, the
    // device language follows and the record is not asked.
    if (const ILocaleSource* source = Source()) {
        code = source->GetLocaleCode();
    } else if (const GameDataManager* data = GameDataManager::Existing(); data && data->UserManager()) {
        code = data->GetUserData().Locale;  // the player record, once the game data has been set up
    }
    return CommonExtensions::IsNullOrEmpty(code) ? ELanguage::GetDeviceLanguage() : code;
}

std::string Locale(const std::string& inKey) {
    // The empty vector is spelled out because a bare {} would not tell the overloads apart.
    return Locale(inKey, std::vector<std::string>());
}

std::string Locale(const std::string& inKey, const std::vector<std::string>& inReplaces) {
    if (CommonExtensions::IsNullOrEmpty(inKey)) return {};
    // Outside a running engine there are no static tables to ask.
    if (dv::Engine::CurrentOrNull() == nullptr || GSStatics::Instance() == nullptr) {
        dv::Log::Warning("로케일이 로드되지 않은 상태에서 호출됨!: " + inKey);
        // The key itself is returned, so callers get something to show instead of an empty string.
        return inKey;
    }
    std::string text = GetLocale(inKey);
    // Without values the text goes back as stored, including any particle tokens in it.
    // ReplaceText and ConvertPost handle texts whose words are filled in later.
    if (text.empty() || inReplaces.empty()) return text;
    for (std::size_t i = 0; i < inReplaces.size(); ++i) {
        // An empty value leaves its {i} in the text, and the later values keep their own numbers.
        if (CommonExtensions::IsNullOrEmpty(inReplaces[i])) continue;
        ReplaceAll(text, "{" + std::to_string(i) + "}", inReplaces[i]);
    }
    // A filled word decides the particle after it only now.
    return text.find('[') == std::string::npos ? text : FitParticles(text);
}

std::string Locale(const std::string& inKey, std::initializer_list<const char*> inReplaces) {
    std::vector<std::string> values;
    // Building a std::string from a null pointer is undefined, so null becomes "", which is then
    // skipped when filling.
    for (const char* value : inReplaces) values.emplace_back(value ? value : "");
    return Locale(inKey, values);
}

std::string Locale(const std::string& inKey, const std::vector<int>& inReplaces) {
    return LocaleNumbers(inKey, inReplaces);
}

std::string Locale(const std::string& inKey, std::initializer_list<int> inReplaces) {
    return LocaleNumbers(inKey, inReplaces);
}

std::string Locale(const std::string& inKey, const std::vector<float>& inReplaces) {
    return LocaleNumbers(inKey, inReplaces);
}

std::string Locale(const std::string& inKey, const std::vector<Decimal>& inReplaces) {
    return LocaleNumbers(inKey, inReplaces);
}

std::string GetLocale(const std::string& inKey) {
    GSStatics* statics = GSStatics::Instance();
    if (statics == nullptr) return inKey;
    auto it = statics->Locale.find(inKey);
    // A missing row gives back the key. ReplaceText relies on this, as it passes whole sentences
    // through the lookup and needs them unchanged.
    return it == statics->Locale.end() ? inKey : it->second->GetLocale();
}

std::string ConvertPost(const std::string& inText) {
    if (inText.empty()) return {};
    std::string text = inText;
    for (std::size_t i = 0; i < REPLACE_FROM.size(); ++i) {
        const std::string& token = REPLACE_FROM[i];
        std::size_t at = text.find(token);
        if (at == std::string::npos) continue;
        // Both forms are looked up once for each token, and only when the text contains it.
        const std::string open = Locale(REPLACE_TO_NOBASE[i]);
        const std::string closed = Locale(REPLACE_TO_BASE[i]);
        for (; at != std::string::npos; at = text.find(token, at)) {
            // Nothing before the token: take the form after a final consonant, the one that reads
            // correctly after a number or a Latin word, which is what usually gets put there.
            const char32_t before = CodePointBefore(text, at);
            // Unlike FitParticles, this knows only open syllables and ">", so digits and Latin
            // letters take the closed form. Position 0 yields 0 and is closed as well.
            const std::string& form = before != 0 && NOBASE_CHAR().contains(before) ? open : closed;
            text.replace(at, token.size(), form);
            // Past the particle: a form that holds the token itself is not read again.
            at += form.size();
        }
    }
    return text;
}

std::string FitParticles(const std::string& inText) {
    std::string text = inText;
    for (std::size_t i = 0; i < REPLACE_FROM.size(); ++i) {
        const std::string& token = REPLACE_FROM[i];
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
            // Looks at the text as it stands now, so a particle replaced earlier in the loop is
            // part of what precedes the next token.
            const EWordEnd end = WordEnd(text, at);
            // "으로" only after a consonant other than ㄹ; every other particle pairs ㄹ with the consonants.
            const bool open = end == EWordEnd::Vowel || (i == 0 && end == EWordEnd::Rieul);
            const std::string form = GetLocale(open ? REPLACE_TO_NOBASE[i] : REPLACE_TO_BASE[i]);
            text.replace(at, token.size(), form);
            at += form.size();
        }
    }
    return text;
}

std::string ReplaceText(std::string inSource, const std::string& inChangeType, const std::string& inName,
                        bool inIsRichText) {
    // Given without braces and compared in lower case, so "name" matches both {Name} and {NAME}.
    const std::string wanted = Lower(inChangeType);
    std::size_t first = 0;
    std::size_t second = 0;
    for (;;) {
        // The first pass can turn a key into its text. A sentence that is no key comes back
        // unchanged.
        inSource = Locale(inSource);
        const std::size_t open = inSource.find('{', first);
        const std::size_t close = inSource.find('}', second);
        if (open == std::string::npos || close == std::string::npos) return inSource;
        // Both searches move past the braces just found, so a placeholder of another type is
        // stepped over and not met again.
        first = open + 1;
        second = close + 1;
        // A "}" before the "{" encloses nothing.
        if (close < first || Lower(inSource.substr(first, close - first)) != wanted) continue;

        std::size_t particleStart = close + 1;
        // One tag directly after the placeholder, such as a closing colour tag, is skipped so that
        // the particle behind it is still found.
        if (inIsRichText && particleStart < inSource.size() && inSource[particleStart] == '<') {
            const std::size_t tagEnd = inSource.find('>', particleStart);
            if (tagEnd != std::string::npos) particleStart = tagEnd + 1;
        }
        if (particleStart < inSource.size()) {
            // The particle runs up to the next end character. With none left in the text, just one
            // character is taken, measured in UTF-8 bytes so it is not split.
            std::size_t particleEnd = inSource.find_first_of(kJOSA_END_CHARACTERS, particleStart);
            if (particleEnd == std::string::npos)
                particleEnd = particleStart + CharacterLength(inSource, particleStart);
            if (particleEnd <= inSource.size()) {
                const std::string particle = inSource.substr(particleStart, particleEnd - particleStart);
                // The particle is replaced before the placeholder: it lies further back, so open
                // and close still point at the right bytes afterwards.
                inSource.replace(particleStart, particle.size(), GameCommon::Josa(inName, particle));
            }
        }
        // The length includes both braces: for {name} at 0, close is 5 and six bytes are replaced.
        inSource.replace(open, close + 1 - open, inName);
        if (first >= inSource.size() || second >= inSource.size()) return inSource;
    }
}

}  // namespace LocaleExtensions

std::string LocaleStatic::GetLocale() {
    const std::string code = LocaleExtensions::CurrentLanguageCode();
    if (code == ELanguage::ko)
        targetLocale = ko_KR;
    else if (code == ELanguage::en)
        targetLocale = en_US;
    else if (code == ELanguage::ja)
        targetLocale = ja_JP;
    else if (code == ELanguage::pt)
        targetLocale = pt;
    // An empty text in the chosen language falls back to English. If that is empty too, the empty
    // string goes back and Locale returns it without filling anything.
    if (CommonExtensions::IsNullOrEmpty(targetLocale)) targetLocale = en_US;
    return targetLocale;
}

}  // namespace deepvein
