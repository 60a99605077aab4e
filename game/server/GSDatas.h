#pragma once
// The game's server data holder: one instance for the run, made on first use.
#include <string>

#include "engine/core/SingletonMono.h"
#include "game/server/BaseGSDatas.h"

namespace deepvein {

/// Reads the access token out of answers; the map and user the game plays as.
/// Instance() gives the holder, made on first use on an object that survives scene loads.
class GSDatas : public dv::OwnInstance<GSDatas, BaseGSDatas> {
public:
    static constexpr const char* INSTANCE_NAME = "[SINGLETON] GSDatas";

    /// The map id the mine's records carry.
    int MapId() const { return 1; }
    /// The signed-in user's id (shown by the build watermark); the game has none yet.
    std::string UserId() const { return {}; }

    void Parse(EServerMethod inApi, const nlohmann::json& inNode) override;
};

}  // namespace deepvein
