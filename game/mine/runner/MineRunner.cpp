#include "game/mine/runner/MineRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "engine/core/CharConv.h"
#include "engine/core/Report.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/data/GameDataManager.h"
#include "game/mine/facilities/BaseFacility.h"
#include "game/mine/runner/Autoplayer.h"
#include "game/mine/runner/MineOperations.h"
#include "game/mine/runner/MineTrace.h"

namespace deepvein {
namespace {

using Args = std::vector<std::string>;
using Json = nlohmann::ordered_json;

std::string Joined(const Args& inArgs) {
    std::string text;
    for (const auto& a : inArgs) text += (text.empty() ? "" : " ") + a;
    return text;
}

// A refused action is traced and logged; the run goes on.
void Done(const std::string& inAction, const Args& inArgs, const std::string& inWhyNot) {
    if (inWhyNot.empty()) return;
    dv::Trace::Emit("refused", {{"action", inAction}, {"args", Joined(inArgs)}, {"reason", inWhyNot}});
}

// Arguments that are exactly one facility target, then inExtra more words.
std::function<std::string(const Args&)> TargetThen(
    std::size_t inExtra, std::function<std::string(const Args&)> inCheckExtra = {}) {
    return [inExtra, inCheckExtra](const Args& inArgs) -> std::string {
        FacilityTarget target;
        std::string problem;
        const int used = ParseFacilityTarget(inArgs, 0, target, problem);
        if (used == 0) return problem;
        if (inArgs.size() != used + inExtra)
            return "expected 'shaft N', 'elevator' or 'warehouse'" +
                   std::string(inExtra ? " and " + std::to_string(inExtra) + " more" : "");
        return inCheckExtra ? inCheckExtra(Args(inArgs.begin() + used, inArgs.end())) : std::string();
    };
}

FacilityTarget TargetOf(const Args& inArgs) {
    FacilityTarget target;
    std::string ignored;
    ParseFacilityTarget(inArgs, 0, target, ignored);
    return target;
}

void RegisterTargetAction(const std::string& inName, std::string (*inOperation)(const FacilityTarget&)) {
    dv::ScriptActions::Register({inName, 1, 2, TargetThen(0), [inName, inOperation](const Args& inArgs) {
                                     Done(inName, inArgs, inOperation(TargetOf(inArgs)));
                                 }});
}

bool ParseWholeNumber(const std::string& inText, int& outValue) {
    auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), outValue);
    return ec == std::errc{} && end == inText.data() + inText.size();
}

bool ParsePixel(const std::string& inText, float& outValue) {
    auto [end, ec] = dv::FromChars(inText.data(), inText.data() + inText.size(), outValue);
    return ec == std::errc{} && end == inText.data() + inText.size() && std::isfinite(outValue);
}

// A scripted drag takes 12 frames unless told, as a quick swipe does.
constexpr int DRAG_FRAMES = 12;
constexpr int MAX_DRAG_FRAMES = 3600;

Json FacilitiesSection() {
    Json list = Json::array();
    GameDataManager* facade = GameDataManager::Existing();
    if (!facade || !facade->FacilityManager()) return list;
    for (const auto& record : facade->FacilityManager()->All()) {
        std::string ignored;
        const FacilityTarget target{record->Type, record->Step};
        const BaseFacility* facility = FindFacility(target, ignored);
        list.push_back({{"key", record->GetKey()},
                        {"type", ToString(record->Type)},
                        {"step", record->Step},
                        {"level", record->Level},
                        {"gold", record->Gold.ToPlainString()},
                        {"open", record->IsOpen},
                        {"miners", facility ? static_cast<int>(facility->Miners().size()) : 0}});
    }
    return list;
}

Json ForemenSection() {
    Json list = Json::array();
    GameDataManager* facade = GameDataManager::Existing();
    if (!facade || !facade->ForemanManager()) return list;
    for (const auto& foreman : facade->ForemanManager()->All())
        list.push_back({{"key", foreman->GetKey()},
                        {"rank", static_cast<int>(foreman->Rank)},
                        {"boost", static_cast<int>(foreman->BoostType)},
                        {"active", foreman->IsActive()},
                        {"remaining_duration", foreman->GetRemainingDuration()},
                        {"remaining_cooldown", foreman->GetRemainingCooldown()}});
    return list;
}

}  // namespace

void RegisterMineRunner() {
    RegisterTargetAction("tap", MineOperations::Tap);
    RegisterTargetAction("upgrade", MineOperations::Upgrade);
    RegisterTargetAction("hire", MineOperations::Hire);
    RegisterTargetAction("activate", MineOperations::Activate);
    dv::ScriptActions::Register({"buy-shaft", 0, 0, {}, [](const Args& inArgs) {
                                     Done("buy-shaft", inArgs, MineOperations::BuyShaft());
                                 }});
    dv::ScriptActions::Register({"open-reward", 0, 0, {}, [](const Args& inArgs) {
                                     Done("open-reward", inArgs, MineOperations::OpenReward());
                                 }});
    // drag FROM_Y TO_Y [FRAMES [EVERY]]: a vertical drag down the middle of the screen over FRAMES
    // frames, the pointer reported every EVERY-th frame (a mouse at rest reports nothing).
    dv::ScriptActions::Register(
        {"drag", 2, 4,
         [](const Args& inArgs) -> std::string {
             float y = 0;
             for (std::size_t i = 0; i < 2; ++i)
                 if (!ParsePixel(inArgs[i], y))
                     return "'" + inArgs[i] + "' is not a screen position in pixels";
             int frames = DRAG_FRAMES, every = 1;
             if (inArgs.size() > 2 &&
                 (!ParseWholeNumber(inArgs[2], frames) || frames < 2 || frames > MAX_DRAG_FRAMES))
                 return "'" + inArgs[2] + "' is not a number of frames from 2 to " +
                        std::to_string(MAX_DRAG_FRAMES);
             if (inArgs.size() > 3 && (!ParseWholeNumber(inArgs[3], every) || every < 1 || every > frames))
                 return "'" + inArgs[3] + "' is not a frame interval from 1 to the drag's frames";
             return {};
         },
         [](const Args& inArgs) {
             float fromY = 0, toY = 0;
             int frames = DRAG_FRAMES, every = 1;
             ParsePixel(inArgs[0], fromY);
             ParsePixel(inArgs[1], toY);
             if (inArgs.size() > 2) ParseWholeNumber(inArgs[2], frames);
             if (inArgs.size() > 3) ParseWholeNumber(inArgs[3], every);
             dv::InputSystem* input = dv::InputSystem::Current();
             if (!input) return;
             const float x = static_cast<float>(dv::Screen::Width()) / 2;
             input->PlayDrag({x, fromY}, {x, toY}, frames, every);
             dv::Trace::Emit("drag", {{"from", fromY}, {"to", toY}, {"frames", frames}, {"every", every}});
         }});
    dv::ScriptActions::Register(
        {"set-facility-gold", 2, 3,
         TargetThen(1,
                    [](const Args& inRest) -> std::string {
                        if (!BigNumber::IsValidBigNumber(inRest[0]))
                            return "'" + inRest[0] + "' is not an amount";
                        if (BigNumber(inRest[0]) < BigNumber(0)) return "the amount must not be negative";
                        return {};
                    }),
         [](const Args& inArgs) {
             Done("set-facility-gold", inArgs,
                  MineOperations::SetFacilityGold(TargetOf(inArgs), BigNumber(inArgs.back())));
         }});
    dv::ScriptActions::Register({"set-level", 2, 3,
                                 TargetThen(1,
                                            [](const Args& inRest) -> std::string {
                                                int level = 0;
                                                if (!ParseWholeNumber(inRest[0], level) || level < 1)
                                                    return "'" + inRest[0] + "' is not a level (1 or more)";
                                                return {};
                                            }),
                                 [](const Args& inArgs) {
                                     int level = 1;
                                     ParseWholeNumber(inArgs.back(), level);
                                     Done("set-level", inArgs,
                                          MineOperations::SetLevel(TargetOf(inArgs), level));
                                 }});
    dv::ScriptActions::Register({"autoplay", 0, 0, {}, [](const Args&) { Autoplayer::Install(); }});

    // These replace the data module's stored form with what the mine shows.
    dv::RunReport::AddSection("facilities", FacilitiesSection);
    dv::RunReport::AddSection("foremen", ForemenSection);
}

void StartMineRunner() {
    if (dv::Trace::Enabled()) MineTrace::Install();
}

}  // namespace deepvein
