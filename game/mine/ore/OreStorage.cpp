/*
 * Keeps a pile of pooled ore items in two lists that run in step: an item's handle and its slot
 * share one index. CreateResource borrows an item from OrePoolManager, EnqueueResource stacks it,
 * and it leaves at the bottom through GetNextResource, at the top through GetLatestResource, or
 * back to the pool through Clear. Stacked handles may die, so they are checked before use. Slots
 * derive from the parent's start position, and the sway poses items around their stored slots
 * while _isSwaying is set.
 */
#include "game/mine/ore/OreStorage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/mine/effects/JiggleEffect.h"
#include "game/mine/ore/OreDevSwitches.h"
#include "game/mine/ore/OreItem.h"
#include "game/mine/ore/OrePoolManager.h"
#include "game/mine/random/MineRandom.h"
#include "game/sound/SoundHelper.h"

namespace deepvein {
namespace {
constexpr float SWAY_TICK = 0.032f;
}  // namespace

void OreStorage::Awake() {
    RememberStart();
    InitializePool();
}

void OreStorage::Start() {
    RememberStart();
    InitializePool();
}

// Captured a single time, so moving the parent later does not shift the slots. While the parent is
// not wired the flag stays down and the next caller tries again.
void OreStorage::RememberStart() {
    if (_hasStart) return;
    if (dv::SceneObject* parent = _rtOreParent.Get()) {
        _initialLocalPosition = parent->LocalPosition();
        _hasStart = true;
    }
}

// The pool adds 100 items on each such call, so the flag holds a pile to one share: three piles
// queue 300. Without a template or a pool the flag stays down and a later call retries.
void OreStorage::InitializePool() {
    if (_isInitialized || _oreTemplate.empty()) return;
    if (OrePoolManager* pool = OrePoolManager::Instance()) {
        pool->Initialize(_oreTemplate, 100);
        _isInitialized = true;
    }
}

void OreStorage::Initialize() {
    RememberStart();
    InitializePool();
    Clear();
}

// The item is lent but in neither list yet: until EnqueueResource takes it, Clear does not return
// it and the count leaves it out.
OreItem* OreStorage::CreateResource(dv::Vector3 inLocalPosition, int inStep) {
    // Ore only pictures the gold the records carry and no trip waits on it, so where no
    // one looks at any frame none is made: the lent pieces were two thirds of such a run.
    if (!dv::Screen::Watched()) return nullptr;
    RememberStart();
    InitializePool();
    OrePoolManager* pool = OrePoolManager::Instance();
    OreItem* item = pool ? pool->GetOre() : nullptr;
    if (item) item->Initialize(_rtOreParent.Get(), inStep, inLocalPosition);
    return item;
}

void OreStorage::EnqueueResource(OreItem* inItem, float /*inDelay*/) {
    if (!inItem) return;
    RememberStart();
    if (SoundHelper* sound = SoundHelper::Instance()) sound->pomodoro_released();
    PlayJiggleEffect();
    // Only live items count towards the limit, while the slot below follows the list's length,
    // dead entries included.
    if (GetStackCount() >= _maxResources) {
        if (OrePoolManager* pool = OrePoolManager::Instance()) pool->ReturnToPool(inItem);
        return;
    }
    const dv::Vector3 slot = CalculateStackLocalPosition();
    _stackedResources.emplace_back(inItem);
    _originalLocalPositions.push_back(slot);
    inItem->MoveToTarget(slot);
}

dv::Vector3 OreStorage::CalculateStackLocalPosition() const {
    return SlotPosition(static_cast<int>(_stackedResources.size()));
}

// With 4 per row and spacing and height of 10, index 5 is row 1, column 1: x is the start's X + 10
// * (1 - 2), so 10 to its left, and y is 10. The start's Y plays no part. A row size of zero or
// less puts everything in one row.
dv::Vector3 OreStorage::SlotPosition(int inIndex) const {
    const int r = _resourcesPerRow;
    const int row = r > 0 ? inIndex / r : 0;
    const int column = r > 0 ? inIndex % r : inIndex;
    const float x = _initialLocalPosition.X + _stackSpacing * static_cast<float>(column - r / 2);
    return {x, _stackHeight * static_cast<float>(row), _initialLocalPosition.Z};
}

std::pair<OreItem*, dv::Vector3> OreStorage::GetNextResource() {
    // Entries whose item is gone are dropped on the way to the first live one.
    while (!_stackedResources.empty()) {
        OreItem* item = _stackedResources.front().Get();
        const dv::Vector3 slot = _originalLocalPositions.front();
        _stackedResources.erase(_stackedResources.begin());
        _originalLocalPositions.erase(_originalLocalPositions.begin());
        if (!item) continue;
        // The items left move down an index, so their slots are rewritten and they are pulled
        // there: index 4 drops from row 1 to the last column of row 0. Drawing order follows the
        // index.
        for (std::size_t i = 0; i < _stackedResources.size(); ++i) {
            _originalLocalPositions[i] = SlotPosition(static_cast<int>(i));
            if (OreItem* rest = _stackedResources[i].Get()) {
                rest->MoveToTarget(_originalLocalPositions[i]);
                rest->SetSortingOrder(static_cast<int>(i) + 1);
            }
        }
        return {item, slot};
    }
    return {nullptr, {}};
}

std::pair<OreItem*, dv::Vector3> OreStorage::GetLatestResource() {
    // Taking from the end leaves no gap, so the other slots stand.
    while (!_stackedResources.empty()) {
        OreItem* item = _stackedResources.back().Get();
        const dv::Vector3 slot = _originalLocalPositions.back();
        _stackedResources.pop_back();
        _originalLocalPositions.pop_back();
        if (item) return {item, slot};
    }
    return {nullptr, {}};
}

int OreStorage::GetStackCount() const {
    return static_cast<int>(std::count_if(_stackedResources.begin(), _stackedResources.end(),
                                          [](const dv::Handle<OreItem>& h) { return bool(h); }));
}

bool OreStorage::IsFull() const {
    return GetStackCount() >= _maxResources;
}

OreItem* OreStorage::ItemAt(int inIndex) const {
    if (inIndex < 0 || inIndex >= static_cast<int>(_stackedResources.size())) return nullptr;
    return _stackedResources[static_cast<std::size_t>(inIndex)].Get();
}

void OreStorage::Clear() {
    OrePoolManager* pool = OrePoolManager::Instance();
    for (const auto& handle : _stackedResources)
        if (OreItem* item = handle.Get(); item && pool) pool->ReturnToPool(item);
    _stackedResources.clear();
    _originalLocalPositions.clear();
}

std::vector<int> OreStorage::GetSteps(int inCount) const {
    std::vector<int> live;
    for (const auto& handle : _stackedResources)
        if (const OreItem* item = handle.Get()) live.push_back(item->Step);
    std::vector<int> steps;
    if (live.empty() || inCount <= 0) return steps;
    steps.reserve(static_cast<std::size_t>(inCount));
    // Draws with replacement, so inCount may exceed the pile and one item's step can appear
    // several times.
    for (int i = 0; i < inCount; ++i)
        steps.push_back(live[static_cast<std::size_t>(MineRandom::Range(0, static_cast<int>(live.size())))]);
    std::sort(steps.begin(), steps.end());
    return steps;
}

void OreStorage::StaticPhysics() {
    for (const auto& handle : _stackedResources)
        if (OreItem* item = handle.Get()) item->StaticPhysics();
}

void OreStorage::NormalPhysics() {
    for (const auto& handle : _stackedResources)
        if (OreItem* item = handle.Get()) item->NormalPhysics();
}

void OreStorage::CollapsePhysics() {
    for (const auto& handle : _stackedResources)
        if (OreItem* item = handle.Get()) item->CollapsePhysics();
}

void OreStorage::PlayJiggleEffect() {
    if (JiggleEffect* jiggle = _jiggleEffect.Get()) jiggle->Play();
}

void OreStorage::StartShakeAnimation() {
    if (_isSwaying || !IsActiveAndEnabled()) return;
    // Set before the routine starts, because its loop runs only while the flag is up.
    _isSwaying = true;
    _elapsedTime = 0;
    _sway = StartRoutine(Co_Sway(dv::Handle<OreStorage>(this)), "Sway");
}

void OreStorage::StopShakeAnimation() {
    _isSwaying = false;
    StopRoutine(_sway);
    StaticPhysics();
}

dv::Routine OreStorage::Co_Sway(dv::Handle<OreStorage> inSelf) {
    // The first sway to start while the switch is on uses it up: that pile collapses instead of
    // swaying.
    if (OreDevSwitches::Current().IsCollapse) {
        OreDevSwitches::Current().IsCollapse = false;
        inSelf->CollapsePhysics();
        co_return;
    }
    while (inSelf && inSelf->_isSwaying) {
        co_await dv::WaitSeconds(SWAY_TICK);
        // The pile may be destroyed or told to stop during the wait, so both are checked again
        // before it is touched.
        if (!inSelf || !inSelf->_isSwaying) co_return;
        inSelf->_elapsedTime += dv::Time::DeltaTime();
        inSelf->SwayOnce();
    }
}

void OreStorage::SwayOnce() {
    const int perRow = std::max(1, _resourcesPerRow);
    const float wave = std::sin(_elapsedTime * _swaySpeed);
    for (std::size_t i = 0; i < _stackedResources.size(); ++i) {
        OreItem* item = _stackedResources[i].Get();
        if (!item) continue;
        // Off screen nobody sees the sway: a culled item keeps its pose until it shows again.
        const dv::SpriteRenderer* image = item->GetImage();
        if (image && !image->Enabled()) continue;
        // The factor grows with the row. At the defaults row 2 has m = 0.4, so at the wave's peak
        // it tilts 1.4 * 30 = 42 degrees and shifts 0.8 * sin(42 degrees), about 0.54, sideways.
        // Row 0 tilts 30 degrees without a shift.
        const float m = _heightSwayMultiplier * static_cast<float>(static_cast<int>(i) / perRow);
        const float angle = (m + 1) * _swayMaxAngle * wave;
        // Offsets start from the stored slot, not the current position, so they do not add up from
        // tick to tick.
        const dv::Vector3 slot = _originalLocalPositions[i];
        dv::SceneObject* object = item->Owner();
        object->SetLocalRotation(angle);
        object->SetLocalPosition({slot.X + 2 * m * std::sin(angle * dv::Mathf::DEG_TO_RAD),
                                  slot.Y + (m + 0.01f) * MineRandom::Range(0.f, 0.5f), slot.Z});
    }
}

void OreStorage::OnDestroy() {
    _isSwaying = false;
    StopRoutine(_sway);
    StaticPhysics();
}

}  // namespace deepvein
