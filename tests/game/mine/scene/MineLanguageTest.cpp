// Every text of a running mine in the player's language: walked label by label through
// the scene, on a new mine and on one with foremen in each state of their cycle.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/mine/foreman/ForemanUI.h"
#include "game/ui/PlayerSettings.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

struct Label {
    std::string Path;
    const dv::Text* Text;
};

std::string PathOf(const dv::SceneObject* inObject) {
    std::string path;
    for (const dv::SceneObject* o = inObject; o; o = o->Parent()) path = "/" + o->Name() + path;
    return path;
}

// The words of a text: placeholders, numbers with their suffixes ("1.5K", "2aa", "3:58"),
// spaces and punctuation taken out, so "LEVEL 3" and "LEVEL {0}" both give "LEVEL".
// Symbols such as the upgrade arrows (U+2000 to U+2FFF, led by 0xE2) are no words either.
std::string Words(const std::string& inText) {
    static const std::regex NOISE(R"(\{\d+\}|\d[\d.,:/%]*[A-Za-z]{0,2}|[\s.,:;!?()/%+\-'"~])");
    const std::string kept = std::regex_replace(inText, NOISE, "");
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (static_cast<unsigned char>(kept[i]) == 0xE2) {
            i += 2;
            continue;
        }
        out += kept[i];
    }
    return out;
}

bool HasLatin(const std::string& inText) {
    for (char c : inText)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

class MineLanguageTest : public test::MineSceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    void Language(const std::string& inCode) {
        Facade()->UpdateUserData([&inCode](LocalUserData& ioUser) { ioUser.Locale = inCode; });
    }

    void OpenNewMine() {
        Statics(Row{}, Row{}, Row{});
        OpenMine();
        Frames(2);
    }

    // Five shafts, all with foremen: shaft 1 at its last level, shaft 2 boosting, shaft 3 cooling
    // down, the rest ready; the elevator and the warehouse with foremen too.
    void OpenMineWithForemen() {
        Statics(Row{}, Row{}, Row{});
        SaveShafts(5);
        OpenMine();
        Facade()->CollectGold(BigNumber(100000));
        ShaftAt(1)->OnUpgrade();
        ShaftAt(1)->OnUpgrade();
        for (int step = 1; step <= 5; ++step) ShaftAt(step)->EquipForeman();
        TheElevator()->EquipForeman();
        TheWarehouse()->EquipForeman();
        ShaftAt(3)->ActivateForeman();
        RunUntil([] { return false; }, 61);
        ShaftAt(2)->ActivateForeman();
        Frames(2);
        ASSERT_TRUE(ShaftAt(1)->IsMaxLevel());
        ASSERT_TRUE(ShaftAt(2)->ForemanData()->IsActive());
        ASSERT_TRUE(ShaftAt(3)->ForemanData()->IsOnCooldown());
    }

    // Every text the player can see now: labels on active objects with something written.
    std::vector<Label> Shown() {
        std::vector<Label> out;
        for (const dv::Text* text : TheEngine->FindObjectsOfType<dv::Text>())
            if (text->Enabled() && !text->Content.empty()) out.push_back({PathOf(text->Owner()), text});
        return out;
    }

    // The English texts of the shipped rows, by their words; rows the same in every language
    // (language names, particles) are no English text.
    static std::set<std::string> EnglishWords() {
        std::set<std::string> out;
        for (const Json& row : test::ShippedLocaleTable()["data"]) {
            const std::string english = row.at("en_US").get<std::string>();
            if (english == row.at("ko_KR").get<std::string>()) continue;
            if (const std::string words = Words(english); !words.empty()) out.insert(words);
        }
        return out;
    }

    void ExpectNoEnglish(const std::string& inLanguage) {
        const std::set<std::string> english = EnglishWords();
        int worded = 0;
        for (const Label& label : Shown()) {
            const std::string words = Words(label.Text->Content);
            if (words.empty()) continue;
            ++worded;
            EXPECT_FALSE(english.contains(words))
                << label.Path << " reads the English \"" << label.Text->Content << "\" in " << inLanguage;
            if (inLanguage != "pt") {
                EXPECT_FALSE(HasLatin(words))
                    << label.Path << " reads \"" << label.Text->Content << "\" in " << inLanguage;
            }
        }
        EXPECT_GE(worded, 5) << "the walk found the mine's labels";
    }

    // A translation must fit where the English one did: at its smallest size, within its box.
    void ExpectTextsFit() {
        for (const Label& label : Shown()) {
            const dv::Text* text = label.Text;
            if (text->Wrap || Words(text->Content).empty()) continue;
            const auto* rect = text->Owner()->GetComponent<dv::RectTransform>();
            ASSERT_NE(rect, nullptr) << label.Path;
            dv::Text probe;
            probe.Content = text->Content;
            probe.FontSize = text->BestFit ? text->MinFontSize : text->FontSize;
            EXPECT_LE(probe.PreferredSize().X, rect->LocalRect().W + 1)
                << label.Path << " \"" << text->Content << "\" is wider than its box";
        }
    }
};

TEST_P(MineLanguageTest, ANewMineReadsInThePlayersLanguage) {
    Language(GetParam());
    OpenNewMine();
    ExpectNoEnglish(GetParam());
    ExpectTextsFit();
}

TEST_P(MineLanguageTest, AMineWithForemenInEveryStateReadsInThePlayersLanguage) {
    Language(GetParam());
    OpenMineWithForemen();
    ExpectNoEnglish(GetParam());
    ExpectTextsFit();
}

// The language picked in the settings re-labels the open mine at once, not on its next build;
// the English texts come back when English is picked again.
TEST_P(MineLanguageTest, APickedLanguageRelabelsTheOpenMineAtOnce) {
    Language("en");
    OpenMineWithForemen();
    ASSERT_TRUE(PlayerSettings::Set(PlayerSettings::LANGUAGE, GetParam()));
    ExpectNoEnglish(GetParam());
    ExpectTextsFit();
    ASSERT_TRUE(PlayerSettings::Set(PlayerSettings::LANGUAGE, "en"));
    std::set<std::string> seen;
    for (const Label& label : Shown()) seen.insert(label.Text->Content);
    for (const char* text : {"LEVEL 3", "MAX", "NEW SHAFT", "BOOST", "Ready", "Junior", "Mining Speed"})
        EXPECT_TRUE(seen.contains(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(Languages, MineLanguageTest, ::testing::Values("ko", "ja", "pt"));

class MineEnglishTest : public MineLanguageTest {};

// The English rows are the texts players of the English game know, word for word.
TEST_F(MineEnglishTest, TheEnglishMineShowsItsTextsAsTheyAlwaysRead) {
    OpenMineWithForemen();
    std::multiset<std::string> seen;
    for (const Label& label : Shown()) seen.insert(label.Text->Content);
    for (const char* text : {"LEVEL 1", "LEVEL 3", "MAX", "NEW SHAFT", "BOOST", "Ready", "Junior",
                             "Mining Speed", "Active: 1:00", "Cooldown: 4:59"})
        EXPECT_TRUE(seen.contains(text)) << text;
    ExpectTextsFit();
}

TEST_F(MineEnglishTest, ANewMineOffersToHireAForeman) {
    OpenNewMine();
    std::set<std::string> seen;
    for (const Label& label : Shown()) seen.insert(label.Text->Content);
    EXPECT_TRUE(seen.contains("HIRE FOREMAN"));
    EXPECT_TRUE(seen.contains("LEVEL 1"));
}

}  // namespace
}  // namespace deepvein
