/*
 * Registers four run report sections and two script actions, and later loads the saved data.
 * RegisterDataModule only hands over functions that look the facade up when they run, so it needs
 * neither the engine nor a manager. The report sections ask Existing and fall back to an empty
 * object or 0, while the actions go through Instance. StartDataModule logs a loading failure and
 * lets the start go on.
 */
#include "game/data/DataModule.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Report.h"
#include "engine/core/Script.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonDecoderExtensions.h"

namespace deepvein {

namespace {

// A manager's records keyed as the store keeps them.
template <class TRecords>
Json RecordsAsStored(const TRecords& inRecords) {
    // Made an object from the start, so a store without records is reported as {} and not as null.
    Json list = Json::object();
    for (const auto& record : inRecords)
        list[record->GetKey()] = JsonDecoderExtensions::EncodeToJson(*record);
    return list;
}

// An argument as an error quotes it: a long one is cut and its length given instead.
std::string Quoted(const std::string& inText) {
    constexpr std::size_t SHOWN = 40;
    // Text of exactly 40 bytes is quoted whole; 41 bytes give the first 40, the dots and "(41
    // characters)".
    if (inText.size() <= SHOWN) return "'" + inText + "'";
    return "'" + inText.substr(0, SHOWN) + "...' (" + std::to_string(inText.size()) + " characters)";
}

// Returns the reason for a refusal, or empty text for a usable amount. The format is tested first,
// so the comparison only parses text that is known to be a number; zero is accepted.
std::string ValidateAmount(const std::vector<std::string>& inArgs) {
    if (!BigNumber::IsValidBigNumber(inArgs.at(0))) return Quoted(inArgs[0]) + " is not an amount";
    if (BigNumber(inArgs[0]) < BigNumber(0)) return "the amount must not be negative";
    return {};
}

}  // namespace

void RegisterDataModule() {
    dv::RunReport::AddSection("player", [] {
        Json section = Json::object();
        // The user manager is checked as well as the facade: it is null when the managers have not
        // been built or building them failed.
        if (GameDataManager* facade = GameDataManager::Existing(); facade && facade->UserManager()) {
            const LocalUserData& user = facade->GetUserData();
            section["gold"] = user.Gold.ToPlainString();
            section["gold_text"] = user.Gold.ToString();
            section["bgm_volume"] = JsonDecoderExtensions::detail::FloatToJson(user.BgmVolume);
            section["sfx_volume"] = JsonDecoderExtensions::detail::FloatToJson(user.SfxVolume);
            section["locale"] = user.Locale;
        }
        return section;
    });
    dv::RunReport::AddSection("facilities", [] {
        GameDataManager* facade = GameDataManager::Existing();
        return facade && facade->FacilityManager() ? RecordsAsStored(facade->FacilityManager()->All())
                                                   : Json::object();
    });
    dv::RunReport::AddSection("foremen", [] {
        GameDataManager* facade = GameDataManager::Existing();
        return facade && facade->ForemanManager() ? RecordsAsStored(facade->ForemanManager()->All())
                                                  : Json::object();
    });
    dv::RunReport::AddSection("saves", [] {
        // Only saves that were committed are counted; failed ones are not in this number.
        GameDataManager* facade = GameDataManager::Existing();
        return Json(facade ? facade->CompletedSaves() : 0);
    });

    // Developer action: the player's gold becomes the amount.
    dv::ScriptActions::Register(
        {"set-gold", 1, 1, ValidateAmount, [](const std::vector<std::string>& inArgs) {
             if (GameDataManager* facade = GameDataManager::Instance()) {
                 const BigNumber amount(inArgs.at(0));
                 facade->UpdateUserData([&](LocalUserData& ioData) { ioData.Gold = amount; });
             }
         }});
    // Takes no arguments and has no validator. DeleteAllData also quits the application.
    dv::ScriptActions::Register({"delete-all-data", 0, 0, {}, [](const std::vector<std::string>&) {
                                     if (GameDataManager* facade = GameDataManager::Instance())
                                         facade->DeleteAllData();
                                 }});
}

void StartDataModule() {
    GameDataManager* facade = GameDataManager::Instance();
    try {
        facade->Initialize();
    } catch (const std::exception& e) {
        // The facade has rebuilt its managers; the game goes on with what could be loaded.
        dv::Log::Error(std::string("[DataModule] The saved data could not be loaded: ") + e.what());
    }
}

}  // namespace deepvein
