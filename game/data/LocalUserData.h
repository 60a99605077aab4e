#pragma once
// The player's saved record: names, gold, settings, access token, last save time, time away owed.
#include <cstdint>
#include <string>

#include "game/common/BigNumber.h"
#include "game/common/FieldTable.h"

namespace deepvein {

/// The player record kept in the "user_data" entry.
struct LocalUserData {
    std::string Name;
    std::string Username;
    BigNumber Gold;
    std::string PlatformId;
    /// Game-server access token; a text even when it is all digits.
    std::string AccessToken;
    float BgmVolume = 0.5f;
    float SfxVolume = 1.0f;
    bool IsVibration = true;
    std::string Locale = "en";
    /// Local time of the end of the save before the last one, in ticks.
    std::int64_t OfflineTime = 0;
    /// Whole seconds of time away measured and not yet paid: owed from the moment they are
    /// measured, added up across absences, cleared only in the save that pays them.
    std::int64_t OwedOfflineSeconds = 0;

    /// What a first start gets: full music volume, the rest as constructed.
    static LocalUserData NewPlayer() {
        LocalUserData data;
        data.BgmVolume = 1.0f;
        return data;
    }

    static constexpr auto Fields() {
        return FieldTable(
            Field("Name", &LocalUserData::Name), Field("Username", &LocalUserData::Username),
            Field("Gold", &LocalUserData::Gold), Field("PlatformId", &LocalUserData::PlatformId),
            Field("AccessToken", &LocalUserData::AccessToken), Field("BgmVolume", &LocalUserData::BgmVolume),
            Field("SfxVolume", &LocalUserData::SfxVolume), Field("IsVibration", &LocalUserData::IsVibration),
            Field("Locale", &LocalUserData::Locale), Field("OfflineTime", &LocalUserData::OfflineTime),
            Field("OwedOfflineSeconds", &LocalUserData::OwedOfflineSeconds));
    }
};

}  // namespace deepvein
