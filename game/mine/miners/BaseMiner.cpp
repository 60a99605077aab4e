/*
 * Gives the mine's miners what they share: state, speeds and capacity, walking, animation, the
 * work gauge and the ore pieces that appear and vanish. Speeds and capacity come from the current
 * row multiplied by the foreman's modifiers, and are worked out anew on each request. MoveMiner
 * turns distance and speed into a tween and calls OnMoveComplete at its end, from where a miner's
 * work can go on. The two routines spread the adding and removing of pieces over frames, and
 * WorkSeconds tells how long a load takes.
 */
#include "game/mine/miners/BaseMiner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "game/mine/miners/MinerSite.h"
#include "game/mine/ore/OreItem.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/trip/MineLayout.h"
#include "game/mine/trip/TripRules.h"
#include "game/ui/SimpleGauge.h"

namespace deepvein {

void BaseMiner::Awake() {
    _currentOrder = FIRST_ORDER;
}

// Ends the walk with the miner, so the tween does not go on moving an object that is being
// destroyed.
void BaseMiner::OnDestroy() {
    if (_move) _move->Kill();
    _move.reset();
}

// Setting the state it already has does nothing and raises no event. The gauge shows during the
// three working states. The new state is stored before the event, so a listener that reads it sees
// the new one.
void BaseMiner::SetCurrentState(MinerState inState) {
    if (inState == _currentState) return;
    const bool working = inState == MinerState::Digging || inState == MinerState::Collecting ||
                         inState == MinerState::Depositing;
    SetGaugeVisible(working);
    _currentState = inState;
    OnStateChanged.Raise(inState);
}

BigNumber BaseMiner::CollectCapacity() const {
    if (!_currentStatic) return {};
    return _currentStatic->capacity * BigNumber(_capacityMultiplier);
}

// A shaft's miner works at mining_spd; any other type, or a miner without data, at transport_spd.
// Without a row the rate is an empty value, which WorkSeconds handles.
BigNumber BaseMiner::CollectPerSecond() const {
    if (!_currentStatic) return {};
    const bool shaft = _data && _data->Type == FacilityType::Shaft;
    return (shaft ? _currentStatic->mining_spd : _currentStatic->transport_spd) *
           BigNumber(_collectSpeedMultiplier);
}

float BaseMiner::MoveSpeed() const {
    return _currentStatic ? _currentStatic->move_spd * _moveSpeedMultiplier : 0;
}

int BaseMiner::Step() const {
    return _data ? _data->Step : 1;
}

void BaseMiner::Initialize(FacilityPtr inData, RowPtr inStatic) {
    Owner()->SetLocalScale({1, 1, 1});
    SyncData(std::move(inData), std::move(inStatic));
}

// Takes new data and a new row, for example after a level change. The foreman's multipliers and
// the carried gold are kept.
void BaseMiner::SyncData(FacilityPtr inData, RowPtr inStatic) {
    _data = std::move(inData);
    _currentStatic = std::move(inStatic);
    Owner()->SetLocalScale({1, 1, 1});
    UpdateCurrentGold();
}

void BaseMiner::SetParentFacility(MinerSite* inFacility) {
    _parentFacility = inFacility;
}

// Stored and applied at the next request for a speed or capacity; a walk under way keeps the
// duration it started with.
void BaseMiner::ApplyForemanEffects(const LocalMinerModifier& inModifier) {
    _moveSpeedMultiplier = inModifier.WalkingSpeedMultiplier;
    _collectSpeedMultiplier = inModifier.MiningSpeedMultiplier;
    _capacityMultiplier = inModifier.LoadCapacityMultiplier;
}

// Measured in the plane from the miner's present place, ignoring Z and the stagger that MoveMiner
// adds.
float BaseMiner::CalculateMoveTime(dv::Vector3 inTarget) const {
    const dv::Vector3 here = Owner()->LocalPosition();
    const float distance = std::hypot(inTarget.X - here.X, inTarget.Y - here.Y);
    return TripRules::WalkSeconds(distance, MoveSpeed());
}

// Gives 0 without a facility or when the miner is not in its list, the same as for the first
// miner.
int BaseMiner::IndexInFacility() const {
    MinerSite* facility = _parentFacility.Get();
    if (!facility) return 0;
    const auto& miners = facility->Miners();
    for (std::size_t i = 0; i < miners.size(); ++i)
        if (miners[i].Get() == this) return static_cast<int>(i);
    return 0;
}

bool BaseMiner::IsWalking() const {
    return _move && _move->IsActive();
}

// A custom time above 0 replaces the computed one. Miners sent to the same target stop beside each
// other: the third has place 2 and ends two staggers to the right and two down.
void BaseMiner::MoveMiner(dv::Vector3 inTarget, float inCustomTime) {
    PlayAnimation("Walk");
    const float duration = inCustomTime > 0 ? inCustomTime : CalculateMoveTime(inTarget);
    const auto place = static_cast<float>(IndexInFacility());
    // The old walk has to end first, or two tweens would pull the same object to different
    // targets.
    if (_move) _move->Kill();
    const float stagger = MineLayout::MINER_STAGGER * place;
    _move = dv::Tweens::LocalMove(Owner(), {inTarget.X + stagger, inTarget.Y - stagger, 0}, duration);
    // Unscaled, so the walk takes its real seconds whatever the game's time scale.
    _move->SetEase(dv::EEase::Linear).SetUnscaled().SetTarget(Owner()->Id());
    dv::Handle<BaseMiner> self(this);
    _move->OnComplete([self] {
        if (BaseMiner* miner = self.Get()) miner->OnMoveComplete();
    });
}

// 1 gives a positive X scale, any other value a negative one. Working from the absolute value
// keeps the size and makes repeated calls harmless: -0.8 with direction 1 becomes 0.8 and stays
// there. The character's object is turned, not the miner's own.
void BaseMiner::RotateMiner(int inDirection) {
    CharacterAnimation* character = _character.Get();
    dv::SceneObject* body = character ? character->Owner() : nullptr;
    if (!body) return;
    dv::Vector3 scale = body->LocalScale();
    scale.X = inDirection == 1 ? std::abs(scale.X) : -std::abs(scale.X);
    body->SetLocalScale(scale);
}

void BaseMiner::UpdateCurrentGold() {
    // Empty hands say nothing: the zeros of a resting crew standing together would run into one another.
    if (dv::Text* text = _txtDepositGold.Get())
        text->Content = CurrentGold > BigNumber(0) ? CurrentGold.ToString() : std::string();
}

void BaseMiner::PlayForemanHitAnimation() {
    if (MinerSite* facility = _parentFacility.Get(); facility && facility->HasForeman())
        facility->PlayForemanAnimation("Hit");
}

void BaseMiner::PlayAnimation(std::string_view inName) {
    if (CharacterAnimation* character = _character.Get()) character->PlayAnimation(inName);
}

// Gives the sprites consecutive orders in the sequence they are found. Starting at 10, three
// sprites get 10, 11 and 12, and _currentOrder is left at 13.
void BaseMiner::SetOrder(int inOrder) {
    _currentOrder = inOrder;
    for (dv::SpriteRenderer* sprite : Owner()->GetComponentsInChildren<dv::SpriteRenderer>(true))
        sprite->SortingOrder = _currentOrder++;
}

void BaseMiner::ShowGauge(float inCurrent, float inTotal) {
    if (SimpleGauge* gauge = _gauge.Get()) gauge->UpdateProgress(inCurrent, inTotal);
}

void BaseMiner::SetGaugeVisible(bool inVisible) {
    if (SimpleGauge* gauge = _gauge.Get()) gauge->Owner()->SetActive(inVisible);
}

// Takes inCount pieces off the pile, one per 0.05 s, each shrinking to nothing before it is
// destroyed. A piece counts as taken even when the pile has none to give, so the routine ends on
// an empty pile as well.
dv::Routine BaseMiner::Co_RemoveResources(dv::Handle<OreStorage> inPile, int inCount) {
    constexpr float INTERVAL = 0.05f;
    int taken = 0;
    float waited = 0;
    while (taken < inCount) {
        co_await dv::NextFrame();
        waited += dv::Time::DeltaTime();
        // A long frame catches up: after 0.12 s two pieces go at once and 0.02 s is carried over.
        while (waited >= INTERVAL && taken < inCount) {
            waited -= INTERVAL;
            ++taken;
            OreStorage* pile = inPile.Get();
            if (!pile) co_return;
            auto [item, slot] = pile->GetLatestResource();
            if (!item) continue;
            dv::SceneObject* object = item->Owner();
            object->SetLocalScale({1, 1, 1});
            auto shrink = dv::Tweens::Scale(object, 0.f, 0.2f);
            // The object may be destroyed by something else during the shrink, so the callback
            // checks a handle.
            dv::Handle<dv::SceneObject> gone(object);
            shrink->SetTarget(object->Id()).OnComplete([gone] {
                if (dv::SceneObject* o = gone.Get()) dv::SceneObject::Destroy(o);
            });
        }
    }
    // As long as the shrink, so the last piece is gone when the routine ends.
    co_await dv::WaitSeconds(0.2);
}

// Fills the pile up to inCount pieces evenly over inTotalTime while the gauge runs along. Pieces
// already there count: with 4 on the pile and inCount 10, 6 are added.
dv::Routine BaseMiner::CreateResourcesOverTime(float inTotalTime, int inCount, int inStep) {
    // Returns false when there is no pile or no piece could be made, which stops the loops below
    // from trying forever. The sorting order is read after the piece is enqueued.
    auto makeOne = [this, inStep](float inDelay) {
        OreStorage* pile = _oreStorage.Get();
        if (!pile) return false;
        OreItem* item = pile->CreateResource(pile->CalculateStackLocalPosition(), inStep);
        if (!item) return false;
        pile->EnqueueResource(item, inDelay);
        item->SetSortingOrder(pile->GetStackCount());
        return true;
    };
    auto count = [this] {
        OreStorage* pile = _oreStorage.Get();
        return pile ? pile->GetStackCount() : 0;
    };
    if (inTotalTime <= 0) {
        while (count() < inCount && makeOne(0)) {
        }
        if (OreStorage* pile = _oreStorage.Get()) pile->StaticPhysics();
        co_return;
    }
    // 10 pieces in 2 s come every 0.2 s. A count of 0 must not divide, so the interval is then the
    // whole time and just the gauge moves.
    const float interval = inCount > 0 ? inTotalTime / static_cast<float>(inCount) : inTotalTime;
    float elapsed = 0, accumulated = 0;
    ShowGauge(0, inTotalTime);
    while (elapsed < inTotalTime) {
        co_await dv::NextFrame();
        const float dt = dv::Time::UnscaledDeltaTime();
        elapsed += dt;
        accumulated += dt;
        while (accumulated >= interval && count() < inCount) {
            // The time is not deducted when no piece was made, so the next frame tries again.
            if (!makeOne(interval)) break;
            accumulated -= interval;
        }
        if (OreStorage* pile = _oreStorage.Get()) pile->StaticPhysics();
        // The last frame may overshoot the total; 2.03 s of 2 s is shown as full.
        ShowGauge(std::min(elapsed, inTotalTime), inTotalTime);
    }
}

float BaseMiner::AsFloat(const BigNumber& inValue) {
    return inValue.Value().convert_to<float>();
}

// A rate of 0 is caught before it reaches TripRules and gives 0 s, so the miner's work ends at
// once instead of never. The facility's ReportZeroRate decides whether the error is logged;
// without a facility it is logged each time.
float BaseMiner::WorkSeconds(const BigNumber& inLoad) const {
    const BigNumber rate = CollectPerSecond();
    if (rate <= BigNumber(0)) {
        if (MinerSite* facility = _parentFacility.Get(); !facility || facility->ReportZeroRate())
            dv::Log::Error("[BaseMiner] the work rate of " + (_data ? _data->GetKey() : std::string("?")) +
                           " at level " + std::to_string(_data ? _data->Level : 0) +
                           " is 0: its work takes 0 s");
        return 0;
    }
    return TripRules::WorkSeconds(inLoad, rate);
}

}  // namespace deepvein
