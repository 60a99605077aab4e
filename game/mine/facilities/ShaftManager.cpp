/*
 * Keeps one ordered list, _shafts, in which open shafts stand before closed ones, and derives
 * positions, purchases and the scroll range from it. Initialize rebuilds the list from the saved
 * records, or goes through AddShaft when there are none. Both paths use MakeShaft to instantiate
 * the template, and each new shaft hangs below its predecessor. A purchase files and saves the
 * record first, then swaps the closed shaft at that place for an open one and extends the column.
 * The game data must be loaded before Initialize or AddShaft, which otherwise build nothing.
 */
#include "game/mine/facilities/ShaftManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/mine/camera/CameraScrollController.h"
#include "game/mine/effects/ShakePositionComponent.h"
#include "game/mine/facilities/Shaft.h"
#include "game/server/GSDatas.h"
#include "game/statics/GSStatics.h"

namespace deepvein {

// The index must be below ShaftCount(), as operator[] checks no range.
MinerSite* ShaftManager::ShaftSite(std::size_t inIndex) const {
    return _shafts[inIndex].Get();
}

int ShaftManager::MapId() {
    GSDatas* datas = GSDatas::Instance();
    return datas ? datas->MapId() : GSStatics::MAP_ID;
}

GameDataManager* ShaftManager::LoadedFacade() {
    GameDataManager* facade = GameDataManager::Instance();
    return facade && facade->FacilityManager() && facade->UserManager() ? facade : nullptr;
}

// Compares the steps in the records rather than list positions, and passes over handles that are
// empty or shafts without data.
Shaft* ShaftManager::ShaftAt(int inStep) const {
    for (const auto& handle : _shafts)
        if (Shaft* shaft = handle.Get(); shaft && shaft->Data() && shaft->Data()->Step == inStep)
            return shaft;
    return nullptr;
}

void ShaftManager::Awake() {
    dv::SingletonMono<ShaftManager>::Awake();
    // Seeded once as the scene is built, before anything falls.
    _ruleDraws.seed(dv::Random::NextSeed());
}

std::mt19937& ShaftManager::RuleDraws() {
    ShaftManager* manager = Instance();
    return manager ? manager->_ruleDraws : dv::Random::Generator();
}

void ShaftManager::Initialize() {
    _shafts.clear();
    GameDataManager* facade = LoadedFacade();
    if (!facade) return;
    const std::vector<FacilityPtr> records = facade->GetAllShafts(MapId());
    if (!records.empty()) {
        for (const auto& record : records) CreateShaft(record);
        const int openCount = static_cast<int>(records.size());
        // With 3 records this asks for steps 4 to 8. CreateNextShaft refuses steps outside the
        // tables, so near their end fewer closed shafts appear.
        for (int i = 1; i <= CLOSED_SHAFTS; ++i) CreateNextShaft(openCount + i);
    } else {
        // AddShaft files the first record and adds the closed shafts itself, so this branch needs
        // no loop of its own.
        AddShaft();
    }
    UpdateContentSize();
}

dv::Vector3 ShaftManager::Below(const Shaft* inShaft) const {
    if (!inShaft) return {};
    const dv::Vector3 p = inShaft->GetLocalPosition();
    return {p.X, p.Y - _newShaftYPosition, 0};
}

// Returns the shaft already initialized but not yet listed: the caller decides where it goes in
// _shafts, so during Initialize the column does not contain it.
Shaft* ShaftManager::MakeShaft(FacilityPtr inRecord, dv::Vector3 inPosition) {
    dv::SceneObject* object = dv::Templates::Instantiate(_shaftPrefab, _shaftParent.Get());
    Shaft* shaft = object ? object->GetComponent<Shaft>() : nullptr;
    if (!shaft) {
        dv::Log::Error("[ShaftManager] the shaft template '" + _shaftPrefab + "' makes no shaft");
        // An instance without a Shaft component would otherwise stay in the scene with nobody
        // holding it.
        if (object) dv::SceneObject::Destroy(object);
        return nullptr;
    }
    shaft->Initialize(std::move(inRecord), inPosition);
    return shaft;
}

Shaft* ShaftManager::CreateShaft(FacilityPtr inRecord) {
    if (!inRecord) return nullptr;
    dv::Vector3 position;
    // Read before the record is moved into MakeShaft. Index 0, or an index whose predecessor is
    // not in the list, leaves the position at the origin.
    const int index = inRecord->GetIndex();
    if (index > 0 && index - 1 < static_cast<int>(_shafts.size()))
        position = Below(_shafts[static_cast<std::size_t>(index - 1)].Get());
    Shaft* shaft = MakeShaft(std::move(inRecord), position);
    if (shaft) _shafts.emplace_back(shaft);
    return shaft;
}

Shaft* ShaftManager::CreateNextShaft(int inStep) {
    GSStatics* statics = GSStatics::Instance();
    // A step the upgrade table does not know could be bought but never worked: no closed shaft for it.
    if (!statics || !statics->GetStepUnlockStatic(inStep) || !statics->GetShaftUpgrade(inStep, 1))
        return nullptr;
    // The placeholder's record is not handed to the facility manager here; its false state marks
    // the shaft as closed. AddShaft later files a record of its own for the same step.
    auto record = std::make_shared<LocalUserFacility>(MapId(), FacilityType::Shaft, inStep, 1, BigNumber());
    record->SetState(false);
    const dv::Vector3 position = _shafts.empty() ? dv::Vector3{} : Below(_shafts.back().Get());
    Shaft* shaft = MakeShaft(std::move(record), position);
    if (shaft) _shafts.emplace_back(shaft);
    return shaft;
}

Shaft* ShaftManager::AddShaft() {
    GameDataManager* facade = LoadedFacade();
    if (!facade) return nullptr;
    const int mapId = MapId();
    // Counted before the new record is filed, so n is both the list position of the first closed
    // shaft and one less than the new step. With 2 open shafts, n is 2, the new step is 3 and its
    // closed shaft is _shafts[2].
    const auto n = static_cast<int>(facade->GetAllShafts(mapId).size());
    auto record = std::make_shared<LocalUserFacility>(mapId, FacilityType::Shaft, n + 1, 1, BigNumber());
    facade->FacilityManager()->SaveFacility(record);
    facade->ForceSave();
    Shaft* added = nullptr;
    if (static_cast<int>(_shafts.size()) > n) {
        Shaft* closed = _shafts[static_cast<std::size_t>(n)].Get();
        // The position is copied before the closed shaft is destroyed, so the open one takes
        // exactly its place and the shafts below need not move.
        const dv::Vector3 position = closed ? closed->GetLocalPosition() : dv::Vector3{};
        _shafts.erase(_shafts.begin() + n);
        if (closed) dv::SceneObject::Destroy(closed->Owner());
        added = MakeShaft(record, position);
        if (added) _shafts.insert(_shafts.begin() + n, dv::Handle<Shaft>(added));
        // The purchase changes the next price and the shaft that carries the buy button, so the
        // whole column refreshes, not just the new shaft.
        for (const auto& handle : _shafts)
            if (Shaft* shaft = handle.Get(); shaft && !shaft->IsDestroying()) shaft->SetShaftUI();
    } else {
        added = CreateShaft(record);
    }
    // A swap keeps the list's length, so one more closed shaft restores the number below: 2 open
    // and 5 closed become 3 and 4, then 3 and 5. A first shaft leaves a list of 1, so the loop
    // adds steps 2 to 6, reading the size anew each time.
    if (_shafts.size() > 3) {
        CreateNextShaft(static_cast<int>(_shafts.size()) + 1);
    } else {
        for (int i = 0; i < CLOSED_SHAFTS; ++i) CreateNextShaft(static_cast<int>(_shafts.size()) + 1);
    }
    UpdateContentSize();
    return added;
}

// An empty result means there is nothing to buy, which callers must keep apart from a price of
// zero.
std::optional<BigNumber> ShaftManager::NextShaftCost() const {
    GSStatics* statics = GSStatics::Instance();
    if (!statics) return std::nullopt;
    const auto row = statics->GetNextStepUnlockStatic();
    if (!row) return std::nullopt;
    return row->shaft_unlock_cost;
}

void ShaftManager::UpdateContentSize() {
    CameraScrollController* scroll = _cameraScrollController.Get();
    dv::Camera* camera = dv::Camera::Main();
    if (!scroll || !camera || _shafts.empty()) return;
    const Shaft* last = _shafts.back().Get();
    const float y = last ? last->Owner()->Position().Y : 0;
    // The lower limit is the last shaft's height raised by the camera's size: with size 5 and the
    // shaft at -30 it is -25. It must be set again whenever the column grows.
    scroll->SetScrollRange(camera->OrthographicSize + y, 0);
}

void ShaftManager::PlayNewShaftEffect(Shaft* inShaft) {
    if (ShakePositionComponent* shake = _shakePositionComponent.Get()) shake->ShakeMotion();
    if (inShaft) inShaft->PlayNewShaftEffect();
}

}  // namespace deepvein
