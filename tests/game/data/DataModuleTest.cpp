// What the data module adds to headless runs: report sections and script actions.
#include <gtest/gtest.h>

#include "engine/core/Report.h"
#include "engine/core/Script.h"
#include "game/data/DataModule.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

class DataModuleTest : public test::GameDataFacadeTest {
protected:
    DataModuleTest() {
        // Both registrations run in the constructor, ahead of the scripts and reports in the
        // tests.
        dv::ScriptActions::RegisterCoreActions();
        RegisterDataModule();
    }
    Json Report() {
        nlohmann::ordered_json report = nlohmann::ordered_json::object();
        dv::RunReport::Fill(report);
        return report;
    }
};

TEST_F(DataModuleTest, BadSetGoldLinesAreRejectedBeforeTheRun) {
    // Each line fails for its own reason: an extra word, no number, a minus sign, letters that are
    // no known suffix, and no amount at all.
    for (const char* line :
         {"1 set-gold 12 apples", "1 set-gold apples", "1 set-gold -5", "1 set-gold 1zz", "1 set-gold"}) {
        EXPECT_THROW(dv::Script::Parse(line), dv::ScriptError) << line;
    }
    EXPECT_NO_THROW(
        dv::Script::Parse("1 set-gold 1.5K\n2 set-gold 123456789012345678901234567890\n3 delete-all-data"));

    // Amounts longer than any the game holds are refused with a short quote, not read for seconds.
    const std::string longest(BigNumber::MAX_TEXT_DIGITS, '9');
    EXPECT_NO_THROW(dv::Script::Parse("1 set-gold " + longest));
    // The limit is on the text, not the value: a tiny fraction with 60,000 zeros is refused, and
    // so is one digit more than the longest accepted amount.
    for (const std::string& amount :
         {"0." + std::string(60'000, '0') + "1", longest + "9", std::string(200'000, '7') + "K"}) {
        try {
            dv::Script::Parse("1 set-gold " + amount);
            ADD_FAILURE() << amount.size() << " characters accepted";
        } catch (const dv::ScriptError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("(" + std::to_string(amount.size()) + " characters) is not an amount"),
                      std::string::npos)
                << message.substr(0, 200);
            // For an amount of 200,001 characters this bound holds only if the message quotes a
            // small piece of it.
            EXPECT_LT(message.size(), 120u);
        }
    }
}

TEST_F(DataModuleTest, SetGoldChangesThePlayerAndTheReportShowsTheStoredState) {
    GameDataManager* facade = MakeFacade();
    auto shaft = facade->AddShaft(1);
    facade->SaveForeman(std::make_shared<LocalUserFacilityForeman>(
        1, FacilityType::Shaft, 1, EForemanRank::Junior, EForemanBoostType::WalkingSpeedBoost, 1));
    // The order matters: gold is set at 0.5 s and focus is lost at 1 s, so the single save counted
    // below already holds 1500.
    dv::Script script = dv::Script::Parse("0.5 set-gold 1.5K\n1 focus-lost\n");
    TheEngine->SetSystem(dv::ESystem::Script, &script);
    TheEngine->RunFor(2);
    // The engine was given the address of a local script, so it is detached before that script
    // goes out of scope.
    TheEngine->SetSystem(dv::ESystem::Script, nullptr);

    EXPECT_EQ(facade->GetCurrentGold(), BigNumber(1500));
    const Json report = Report();
    EXPECT_EQ(report["player"]["gold"], "1500");
    EXPECT_EQ(report["player"]["gold_text"], "1.5K");
    EXPECT_EQ(report["player"]["bgm_volume"], 1.0);
    EXPECT_EQ(report["player"]["locale"], "en");
    EXPECT_EQ(report["facilities"]["1_1_1"]["Gold"], (Json{{"_type", "BigNumber"}, {"value", "0"}}));
    // The rank is reported as a number, and Junior is 0.
    EXPECT_EQ(report["foremen"]["1_1_1"]["Rank"], 0);
    EXPECT_EQ(report["saves"], 1);
    EXPECT_EQ(Stored("USER_DATA", "user_data")["Gold"]["value"], "1500");
}

TEST_F(DataModuleTest, DeleteAllDataResetsTheStoresAndQuits) {
    GameDataManager* facade = MakeFacade();
    facade->CollectGold(BigNumber(10));
    // Saving first puts 10 gold on disk, so the stored 0 at the end shows a reset and not merely a
    // save that never happened.
    facade->ForceSave();
    dv::Script script = dv::Script::Parse("0.1 delete-all-data\n");
    TheEngine->SetSystem(dv::ESystem::Script, &script);
    TheEngine->RunFor(1);
    TheEngine->SetSystem(dv::ESystem::Script, nullptr);
    EXPECT_TRUE(TheEngine->HasQuit());
    EXPECT_EQ(Stored("USER_DATA", "user_data")["Gold"]["value"], "0");
}

}  // namespace
}  // namespace deepvein
