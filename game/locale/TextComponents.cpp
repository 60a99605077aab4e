/*
 * Maps languages to font folders and keeps label text and style in step with what the player and
 * the templates choose. A rich label settles its variant when it wakes, and a change of font or
 * variant goes through ApplyMaterial, which asks FontHelper for the material named by
 * MaterialName. LocalizedText pairs a label with a function that makes its text, and runs that
 * function at once and again on each language change.
 */
#include "game/locale/TextComponents.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace deepvein {
namespace {
struct FontRow {
    ELocaleCode Code;
    const char* Url;
    const char* Bundle;
};
constexpr FontRow FONTS[] = {
    {ELocaleCode::en, "Fonts/En/", "fonts_en"},      {ELocaleCode::ko, "Fonts/Ko/", "fonts_ko"},
    {ELocaleCode::ja, "Fonts/Ja/", "fonts_ja"},      {ELocaleCode::zh_trad, "Fonts/Tc/", "fonts_tc"},
    {ELocaleCode::zh_simp, "Fonts/Sc/", "fonts_sc"}, {ELocaleCode::th, "Fonts/Th/", "fonts_th"},
};
}  // namespace

std::string FontHelper::GetFontUrl(ELocaleCode inCode) {
    for (const FontRow& row : FONTS)
        if (row.Code == inCode) return row.Url;
    // The recursion ends after one step because Japanese has a row in FONTS; without that row,
    // this call would never return.
    return GetFontUrl(ELocaleCode::ja);
}

std::string FontHelper::GetFontBundleName(ELocaleCode inCode) {
    for (const FontRow& row : FONTS)
        if (row.Code == inCode) return row.Bundle;
    return {};
}

void FontHelper::Awake() {
    SingletonMono::Awake();
    _isInitialize = true;
}

dv::Routine FontHelper::Co_Initialize() {
    co_return;
}

std::shared_ptr<FontAsset> FontHelper::GetSystemFont(const std::string& inName, float /*inSize*/) const {
    if (inName.empty()) return nullptr;
    // The engine offers no list of installed fonts, so there is no name to visit or match.
    return nullptr;
}

void FontHelper::Dispose() {
    // The flag is set in Awake and cleared below, so a call before waking, or a second call, does
    // nothing.
    if (!_isInitialize) return;
    _loadedFontList.clear();
    _loadedOriginFontList.clear();
    _isInitialize = false;
    dv::SceneObject::Destroy(Owner());
}

std::string RBRichText::TypeName(TextType inType) {
    switch (inType) {
        case TextType::NONE:
            return "NONE";
        case TextType::TYPE01:
            return "TYPE01";
        case TextType::TYPE02:
            return "TYPE02";
        case TextType::TYPE03:
            return "TYPE03";
        case TextType::TYPE04:
            return "TYPE04";
        case TextType::TYPE05:
            return "TYPE05";
    }
    return "NONE";
}

std::optional<RBRichText::TextType> RBRichText::ParseType(const std::string& inName) {
    // The bound is the number of the last variant. A new variant needs a higher bound here and its
    // own case in TypeName, which otherwise names it "NONE".
    for (int i = 0; i <= 5; ++i) {
        const auto t = static_cast<TextType>(i);
        if (TypeName(t) == inName) return t;
    }
    return std::nullopt;
}

void RBRichText::Awake() {
    // The base's creation may touch the sizes; the template's values win.
    const float size = FontSize, minimum = MinFontSize;
    dv::RichText::Awake();
    FontSize = size;
    MinFontSize = minimum;
    // A readable name wins over the stored number: "TYPE03" over a stored TYPE01 gives TYPE03. An
    // unreadable one such as "abc" is rewritten from the number instead.
    if (auto parsed = ParseType(_textTypeString))
        _textType = *parsed;
    else
        _textTypeString = TypeName(_textType);
}

void RBRichText::OnEnable() {
    if (!_isChangeLocale) return;
    const std::string folder = FontHelper::GetFontUrl(FontHelper::CurrentCode());
    if (!_font || _font->Name != folder) {
        FontHelper* fonts = FontHelper::Instance();
        _font = fonts ? fonts->GetRichFont(FontHelper::CurrentCode()) : nullptr;
        ApplyMaterial();
    }
}

void RBRichText::SetType(TextType inType) {
    _textType = inType;
    _textTypeString = TypeName(inType);
    ApplyMaterial();
}

std::string RBRichText::MaterialName() const {
    if (!_font) return {};
    // Cuts the name at its first space, or keeps it whole if there is none. "NotoSans-Bold SDF"
    // with TYPE03 gives "Fonts/En/NotoSans-Bold/NotoSans-Bold-TYPE03".
    const std::string stem = _font->Name.substr(0, _font->Name.find(' '));
    return FontHelper::GetFontUrl(ELocaleCode::en) + stem + "/" + stem + "-" + TypeName(_textType);
}

void RBRichText::ApplyMaterial() {
    if (!_font) return;
    if (_textType == TextType::NONE) {
        _material = _font;
        return;
    }
    FontHelper* fonts = FontHelper::Instance();
    _material = fonts ? fonts->LoadMaterial(MaterialName()) : nullptr;
}

dv::Text* LocalizedText::Follow(dv::Text* inLabel, std::function<std::string()> inMake) {
    if (!inLabel) return nullptr;
    auto* follower = inLabel->Owner()->AddComponent<LocalizedText>();
    follower->_make = std::move(inMake);
    // The callback holds a bare pointer to the follower, so OnDestroy must end the watch. _make is
    // stored first because Write needs it.
    follower->_watch.emplace([follower] { follower->Write(); });
    follower->Write();
    return inLabel;
}

void LocalizedText::Write() {
    if (dv::Text* label = Owner()->GetComponent<dv::Text>(); label && _make) label->Content = _make();
}

}  // namespace deepvein
