#include "game/shell/WaterMark.h"

#include "engine/core/Engine.h"
#include "game/common/GameCommon.h"
#include "game/server/GSDatas.h"

namespace deepvein {

std::string WaterMark::MakeText(std::string_view inClientVersion,
                                const std::optional<std::string>& inUserId) {
    return "v" + std::string(inClientVersion) + " " + inUserId.value_or(".");
}

std::string WaterMark::CurrentText() {
    std::optional<std::string> userId;
    // Looked up, not made: the watermark must not create the holder just to show it.
    if (auto* engine = dv::Engine::CurrentOrNull())
        if (const GSDatas* holder = engine->FindObjectOfType<GSDatas>(true)) userId = holder->UserId();
    return MakeText(GameCommon::ClientVersion(), userId);
}

dv::Color WaterMark::ColorFor(EDeploy inDeploy, dv::Color inTemplateColor) {
    switch (inDeploy) {
        case EDeploy::TEST:
            return {0, 1, 1, 1};
        case EDeploy::DEV:
            return {1, 1, 1, 1};
        case EDeploy::STAGE:
            return {1, 0, 0, 1};
        case EDeploy::PROD:
            break;
    }
    return inTemplateColor;
}

bool WaterMark::AccumulateRefresh(float& ioElapsedTime, float inSmoothDeltaTime) {
    ioElapsedTime += inSmoothDeltaTime;
    if (ioElapsedTime < REFRESH_INTERVAL) return false;
    ioElapsedTime = 0;
    return true;
}

}  // namespace deepvein
