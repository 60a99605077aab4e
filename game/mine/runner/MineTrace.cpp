/*
 * Finds out what happened in the mine by comparing its present state with the state remembered
 * from the last look, and emits a trace event for the differences. Records of gold, levels and
 * foremen are compared in OnDataChanged, which the data facade triggers; miners, boosts, reward
 * boxes and the camera are polled from Update. Each check compares first and stores the new state
 * afterwards, so a change is reported once.
 */
#include "game/mine/runner/MineTrace.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "game/data/GameDataManager.h"
#include "game/mine/facilities/ElevatorManager.h"
#include "game/mine/facilities/Shaft.h"
#include "game/mine/facilities/TrasureBoxEffect.h"
#include "game/mine/facilities/WarehouseManager.h"
#include "game/mine/miners/BaseMiner.h"
#include "game/mine/runner/MineTargets.h"
#include "game/statics/GSStatics.h"

namespace deepvein {
namespace {

// Every live facility: the shafts in column order, then the elevator and the warehouse.
std::vector<BaseFacility*> LiveFacilities() {
    std::vector<BaseFacility*> all;
    for (Shaft* shaft : LiveShafts()) all.push_back(shaft);
    for (FacilityType type : {FacilityType::Elevator, FacilityType::Warehouse}) {
        std::string ignored;
        // A missing elevator or warehouse is normal here, so the reason is dropped and the list is
        // just shorter.
        if (BaseFacility* facility = FindFacility({type, 1}, ignored)) all.push_back(facility);
    }
    return all;
}

// The foreman ids in OnDataChanged are built by hand in this same order: map, type, step.
std::tuple<int, int, int> IdOf(const LocalUserFacility& inRecord) {
    return {inRecord.MapId, static_cast<int>(inRecord.Type), inRecord.Step};
}

nlohmann::ordered_json ForemanFields(const std::string& inKey, const LocalUserFacilityForeman& inForeman) {
    return {{"key", inKey},
            {"rank", static_cast<int>(inForeman.Rank)},
            {"boost", static_cast<int>(inForeman.BoostType)}};
}

}  // namespace

// The search includes inactive objects, so a second call finds the first watcher and adds no
// other. Without an engine nothing is installed.
void MineTrace::Install() {
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    if (!engine || engine->FindObjectOfType<MineTrace>(true)) return;
    auto* object = dv::SceneObject::Create("MineTrace");
    object->DontDestroyOnLoad();
    object->AddComponent<MineTrace>();
}

// The listener captures this, so it must leave a facade that outlives the watcher.
void MineTrace::OnDestroy() {
    if (GameDataManager* facade = _facade.Get()) facade->OnDataChanged.Remove(_token);
}

// Update calls this every frame, and it returns at once while the facade is the same. On a change
// the old listener is removed before its token is overwritten.
void MineTrace::Watch(GameDataManager* inFacade) {
    if (_facade.Get() == inFacade) return;
    if (GameDataManager* old = _facade.Get()) old->OnDataChanged.Remove(_token);
    _facade = inFacade;
    _baseline = false;
    if (!inFacade) return;
    _token = inFacade->OnDataChanged.Add([this] { OnDataChanged(); });
    // Takes the first look at once, so what already exists is remembered without events. If the
    // facade's managers are not there yet, a later notification becomes the first look.
    OnDataChanged();
}

void MineTrace::Update() {
    Watch(LiveOfType<GameDataManager, true>());
    WatchMiners();
    WatchForemen();
    WatchRewardBoxes();
    WatchCamera();
}

// One event per scroll, once the smoothing has brought the view to rest somewhere new.
void MineTrace::WatchCamera() {
    const dv::Camera* camera = dv::Camera::Main();
    if (!camera) return;
    const float y = camera->Owner()->Position().Y;
    // A different main camera only sets a new starting point; its position is not a scroll.
    if (camera != _camera) {
        _camera = camera;
        _cameraY = _cameraRestY = y;
        return;
    }
    // With the view at rest at 0, a glide to -300 emits nothing while it moves 0.01 or more per
    // frame. Once a frame's step is smaller, the 300 units from the old rest pass the 0.5 limit
    // and one event is sent. A drag that ends within 0.5 of the old rest sends none.
    const bool atRest = std::abs(y - _cameraY) < 0.01f;
    _cameraY = y;
    if (!atRest || std::abs(y - _cameraRestY) < 0.5f) return;
    _cameraRestY = y;
    dv::Trace::Emit("camera", {{"y", std::round(static_cast<double>(y) * 10) / 10}});
}

void MineTrace::OnDataChanged() {
    GameDataManager* facade = _facade.Get();
    if (!facade || !facade->UserManager() || !facade->FacilityManager()) return;
    // Holds whether an earlier look was completed. The return above leaves _baseline alone, so a
    // look without the managers does not count as the first.
    const bool report = _baseline;
    _baseline = true;

    // Amounts are compared as numbers; only a change is written out as text.
    const BigNumber& gold = facade->GetCurrentGold();
    if (!(gold == _gold) && report) dv::Trace::Emit("gold", {{"gold", gold.ToPlainString()}});
    _gold = gold;

    for (const auto& record : facade->FacilityManager()->All()) {
        const FacilityId id = IdOf(*record);
        const BigNumber& facilityGold = record->Gold;
        auto it = _facilities.find(id);
        if (it == _facilities.end()) {
            // A shaft that appears after the first look was bought (shaft 1 of a new mine is given).
            if (report && record->Type == FacilityType::Shaft && record->Step > 1) {
                GSStatics* statics = GSStatics::Instance();
                // Without the statics or a row for this step, the price is written as "0".
                const auto row = statics ? statics->GetStepUnlockStatic(record->Step) : nullptr;
                dv::Trace::Emit("buy_shaft", {{"step", record->Step},
                                              {"price", row ? row->shaft_unlock_cost.ToPlainString() : "0"}});
            }
            _facilities[id] = {facilityGold, record->Level};
            // A new record has nothing to be compared with, so a bought shaft gives no upgrade or
            // gold event in the same pass.
            continue;
        }
        // Only the latest level counts: going from 3 to 5 between two notifications gives one
        // event with level 5.
        if (it->second.Level != record->Level && report)
            dv::Trace::Emit("upgrade", {{"key", record->GetKey()}, {"level", record->Level}});
        if (!(it->second.Gold == facilityGold) && report)
            dv::Trace::Emit("facility_gold",
                            {{"key", record->GetKey()}, {"gold", facilityGold.ToPlainString()}});
        it->second = {facilityGold, record->Level};
    }

    if (!facade->ForemanManager()) return;
    for (const auto& foreman : facade->ForemanManager()->All()) {
        const FacilityId id{foreman->MapId, static_cast<int>(foreman->FacilityType), foreman->FacilityStep};
        // The insert must stay left of report: the first look has to remember the foremen already
        // there, or the next one would report them as hired.
        if (_foremen.insert(id).second && report)
            dv::Trace::Emit("hire", ForemanFields(foreman->GetKey(), *foreman));
    }
}

void MineTrace::WatchMiners() {
    const std::uint64_t version = dv::Engine::Current().HierarchyVersion();
    if (version == _minersSeenAt) return;
    _minersSeenAt = version;
    // A miner that is gone leaves both lists; a new one is watched once.
    std::erase_if(_miners, [this](const WatchedMiner& inMiner) {
        if (inMiner.Miner.Get()) return false;
        // The address must be forgotten before the scan below, or a new miner created at the same
        // address would pass for one already watched.
        _watched.erase(inMiner.Address);
        return true;
    });
    for (BaseFacility* facility : LiveFacilities()) {
        std::string key;
        const auto& miners = facility->Miners();
        for (std::size_t i = 0; i < miners.size(); ++i) {
            BaseMiner* miner = miners[i].Get();
            if (!miner || _watched.contains(miner)) continue;
            // The key text is made at most once per facility, and only when a new miner turns up;
            // each listener keeps its own copy along with the miner's index.
            if (key.empty() && facility->Data()) key = facility->Data()->GetKey();
            _miners.push_back({dv::Handle<BaseMiner>(miner), miner});
            _watched.insert(miner);
            // Captures no watcher: the miner may outlive it.
            miner->OnStateChanged.Add([key, index = static_cast<int>(i)](MinerState inState) {
                dv::Trace::Emit("miner_state",
                                {{"key", key}, {"miner", index}, {"state", ToString(inState)}});
            });
        }
    }
}

// Only the start of a boost is an event; its end just clears the id, so the next start is reported
// again. The first look is not silent here: a boost already running is reported.
void MineTrace::WatchForemen() {
    for (BaseFacility* facility : LiveFacilities()) {
        const auto& foreman = facility->ForemanData();
        if (!foreman || !facility->Data()) continue;
        const FacilityId id = IdOf(*facility->Data());
        const bool active = foreman->IsActive();
        const bool was = _activeForemen.contains(id);
        if (active && !was) {
            _activeForemen.insert(id);
            dv::Trace::Emit("activate", ForemanFields(facility->Data()->GetKey(), *foreman));
        } else if (!active && was) {
            _activeForemen.erase(id);
        }
    }
}

void MineTrace::WatchRewardBoxes() {
    for (Shaft* shaft : LiveShafts()) {
        TrasureBoxEffect* box = shaft->_trasureBoxEffect.Get();
        if (!box || !shaft->Data()) continue;
        const FacilityId id = IdOf(*shaft->Data());
        const bool waiting = box->IsWaiting();
        auto it = _boxes.find(id);
        // A box not seen before counts as not waiting, so one already waiting is reported as
        // shown. Over four frames of no, yes, yes, no, the second sends the shown event and the
        // fourth the opened one.
        const bool wasWaiting = it != _boxes.end() && it->second;
        if (waiting && !wasWaiting)
            dv::Trace::Emit("reward_box", {{"key", shaft->Data()->GetKey()},
                                           {"shown", true},
                                           {"opened", false},
                                           {"amount", box->Reward().ToPlainString()}});
        else if (!waiting && wasWaiting)
            dv::Trace::Emit("reward_box", {{"key", shaft->Data()->GetKey()},
                                           {"shown", true},
                                           {"opened", true},
                                           {"amount", box->Reward().ToPlainString()}});
        _boxes[id] = waiting;
    }
}

}  // namespace deepvein
