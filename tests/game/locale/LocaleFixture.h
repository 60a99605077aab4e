/*
 * Gives locale tests a small table and a language they can switch between lookups. The constructor
 * installs the source, sets the device to English and loads the rows; the destructor undoes the
 * two static settings, which would otherwise carry over into later tests.
 */
#pragma once
// An engine with static tables holding a few locale rows, and a settable player language.
#include <memory>
#include <string>

#include "game/locale/ELanguage.h"
#include "game/locale/LocaleExtensions.h"
#include "game/statics/GSStatics.h"
#include "tests/support/EngineFixture.h"

namespace deepvein::test {

class FixedLocaleSource final : public ILocaleSource {
public:
    std::string GetLocaleCode() const override { return Code; }
    // Starts empty, so lookups use the device language until a test sets a code.
    std::string Code;
};

class LocaleTest : public dv::test::EngineTest {
protected:
    // The fixture shares this object with LocaleExtensions, so changing Source->Code takes effect
    // on the next lookup.
    LocaleTest() : Source(std::make_shared<FixedLocaleSource>()) {
        LocaleExtensions::SetLocaleSource(Source);
        ELanguage::SetSystemLanguage(ESystemLanguage::English);
        // The gaps matter: LANGUAGE_TH has no row, and "both" and the KR_ particles have only
        // English text.
        GSStatics::Instance()->Parse(Json::parse(R"({"data":{"locale":{"data":[
            {"key":"10006","ko_KR":"{0}일 {1}시간","en_US":"{0}d {1}h","ja_JP":"{0}日{1}時間","pt":"{0}d {1}h"},
            {"key":"both","en_US":"{0}-{1}-{2}"},
            {"key":"ja_empty","ko_KR":"한","en_US":"english","ja_JP":"","pt":"português"},
            {"key":"ja_none","en_US":"english","ja_JP":"None"},
            {"key":"LANGUAGE_KO","en_US":"한국어"},
            {"key":"KR_RO","en_US":"로"},{"key":"KR_EURO","en_US":"으로"},
            {"key":"KR_GA","en_US":"가"},{"key":"KR_I","en_US":"이"},
            {"key":"KR_NEUN","en_US":"는"},{"key":"KR_EUN","en_US":"은"},
            {"key":"KR_REUL","en_US":"를"},{"key":"KR_EUL","en_US":"을"},
            {"key":"KR_WA","en_US":"와"},{"key":"KR_GWA","en_US":"과"},
            {"key":"GET_ITEM","en_US":"{item}을 얻었다"}
        ]}}})"),
                                     true, nullptr);
    }
    ~LocaleTest() override {
        LocaleExtensions::SetLocaleSource(nullptr);
        ELanguage::SetSystemLanguage(ESystemLanguage::Unknown);
    }

    std::shared_ptr<FixedLocaleSource> Source;
};

}  // namespace deepvein::test
