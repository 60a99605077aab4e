#pragma once
// The game's two text labels and the font helper behind them. Every label of
// the game is an RBText (plain) or an RBRichText (colour and bold runs, and a
// style variant). Fonts were meant to follow the language through FontHelper;
// this game draws every language with the one font the renderer has, so the
// helper hands out no font or material and labels keep what their templates give.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/SingletonMono.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "game/locale/ELocaleCode.h"
#include "game/locale/LocaleExtensions.h"

namespace deepvein {

/// What code needs of any label: its text.
class IText {
public:
    virtual ~IText() = default;
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string inText) = 0;
};

/// A font or material a pack would provide; none exist at run time.
struct FontAsset {
    std::string Name;
    float Size = 0;
};

/// Maps languages to font folders and packs; provides no assets in this game.
class FontHelper final : public dv::SingletonMono<FontHelper> {
public:
    /// The stem of the font files in every folder.
    static constexpr const char* FONT_FILE_NAME = "NotoSans-Bold SDF";

    /// The language fonts are drawn for: always English.
    static ELocaleCode CurrentCode() { return ELocaleCode::en; }
    /// The font folder of a language; one without an entry gets the Japanese folder.
    static std::string GetFontUrl(ELocaleCode inCode);
    /// The pack name of a language, or empty without an entry.
    static std::string GetFontBundleName(ELocaleCode inCode);

    std::shared_ptr<FontAsset> GetRichFont(ELocaleCode /*inCode*/) const { return nullptr; }
    std::shared_ptr<FontAsset> GetFont(ELocaleCode /*inCode*/) const { return nullptr; }
    std::shared_ptr<FontAsset> GetCurrentRichFont() const { return nullptr; }
    std::shared_ptr<FontAsset> LoadMaterial(const std::string& /*inUrl*/) const { return nullptr; }
    bool IsExistAssetBundle(ELocaleCode /*inCode*/) const { return false; }
    /// Nothing to load.
    static dv::Routine Co_Initialize();
    /// A font installed on the system by name; the engine lists none, so none (an empty name, none).
    std::shared_ptr<FontAsset> GetSystemFont(const std::string& inName, float inSize) const;
    /// Forgets the fonts and destroys the helper's object.
    void Dispose();
    bool IsInitialize() const { return _isInitialize; }

protected:
    void Awake() override;

private:
    std::map<ELocaleCode, std::shared_ptr<FontAsset>> _loadedFontList;
    std::map<ELocaleCode, std::shared_ptr<FontAsset>> _loadedOriginFontList;
    bool _isInitialize = false;
};

/// A plain text label; it keeps its template's font (the helper has none for any language).
class RBText final : public dv::Text, public IText {
public:
    const std::string& Text() const override { return Content; }
    void SetText(std::string inText) override { Content = std::move(inText); }
};

/// A rich-text label with a style variant.
class RBRichText final : public dv::RichText, public IText {
public:
    /// Style variants; NONE draws with the font's own material.
    enum class TextType : std::uint8_t { NONE = 0, TYPE01, TYPE02, TYPE03, TYPE04, TYPE05 };
    /// Whether the label follows the language's font (template).
    bool _isChangeLocale = false;
    /// The variant's name, kept with the template and in step with Type.
    std::string _textTypeString = "NONE";

    const std::string& Text() const override { return Content; }
    void SetText(std::string inText) override { Content = std::move(inText); }
    TextType Type() const { return _textType; }
    /// Stores the variant and its name, then applies the material.
    void SetType(TextType inType);
    bool IsChangeLocale() const { return _isChangeLocale; }
    /// The variant's name ("TYPE03"); the parse of one, absent for anything else.
    static std::string TypeName(TextType inType);
    static std::optional<TextType> ParseType(const std::string& inName);
    /// The material path a variant would use: "{en folder}{font stem}/{font stem}-{variant}".
    std::string MaterialName() const;
    /// The font asset the label draws with; none means the renderer's own.
    const std::shared_ptr<FontAsset>& Font() const { return _font; }
    void SetFont(std::shared_ptr<FontAsset> inFont) { _font = std::move(inFont); }
    /// Set by a template before creation: the stored variant number.
    void SetStoredType(TextType inType) { _textType = inType; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ApplyMaterial();
    TextType _textType = TextType::NONE;
    std::shared_ptr<FontAsset> _font;
    std::shared_ptr<FontAsset> _material;
};

/// Keeps a label built once in the player's language: it is written again whenever the
/// player picks another language.
class LocalizedText final : public dv::Component {
public:
    /// Gives inLabel the text inMake makes now and again after each change of language;
    /// returns the label.
    static dv::Text* Follow(dv::Text* inLabel, std::function<std::string()> inMake);

protected:
    void OnDestroy() override { _watch.reset(); }

private:
    void Write();
    std::function<std::string()> _make;
    std::optional<LocaleExtensions::LanguageWatch> _watch;
};

}  // namespace deepvein
