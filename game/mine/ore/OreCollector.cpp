/*
 * Takes ore items through three stages: thrown onto the ground, gathered into a miner's pile, and
 * flown from there into the facility's pile. Initialize has to come before SetCollectTarget,
 * because it wipes the registrations. _groundResources lists what waits on the floor and
 * _resourceToMiner tells whose it is, so a miner gathers only its own ore. Transfers draw items
 * out of the miner's pile, fly them by tween or by routine, and both kinds end in FinishFlight.
 * Flights span many frames, so they hold handles and look their objects up again after waiting.
 */
#include "game/mine/ore/OreCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/mine/ore/OreItem.h"
#include "game/mine/ore/OrePoolManager.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/random/MineRandom.h"
#include "game/sound/SoundHelper.h"

namespace deepvein {
namespace {
constexpr float PICK_UP_GAP = 0.05f;
constexpr float QUICK_FLIGHT = 0.3f;

// Index fills the upper 32 bits and Generation the lower ones, so an object that reuses an index
// under a new generation gets another key: index 3, generation 2 gives 3 * 2^32 + 2.
std::uint64_t Key(const dv::Object* inObject) {
    const dv::ObjectId id = inObject->Id();
    return (static_cast<std::uint64_t>(id.Index) << 32) | id.Generation;
}

// Quadratic curve that starts at a and ends at c but is only pulled towards b: halfway it lies at
// a/4 + b/2 + c/4, so a middle point raised by 120 lifts the curve by 60.
dv::Vector3 Bezier(dv::Vector3 a, dv::Vector3 b, dv::Vector3 c, float t) {
    return dv::Vector3::Lerp(dv::Vector3::Lerp(a, b, t), dv::Vector3::Lerp(b, c, t), t);
}

// A z rotation turned part of the way back to none (the short way round).
float TowardsNone(float inDegrees, float inFactor) {
    // fmod keeps the sign, so the angle lies between -360 and 360 before it is folded to the short
    // side: 270 becomes -90, and a factor of 0.5 then leaves -45.
    float angle = std::fmod(inDegrees, 360.f);
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle * (1 - std::clamp(inFactor, 0.f, 1.f));
}

dv::SceneObject* OreParentOf(OreStorage* inStorage) {
    if (!inStorage) return nullptr;
    dv::SceneObject* parent = inStorage->_rtOreParent.Get();
    return parent ? parent : inStorage->Owner();
}

// A pooled or destroyed item has left the flight it was on.
bool InFlight(const OreItem* inItem) {
    return inItem && inItem->Owner()->ActiveSelf() && !inItem->IsDestroying();
}

// A null miner or one that is no IOreMiner fails the cast and counts as step 1.
int StepOf(const dv::Component* inMiner) {
    const auto* miner = dynamic_cast<const IOreMiner*>(inMiner);
    return miner ? miner->Step() : 1;
}
}  // namespace

void OreCollector::Initialize(OreStorage* inFacilityStorage, dv::SceneObject* inOreParent) {
    _facilityStorage = inFacilityStorage;
    _facilityOreParent = inOreParent;
    ClearResources();
}

OreStorage* OreCollector::FacilityStorage() const {
    return _facilityStorage.Get();
}

void OreCollector::SetCollectTarget(dv::Component* inMiner, OreStorage* inStorage) {
    if (!inMiner) return;
    const dv::Handle<dv::Component> miner(inMiner);
    for (auto& [who, storage] : _minerStorages)
        if (who == miner) {
            // One entry per miner: registering again swaps the pile in place. A null pile keeps
            // the entry, but StorageOf then answers null and the miner gathers nothing.
            storage = inStorage;
            return;
        }
    _minerStorages.emplace_back(miner, inStorage);
}

OreStorage* OreCollector::StorageOf(const dv::Component* inMiner) const {
    if (!inMiner) return nullptr;
    for (const auto& [who, storage] : _minerStorages)
        if (who.Get() == inMiner) return storage.Get();
    return nullptr;
}

// Null has two meanings here: the item has no entry, or its miner no longer exists.
dv::Component* OreCollector::MinerOf(const OreItem* inItem) const {
    if (!inItem) return nullptr;
    const auto it = _resourceToMiner.find(Key(inItem));
    return it == _resourceToMiner.end() ? nullptr : it->second.Get();
}

void OreCollector::Forget(const OreItem* inItem) {
    if (inItem) _resourceToMiner.erase(Key(inItem));
}

void OreCollector::SpawnGroundResource(dv::Vector3 inStart, dv::Component* inMiner, float inSpawnInterval) {
    OreStorage* storage = _facilityStorage.Get();
    if (!storage) return;
    OreItem* item = storage->CreateResource({0, 0, 0}, StepOf(inMiner));
    if (!item) return;
    dv::SceneObject* object = item->Owner();
    if (dv::SceneObject* parent = _facilityOreParent.Get()) object->SetParent(parent, true);
    // Scale and position are set after the parent changes, so they hold under the new parent
    // whatever place CreateResource gave the item.
    object->SetLocalScale({1, 1, 1});
    object->SetPosition(inStart);
    item->NormalPhysics();
    _resourceToMiner[Key(item)] = dv::Handle<dv::Component>(inMiner);
    // An inactive collector starts no routine: the item then drops without a throw but is still
    // listed for pick-up.
    if (IsActiveAndEnabled())
        StartRoutine(Co_ApplyDelayedBounce(dv::Handle<OreItem>(item), inSpawnInterval), "Bounce");
    _groundResources.emplace_back(item);
}

dv::Routine OreCollector::Co_ApplyDelayedBounce(dv::Handle<OreItem> inItem, float inSpawnInterval) {
    // One draw drives both pushes: with 120, ApplyBounce throws 180 to 240 towards negative x and
    // 180 to 300 upwards, and the later press is 60 downwards.
    const float force = MineRandom::Range(100.f, 140.f);
    inItem->ApplyBounce(force);
    co_await dv::WaitSeconds(inSpawnInterval);
    OreItem* item = inItem.Get();
    if (!item) co_return;
    // Pieces still rising are pressed back down so the spray stays low over the floor.
    if (dv::Rigidbody2D* body = item->_rigidbody.Get(); body && body->Velocity().Y > -5)
        body->AddForce({0, -0.5f * force}, dv::EForceMode::Impulse);
}

void OreCollector::CheckAndCollectNearbyResources(float inMinerX, dv::Component* inMiner) {
    if (!StorageOf(inMiner)) return;
    dv::SceneObject* parent = _facilityOreParent.Get();
    // Distances are measured in the ore parent's space, so _collectDistance is in that space's
    // units, not the world's.
    const float p = parent ? parent->InverseTransformPoint({inMinerX, 0, 0}).X : inMinerX;
    Owner()->SetPosition({inMinerX, _groundY, 0});

    struct Pick {
        float Distance;
        dv::Handle<OreItem> Item;
    };
    std::vector<Pick> picks;
    const dv::Handle<dv::Component> miner(inMiner);
    // Runs from the newest entry to the oldest, so erasing one does not shift those still to be
    // visited.
    for (std::size_t n = _groundResources.size(); n-- > 0;) {
        OreItem* item = _groundResources[n].Get();
        if (!item) {
            _groundResources.erase(_groundResources.begin() + static_cast<std::ptrdiff_t>(n));
            continue;
        }
        const auto owner = _resourceToMiner.find(Key(item));
        if (owner == _resourceToMiner.end() || !(owner->second == miner)) continue;
        const float x =
            parent ? parent->InverseTransformPoint(item->Owner()->Position()).X : item->Owner()->Position().X;
        const float distance = std::fabs(x - p);
        // The reach limits only the side below p. With p = 100 and a reach of 20, an item at 85 is
        // taken, one at 70 stays, and one at 400 is taken however far off it is.
        if (x < p && distance > _collectDistance) continue;
        // Leaves the list at once, since this runs again while the sequence is still working and
        // would otherwise pick the same item twice.
        _groundResources.erase(_groundResources.begin() + static_cast<std::ptrdiff_t>(n));
        // Keeps the picks sorted nearest first. An equal distance goes in front of the one already
        // there, and as older items are visited later, ties end up in spawn order.
        const auto at = std::lower_bound(
            picks.begin(), picks.end(), distance,
            [](const Pick& inPick, float inDistance) { return inPick.Distance < inDistance; });
        picks.insert(at, Pick{distance, dv::Handle<OreItem>(item)});
    }
    if (picks.empty() || !IsActiveAndEnabled()) return;
    std::vector<dv::Handle<OreItem>> items;
    items.reserve(picks.size());
    for (const Pick& pick : picks) items.push_back(pick.Item);
    StartRoutine(Co_CollectSequence(dv::Handle<OreCollector>(this), std::move(items), miner), "Collect");
}

dv::Routine OreCollector::Co_CollectSequence(dv::Handle<OreCollector> inSelf,
                                             std::vector<dv::Handle<OreItem>> inItems,
                                             dv::Handle<dv::Component> inMiner) {
    for (const auto& item : inItems) {
        // The collector may be destroyed during a gap, so its handle is tested before each item.
        // The pile is looked up per item too, so a new registration redirects the items still to
        // come.
        if (!inSelf) co_return;
        inSelf->CollectToMinerStorage(item.Get(), inMiner.Get());
        co_await dv::WaitSeconds(PICK_UP_GAP);
    }
}

void OreCollector::CollectToMinerStorage(OreItem* inItem, dv::Component* inMiner) {
    OreStorage* storage = StorageOf(inMiner);
    if (!storage || !inItem) return;
    dv::SceneObject* object = inItem->Owner();
    // Parent first: start, middle and end are all local to the pile's ore parent, so start is read
    // only after this change.
    object->SetParent(OreParentOf(storage), true);
    storage->EnqueueResource(inItem);
    if (!InFlight(inItem)) return;  // a full pile sent it back to the pool
    // Asked after the item has been queued, in the same order as in FinishFlight.
    const dv::Vector3 end = storage->CalculateStackLocalPosition();
    // Made static so that gravity and collisions do not pull the item off its arc; this also wakes
    // a piece that had landed.
    inItem->StaticPhysics();
    const dv::Vector3 start = object->LocalPosition();
    const dv::Vector3 mid = (start + end) * 0.5f + dv::Vector3{0, MineRandom::Range(100.f, 150.f), 0};
    StartRoutine(Co_MoveAlongArc(dv::Handle<OreItem>(inItem), start, mid, end, _flyDuration * 0.5f), "Arc");
}

dv::Routine OreCollector::Co_MoveAlongArc(dv::Handle<OreItem> inItem, dv::Vector3 inStart, dv::Vector3 inMid,
                                          dv::Vector3 inEnd, float inDuration) {
    float time = 0;
    while (true) {
        co_await dv::NextFrame{};
        OreItem* item = inItem.Get();
        if (!InFlight(item)) co_return;
        dv::SceneObject* object = item->Owner();
        time += dv::Time::DeltaTime();
        // Tested before the division below, so a duration of 0 ends here, and a long frame lands
        // exactly on the end instead of overshooting.
        if (time >= inDuration) {
            object->SetLocalPosition(inEnd);
            object->SetLocalRotation(0);
            co_return;
        }
        const float t = std::clamp(time / inDuration, 0.f, 1.f);
        object->SetLocalPosition(Bezier(inStart, inMid, inEnd, t));
        // The factor reaches 1 halfway through the flight, so the item is upright from then on. It
        // works on the current angle each frame, so the turn back speeds up as it goes.
        object->SetLocalRotation(TowardsNone(object->LocalRotation(), 2 * time / inDuration));
    }
}

void OreCollector::TransferToStorage(dv::Component* inMiner, bool inDestroy, float inTotalDuration,
                                     bool /*inFirstSibling*/) {
    if (OreStorage* from = StorageOf(inMiner))
        TransferAllResources(from, _facilityStorage.Get(), inDestroy, inTotalDuration);
}

void OreCollector::TransferAllResources(OreStorage* inFrom, OreStorage* inTo, bool inDestroy,
                                        float inTotalDuration, bool /*inFirstSibling*/) {
    if (!inFrom || !inTo || inFrom->GetStackCount() == 0) return;
    if (inTotalDuration <= 0)
        TransferResourcesSyncImmediate(inFrom, inTo, inDestroy);
    else
        TransferResourcesWithDelay(inFrom, inTo, inDestroy, inTotalDuration);
}

void OreCollector::TransferResourcesSyncImmediate(OreStorage* inFrom, OreStorage* inTo, bool inDestroy) {
    // The pile is emptied before the first flight is built, because n, the final number of items,
    // sets the arc heights below.
    std::vector<OreItem*> items;
    while (OreItem* item = inFrom->GetNextResource().first) items.push_back(item);
    const auto n = static_cast<float>(items.size());
    dv::SceneObject* parent = OreParentOf(inTo);
    const dv::Handle<OreStorage> to(inTo);
    // The list holds weak pointers only and would grow with each transfer if finished flights were
    // not dropped here.
    std::erase_if(_flights, [](const std::weak_ptr<dv::Tween>& w) { return w.expired(); });
    for (std::size_t i = 0; i < items.size(); ++i) {
        OreItem* item = items[i];
        dv::SceneObject* object = item->Owner();
        object->SetParent(parent, true);
        item->StaticPhysics();
        const dv::Vector3 start = object->LocalPosition();
        const dv::Vector3 target{0, 0, 0};
        // Later items fly higher: the factor runs from 0.5 to just below 1. With four items and a
        // draw of 120 each, the heights are 60, 75, 90 and 105.
        const float h = MineRandom::Range(100.f, 150.f) * (static_cast<float>(i) * 0.5f / n + 0.5f);
        const dv::Vector3 mid = (start + target) * 0.5f + dv::Vector3{0, h, 0};
        // The path starts where the item is; it passes the raised middle and ends on the pile's origin.
        auto path = dv::Tweens::Path(object, {parent->TransformPoint(mid), parent->TransformPoint(target)},
                                     QUICK_FLIGHT, dv::EPathType::CatmullRom);
        path->SetEase(dv::EEase::OutQuad);
        auto spin = dv::Tweens::LocalRotate(object, 360, QUICK_FLIGHT, dv::ERotateMode::Beyond);
        spin->SetEase(dv::EEase::OutQuad);
        auto grow = dv::Tweens::Scale(object, 1.2f, QUICK_FLIGHT / 2);
        grow->SetEase(dv::EEase::OutQuad);
        const dv::Handle<dv::SceneObject> handle(object);
        // Growing takes the first 0.15 s and this shrinks the item back over the second, so it is
        // at normal size as the 0.3 s flight ends.
        grow->OnComplete([handle] {
            if (dv::SceneObject* o = handle.Get())
                dv::Tweens::Scale(o, 1.f, QUICK_FLIGHT / 2)->SetEase(dv::EEase::InQuad);
        });
        auto sequence = dv::Tweens::MakeSequence();
        sequence->Append(path).Join(spin).Join(grow);
        sequence->SetTarget(object->Id());
        // Item 0 leaves at once and item 3 after 0.15 s, so ten items take 0.45 s plus one flight,
        // 0.75 s in all.
        if (const float delay = static_cast<float>(i) * QUICK_STAGGER; delay > 0) sequence->SetDelay(delay);
        const dv::Handle<OreCollector> self(this);
        const dv::Handle<OreItem> itemHandle(item);
        // Collector, item and pile can each be gone by the time of landing. Handles turn that into
        // null, which FinishFlight accepts for the item and the pile.
        sequence->OnComplete([self, itemHandle, to, inDestroy] {
            if (OreCollector* collector = self.Get())
                collector->FinishFlight(itemHandle.Get(), to.Get(), inDestroy);
        });
        _flights.push_back(sequence);
    }
}

void OreCollector::TransferResourcesWithDelay(OreStorage* inFrom, OreStorage* inTo, bool inDestroy,
                                              float inTotalDuration) {
    const int count = inFrom->GetStackCount();
    std::vector<OreItem*> taken;
    for (int i = 0; i < count; ++i) {
        OreItem* item = inFrom->GetNextResource().first;
        if (!item) break;
        taken.push_back(item);
    }
    if (taken.empty() || !IsActiveAndEnabled()) return;
    // For 5 items over 1.25 s the step is 0.25 s and the delays run from 0 to 1.0. A total below
    // SPREAD_FLIGHT makes the step negative, and then no item waits.
    const float step = count > 1 ? (inTotalDuration - SPREAD_FLIGHT) / static_cast<float>(count - 1) : 0.f;
    const dv::Handle<OreCollector> self(this);
    const dv::Handle<OreStorage> to(inTo);
    for (std::size_t k = 0; k < taken.size(); ++k) {
        // Sends in reverse: the item drawn last from the pile leaves first and carries the highest
        // sorting order.
        const std::size_t index = taken.size() - 1 - k;
        OreItem* item = taken[index];
        item->SetSortingOrder(static_cast<int>(index));
        StartRoutine(Co_SendToStorage(self, dv::Handle<OreItem>(item), to, inDestroy,
                                      static_cast<float>(k) * step, SPREAD_FLIGHT),
                     "Send");
    }
}

dv::Routine OreCollector::Co_SendToStorage(dv::Handle<OreCollector> inSelf, dv::Handle<OreItem> inItem,
                                           dv::Handle<OreStorage> inTo, bool inDestroy, float inDelay,
                                           float inFlight) {
    if (!inItem) co_return;
    // inDelay is the landing time, not the start: a delay of 1.0 with a flight of 0.25 leaves
    // after 0.75 s. The item stays under its old parent until then.
    if (inDelay > 0) co_await dv::WaitSeconds(inDelay - inFlight);
    OreItem* item = inItem.Get();
    OreStorage* to = inTo.Get();
    if (!InFlight(item) || !to || !inSelf) co_return;
    dv::SceneObject* object = item->Owner();
    object->SetParent(OreParentOf(to), true);
    item->StaticPhysics();
    const dv::Vector3 start = object->LocalPosition();
    const dv::Vector3 target{0, 0, 0};
    const dv::Vector3 mid = (start + target) * 0.5f + dv::Vector3{0, MineRandom::Range(100.f, 150.f), 0};
    const double startTime = dv::Time::GameTime();
    const double endTime = startTime + inFlight;
    while (dv::Time::GameTime() < endTime) {
        const float t =
            endTime > startTime
                ? std::clamp(static_cast<float>((dv::Time::GameTime() - startTime) / inFlight), 0.f, 1.f)
                : 0.f;
        // Smoothstep eases both ends of the flight: a quarter of the time gives 0.156 of the way,
        // and half the time gives half.
        const float s = std::clamp(t * t * (3 - 2 * t), 0.f, 1.f);
        object->SetLocalPosition(Bezier(start, mid, target, s));
        object->SetLocalRotation(TowardsNone(object->LocalRotation(), 2 * s));
        // Swells to 1.2 at the middle of the way and is back at 1 on arrival.
        const float scale = 1 + 0.2f * std::sin(dv::Mathf::PI * s);
        object->SetLocalScale({scale, scale, 1});
        co_await dv::NextFrame{};
        // The item may have been pooled or destroyed during the frame, so it is fetched and
        // checked again before it is touched.
        item = inItem.Get();
        if (!InFlight(item)) co_return;
        object = item->Owner();
    }
    if (OreCollector* collector = inSelf.Get()) collector->FinishFlight(item, inTo.Get(), inDestroy);
}

void OreCollector::FinishFlight(OreItem* inItem, OreStorage* inTo, bool inDestroy) {
    if (!InFlight(inItem)) return;
    dv::SceneObject* object = inItem->Owner();
    // Reset before the branches, so an item going back to the pool does not take the flight's
    // rotation or scale with it.
    object->SetLocalPosition({0, 0, 0});
    object->SetLocalRotation(0);
    object->SetLocalScale({1, 1, 1});
    if (SoundHelper* sound = SoundHelper::Instance()) sound->pomodoro_released();
    // Must happen before the item is pooled, or a reused item would still count as the old
    // miner's.
    Forget(inItem);
    if (!inTo) return;
    if (inDestroy) {
        inTo->PlayJiggleEffect();
        if (OrePoolManager* pool = OrePoolManager::Instance()) pool->ReturnToPool(inItem);
        return;
    }
    inTo->EnqueueResource(inItem);
    // Queueing can send the item back to the pool when the pile is full; it must not be placed or
    // sorted after that.
    if (!InFlight(inItem)) return;
    inItem->SetSortingOrder(inTo->GetStackCount());
    object->SetLocalPosition(inTo->CalculateStackLocalPosition());
}

// Touches only ore waiting on the ground. Items in piles or in the air go on, and the facility's
// pile stays set, but each miner needs SetCollectTarget again before it can gather or transfer.
void OreCollector::ClearResources() {
    OrePoolManager* pool = OrePoolManager::Instance();
    for (const auto& handle : _groundResources)
        if (OreItem* item = handle.Get()) {
            Forget(item);
            if (pool) pool->ReturnToPool(item);
        }
    _groundResources.clear();
    _minerStorages.clear();
}

// The flights above draw from the same range themselves, so a change here does not alter them.
float OreCollector::GetArcHeight() {
    return MineRandom::Range(100.f, 150.f);
}

// Only tween flights need stopping by hand; the pick-up and spread routines test the collector's
// handle themselves.
void OreCollector::OnDestroy() {
    for (const auto& flight : _flights)
        if (auto tween = flight.lock()) tween->Kill();
    _flights.clear();
}

}  // namespace deepvein
