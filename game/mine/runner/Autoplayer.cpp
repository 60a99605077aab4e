#include "game/mine/runner/Autoplayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Report.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/data/GameDataManager.h"
#include "game/mine/facilities/Shaft.h"
#include "game/mine/miners/BaseMiner.h"
#include "game/mine/runner/MineOperations.h"
#include "game/mine/runner/MineTargets.h"

namespace deepvein {
namespace {

enum EMilestone : std::size_t {
    FIRST_UPGRADE,
    SHAFT_2,
    FIRST_FOREMAN,
    SHAFT_5,
    SHAFT_10,
    GOLD_1E6,
    GOLD_1E9,
    GOLD_1E15,
    MILESTONE_COUNT
};

constexpr const char* MILESTONE_NAMES[MILESTONE_COUNT] = {
    "first_upgrade", "shaft_2", "first_foreman", "shaft_5", "shaft_10", "gold_1e6", "gold_1e9", "gold_1e15"};

// The targets a player can work: the open shafts, the elevator, the warehouse.
std::vector<FacilityTarget> OpenTargets() {
    std::vector<FacilityTarget> targets;
    for (Shaft* shaft : LiveShafts())
        if (shaft->Data() && shaft->Data()->IsOpen)
            targets.push_back({FacilityType::Shaft, shaft->Data()->Step});
    targets.push_back({FacilityType::Elevator, 1});
    targets.push_back({FacilityType::Warehouse, 1});
    return targets;
}

GameDataManager* Facade() {
    return LiveOfType<GameDataManager, true>();
}

}  // namespace

void Autoplayer::Install() {
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    if (!engine || engine->FindObjectOfType<Autoplayer>(true)) return;
    auto* object = dv::SceneObject::Create("Autoplayer");
    object->DontDestroyOnLoad();
    dv::Handle<Autoplayer> player(object->AddComponent<Autoplayer>());
    dv::RunReport::AddSection("autoplay", [player] {
        nlohmann::ordered_json section = nlohmann::ordered_json::object();
        if (const Autoplayer* p = player.Get()) {
            section["milestones"] = p->Milestones();
            section["earned"] = p->_earned.ToPlainString();
            section["upgrades"] = p->_upgrades;
            section["hires"] = p->_hires;
            section["shafts_bought"] = p->_shafts;
            section["activations"] = p->_activations;
            section["rewards_opened"] = p->_rewards;
        }
        return section;
    });
}

void Autoplayer::Awake() {
    for (const char* name : MILESTONE_NAMES) _milestones.push_back({name, std::nullopt});
}

nlohmann::ordered_json Autoplayer::Milestones() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& m : _milestones) out[m.Name] = m.Time ? nlohmann::ordered_json(*m.Time) : nullptr;
    return out;
}

void Autoplayer::Reach(std::size_t inIndex) {
    if (!_milestones[inIndex].Time) _milestones[inIndex].Time = dv::Time::GameTime();
}

void Autoplayer::Update() {
    WatchMilestones();
    if (dv::Time::GameTime() < _nextThink) return;
    _nextThink = dv::Time::GameTime() + THINK_INTERVAL;
    Think();
}

void Autoplayer::WatchMilestones() {
    GameDataManager* facade = Facade();
    if (!facade || !facade->UserManager() || !facade->FacilityManager()) return;
    const BigNumber gold = facade->GetCurrentGold();
    if (_lastGold >= BigNumber(0) && gold > _lastGold) _earned = _earned + (gold - _lastGold);
    _lastGold = gold;
    if (_earned >= BigNumber("1000000")) Reach(GOLD_1E6);
    if (_earned >= BigNumber("1000000000")) Reach(GOLD_1E9);
    if (_earned >= BigNumber("1000000000000000")) Reach(GOLD_1E15);

    int openShafts = 0;
    bool upgraded = false;
    for (const auto& record : facade->FacilityManager()->All()) {
        if (record->Type == FacilityType::Shaft && record->IsOpen) ++openShafts;
        upgraded = upgraded || record->Level > 1;
    }
    if (upgraded) Reach(FIRST_UPGRADE);
    if (openShafts >= 2) Reach(SHAFT_2);
    if (openShafts >= 5) Reach(SHAFT_5);
    if (openShafts >= 10) Reach(SHAFT_10);
    if (facade->ForemanManager() && !facade->ForemanManager()->All().empty()) Reach(FIRST_FOREMAN);
}

void Autoplayer::Think() {
    if (LiveShafts().empty()) return;  // no mine in this scene
    if (MineOperations::OpenReward().empty()) ++_rewards;
    const std::vector<FacilityTarget> targets = OpenTargets();
    for (const FacilityTarget& target : targets) {
        std::string ignored;
        BaseFacility* facility = FindFacility(target, ignored);
        if (facility && facility->ForemanData() && facility->ForemanData()->CanActivate() &&
            MineOperations::Activate(target).empty())
            ++_activations;
    }
    Purchase();
    // A crew without a foreman works only when tapped.
    for (const FacilityTarget& target : OpenTargets()) {
        std::string ignored;
        BaseFacility* facility = FindFacility(target, ignored);
        if (!facility || facility->HasForeman()) continue;
        bool idle = false;
        for (const auto& miner : facility->Miners())
            if (BaseMiner* m = miner.Get(); m && m->CurrentState() == MinerState::Idle && !m->IsClickMove)
                idle = true;
        if (idle) MineOperations::Tap(target);
    }
}

void Autoplayer::Purchase() {
    GameDataManager* facade = Facade();
    if (!facade) return;
    for (int i = 0; i < MAX_PURCHASES_PER_THINK; ++i) {
        const BigNumber gold = facade->GetCurrentGold();
        // What the player saves for: the next shaft, else the cheapest foreman.
        std::optional<BigNumber> goal = MineOperations::ShaftPrice();
        if (goal && gold >= *goal) {
            if (!MineOperations::BuyShaft().empty()) return;
            ++_shafts;
            continue;
        }
        bool hired = false;
        for (const FacilityTarget& target : OpenTargets()) {
            const std::optional<BigNumber> price = MineOperations::HirePrice(target);
            if (!price) continue;
            if (gold >= *price && MineOperations::Hire(target).empty()) {
                ++_hires;
                hired = true;
                break;
            }
            if (!goal || *price < *goal) goal = price;
        }
        if (hired) continue;
        std::optional<BigNumber> cheapest;
        FacilityTarget chosen;
        for (const FacilityTarget& target : OpenTargets())
            if (const auto price = MineOperations::UpgradePrice(target);
                price && (!cheapest || *price < *cheapest)) {
                cheapest = price;
                chosen = target;
            }
        if (!cheapest || gold < *cheapest) return;
        if (goal && *cheapest * BigNumber(UPGRADE_SHARE_WHILE_SAVING) > *goal) return;
        if (!MineOperations::Upgrade(chosen).empty()) return;
        ++_upgrades;
    }
}

}  // namespace deepvein
