// The game's labels and the font helper: the font tables, the style variants,
// and labels that read and write through IText.
#include "game/locale/TextComponents.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

class TextComponentsTest : public dv::test::EngineTest {};

TEST_F(TextComponentsTest, FontFoldersFollowTheLanguageAndFallBackToJapanese) {
    struct Case {
        ELocaleCode Code;
        const char* Url;
        const char* Bundle;
    };
    for (const Case c :
         {Case{ELocaleCode::en, "Fonts/En/", "fonts_en"}, Case{ELocaleCode::ko, "Fonts/Ko/", "fonts_ko"},
          Case{ELocaleCode::zh_trad, "Fonts/Tc/", "fonts_tc"}, Case{ELocaleCode::th, "Fonts/Th/", "fonts_th"},
          Case{ELocaleCode::fr, "Fonts/Ja/", ""}, Case{ELocaleCode::pt, "Fonts/Ja/", ""}}) {
        // Both lookups are static, so the table is read without creating a helper. fr and pt have
        // no folder of their own here and share the Japanese one.
        EXPECT_EQ(FontHelper::GetFontUrl(c.Code), c.Url);
        EXPECT_EQ(FontHelper::GetFontBundleName(c.Code), c.Bundle);
    }
    // No language is chosen in this test, so en is the starting code. The material path expected
    // in AStyleVariantKeepsItsNameInStep begins with Fonts/En/ to match.
    EXPECT_EQ(FontHelper::CurrentCode(), ELocaleCode::en);
}

TEST_F(TextComponentsTest, TheHelperProvidesNoFontsAndGoesWhenDisposed) {
    FontHelper* fonts = FontHelper::Instance();
    ASSERT_NE(fonts, nullptr);
    EXPECT_TRUE(fonts->IsInitialize());
    // Being initialized does not mean having fonts: each getter returns null here, even for a
    // named system font, so callers must accept null.
    EXPECT_EQ(fonts->GetFont(ELocaleCode::ko), nullptr);
    EXPECT_EQ(fonts->GetRichFont(ELocaleCode::en), nullptr);
    EXPECT_EQ(fonts->LoadMaterial("Fonts/En/NotoSans-Bold/NotoSans-Bold-TYPE01"), nullptr);
    EXPECT_FALSE(fonts->IsExistAssetBundle(ELocaleCode::en));
    EXPECT_EQ(fonts->GetSystemFont("", 20), nullptr);
    EXPECT_EQ(fonts->GetSystemFont("DejaVu Sans", 20), nullptr);
    // The handle is taken before Dispose because it can tell that the helper is gone, which the
    // raw pointer cannot. The raw pointer is last used before the frame runs.
    dv::Handle<FontHelper> handle(fonts);
    fonts->Dispose();
    EXPECT_FALSE(fonts->IsInitialize());
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(TextComponentsTest, AStyleVariantKeepsItsNameInStep) {
    auto* label = dv::SceneObject::Create("Label")->AddComponent<RBRichText>();
    label->SetType(RBRichText::TextType::TYPE03);
    EXPECT_EQ(label->_textTypeString, "TYPE03");
    EXPECT_EQ(label->Type(), RBRichText::TextType::TYPE03);
    label->SetFont(std::make_shared<FontAsset>(FontAsset{"NotoSans-Bold SDF", 40}));
    // The path is the language folder, the font name without " SDF" twice, then the variant:
    // Fonts/En/ + NotoSans-Bold/ + NotoSans-Bold + -TYPE03.
    EXPECT_EQ(label->MaterialName(), "Fonts/En/NotoSans-Bold/NotoSans-Bold-TYPE03");
}

TEST_F(TextComponentsTest, ATemplateNameRestoresTheVariantOrIsRewrittenFromIt) {
    struct Case {
        const char* Stored;
        RBRichText::TextType Number, Expected;
        const char* Name;
    };
    // A stored name that matches a variant wins over the number, so TYPE05 replaces NONE. TYPE9
    // matches none, so the number TYPE02 stands and the name is rewritten to agree with it.
    for (const Case c : {Case{"TYPE05", RBRichText::TextType::NONE, RBRichText::TextType::TYPE05, "TYPE05"},
                         Case{"TYPE9", RBRichText::TextType::TYPE02, RBRichText::TextType::TYPE02, "TYPE02"},
                         Case{"", RBRichText::TextType::TYPE01, RBRichText::TextType::TYPE01, "TYPE01"}}) {
        SCOPED_TRACE(c.Stored);
        // Built inactive, as a template is, so the fields are in place before the label is created.
        auto* o = dv::SceneObject::Create("Label");
        o->SetActive(false);
        auto* label = o->AddComponent<RBRichText>();
        label->_textTypeString = c.Stored;
        label->SetStoredType(c.Number);
        // An unusual size shows that activation, which settles the variant, leaves the other
        // stored fields alone.
        label->FontSize = 33;
        o->SetActive(true);
        EXPECT_EQ(label->Type(), c.Expected);
        EXPECT_EQ(label->_textTypeString, c.Name);
        EXPECT_FLOAT_EQ(label->FontSize, 33);
    }
}

TEST_F(TextComponentsTest, BothLabelsReadAndWriteThroughTheirText) {
    auto* o = dv::SceneObject::Create("Labels");
    // Held as IText so that the write goes through the interface, while the check below reads the
    // dv::Text component on the same object.
    IText* plain = o->AddComponent<RBText>();
    auto* rich = dv::SceneObject::Create("Rich")->AddComponent<RBRichText>();
    IText* richText = rich;
    plain->SetText("Gold");
    richText->SetText("<b>Gold</b>");
    EXPECT_EQ(o->GetComponent<dv::Text>()->Content, "Gold");
    EXPECT_EQ(richText->Text(), "<b>Gold</b>");
    // Text() gives back the markup as written, while Styled() splits it into plain characters and
    // spans. Removing the tags must not lose the bold, which moves to the first span.
    EXPECT_EQ(rich->Styled().Plain, "Gold");
    EXPECT_TRUE(rich->Styled().Spans[0].Bold);
}

}  // namespace
}  // namespace deepvein
