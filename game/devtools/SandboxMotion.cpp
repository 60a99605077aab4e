/*
 * Builds a small scene with a miner that works in an endless loop, and a button that swaps the
 * music. SandboxDigger drives the loop as a routine: walk to the vein, swing twice, walk home, pay
 * out, pause. The mining animation calls back into OnHit, which throws physical ore pieces, and
 * PayOut sends coins along a path to the interface's counter. Objects that may vanish while a
 * routine, tween or callback is pending are held by handle and looked up again at each use.
 */
#include "game/devtools/SandboxMotion.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/assets/Art.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "game/sound/SoundHelper.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::SceneObject;
using dv::Vector2;
using dv::Vector3;

// Collision groups: the ore only meets its ledge, its walls and itself, never the
// wall-sized collider the sandbox uses for dragging.
constexpr std::uint16_t ORE_GROUP = 0x0002;
// The floor and walls carry this bit and accept only ORE_GROUP, while ore accepts both bits. Ore
// therefore piles up on itself and on the ledge.
constexpr std::uint16_t LEDGE_GROUP = 0x0004;

constexpr float LEDGE_X = -150;
constexpr float VEIN_X = -318;
constexpr float HOME_X = -40;
// The miner stops 68 units to the right of the vein, so the walk there goes left and the walk home
// goes right.
constexpr float DIG_X = -250;
constexpr float WALK_SPEED = 140;  // world units per second
constexpr int MAX_ORE = 28;
constexpr const char* LOBBY_TRACK = "bgm_04_lobby_chill_lofi_retro";
constexpr const char* SHAFT_TRACK = "bgm_02_deep_shaft";

SceneObject* Sprite(const std::string& inName, SceneObject* inParent,
                    std::shared_ptr<const dv::Sprite> inImage, Vector3 inAt, int inOrder,
                    Vector3 inScale = {1, 1, 1}) {
    auto* o = SceneObject::Create(inName, inParent);
    o->SetLocalPosition(inAt);
    o->SetLocalScale(inScale);
    auto* r = o->AddComponent<dv::SpriteRenderer>();
    r->Image = std::move(inImage);
    // BuildWorld adds the "Mine" layer, so it has to run before the first sprite is made here.
    r->SortingLayerName = "Mine";
    r->SortingOrder = inOrder;
    return o;
}

// Makes an invisible box for ore to land on. It gets a collider but no rigid body, unlike the ore
// pieces, so it stays where it is put.
void StaticBox(const std::string& inName, SceneObject* inParent, Vector3 inAt, Vector2 inSize) {
    auto* o = SceneObject::Create(inName, inParent);
    o->SetLocalPosition(inAt);
    auto* box = o->AddComponent<dv::BoxCollider2D>();
    box->Size = inSize;
    box->CategoryBits = LEDGE_GROUP;
    box->MaskBits = ORE_GROUP;
    box->Material.Friction = 0.8f;
}

// A miner that digs the vein over and over; the ore it frees falls onto the ledge.
class SandboxDigger final : public dv::Component {
public:
    dv::Handle<CharacterAnimation> _character;
    dv::Handle<SceneObject> _body;
    dv::Handle<dv::ParticleSystem> _sparkle;
    dv::Handle<SceneObject> _world;

protected:
    void Start() override { StartRoutine(Co_Work(), "Work"); }

private:
    // Walks at an even pace to an x, facing the way it goes.
    dv::Routine Co_WalkTo(float inX) {
        SceneObject* self = Owner();
        const float from = self->Position().X;
        // Only the body child is mirrored. The parent keeps its scale, so the sparkle beside the
        // body is not flipped.
        if (SceneObject* body = _body.Get()) body->SetLocalScale({inX < from ? -1.f : 1.f, 1, 1});
        if (CharacterAnimation* c = _character.Get()) c->PlayAnimation("Walk");
        // The time follows from the distance to keep the pace even: from HOME_X to DIG_X is 210
        // units, which takes 1.5 seconds at 140 units per second.
        auto walk = dv::Tweens::MoveX(self, inX, std::abs(inX - from) / WALK_SPEED);
        walk->SetEase(dv::EEase::Linear);
        dv::WaitUntil arrived([walk] { return !walk->IsActive(); });  // named: see Routine.h
        co_await arrived;
        if (CharacterAnimation* c = _character.Get()) c->PlayAnimation("Idle");
    }

    // Runs until the digger's character is gone. Each co_await hands control back to the engine,
    // so pointers taken before one are not used after it without a new lookup.
    dv::Routine Co_Work() {
        while (true) {
            co_await Co_WalkTo(DIG_X);
            for (int swing = 0; swing < 2; ++swing) {
                CharacterAnimation* c = _character.Get();
                if (!c) co_return;
                // The callback holds a handle in place of the raw pointer, so a hit that arrives
                // after the digger is destroyed does nothing.
                dv::Handle<SandboxDigger> self(this);
                // 1 - swing counts down over the pair: 1 on the first swing and 0 on the second.
                co_await c->Co_PlayMining(
                    [self](float, float, int inRemaining, int inToSpawn) {
                        if (SandboxDigger* d = self.Get()) d->OnHit(inRemaining, inToSpawn);
                    },
                    0.2f, 0.05f, 1 - swing, 5);
                // Looked up again because the character may have been destroyed while the swing
                // was playing.
                if (CharacterAnimation* again = _character.Get()) again->PlayAnimation("Idle");
                co_await dv::WaitSeconds(0.15);
            }
            co_await Co_WalkTo(HOME_X);
            PayOut();
            co_await dv::WaitSeconds(1.6);
        }
    }

    // The hit moment: ore bursts from the vein.
    void OnHit(int inRemaining, int inToSpawn) {
        dv::Trace::Emit("sandbox_hit", {{"remaining", inRemaining}, {"spawn", inToSpawn}});
        if (auto* helper = SoundHelper::Instance()) helper->card_released();
        // The engine's generator: a run with the same seed throws the same ore.
        auto& random = dv::Random::Generator();
        std::uniform_real_distribution<float> spread(0.f, 1.f);
        const auto& tints = Art::OreTints();
        for (int i = 0; i < inToSpawn; ++i) {
            // Pieces start just right of the vein's centre and above it, with x from -294 to -284
            // and y from 230 to 260. Values in braces are evaluated from left to right, so the
            // draws come in a fixed order; adding or moving a draw changes what a given seed
            // produces.
            SceneObject* ore = Sprite("Falling Ore", _world.Get(), Art::Ore(),
                                      {VEIN_X + 24 + 10 * spread(random), 230 + 30 * spread(random), 0}, 6,
                                      {0.55f, 0.55f, 1});
            // The remainder keeps the index within the list of tints, which must hold at least
            // one.
            ore->GetComponent<dv::SpriteRenderer>()->Tint =
                tints[static_cast<std::size_t>(random() % tints.size())];
            auto* shape = ore->AddComponent<dv::BoxCollider2D>();
            // At the object's scale of 0.55 this comes to 22 by 16.5 world units.
            shape->Size = {40, 30};  // in the picture's units; the object's scale makes it a piece
            shape->CategoryBits = ORE_GROUP;
            shape->MaskBits = ORE_GROUP | LEDGE_GROUP;
            shape->Material = {0.6f, 0.35f};
            auto* body = ore->AddComponent<dv::Rigidbody2D>();
            body->Mass = 0.2f;
            body->AngularDrag = 0.5f;
            // Sideways speed is 60 to 180 and upward speed 60 to 200, so each piece leaves up and
            // to the right, away from the left wall.
            body->SetVelocity({60 + 120 * spread(random), 60 + 140 * spread(random)});
            // The spin lies between -360 and 360, so pieces turn either way.
            body->SetAngularVelocity(-360 + 720 * spread(random));
            _ore.emplace_back(ore);
        }
        // The oldest pieces make room for new ones.
        while (_ore.size() > MAX_ORE) {
            // The piece may already be gone, but its entry is removed either way, since the
            // removal is what ends the loop. At five pieces a hit, the sixth hit brings the count
            // to 30 and the two oldest go.
            if (SceneObject* old = _ore.front().Get()) SceneObject::Destroy(old);
            _ore.pop_front();
        }
    }

    // Back home: a sparkle, and coins that fly along a curve to the counter.
    void PayOut() {
        if (dv::ParticleSystem* sparkle = _sparkle.Get()) sparkle->Play();
        // The same 70 units above the miner's feet as the sparkle, so the coins seem to come out
        // of it.
        const Vector3 from = Owner()->Position() + Vector3{0, 70, 0};
        SceneObject* counter = nullptr;
        // A missing counter only costs the pulse at the end: the coins still fly, because their
        // target is a fixed point.
        if (SceneObject* bar = dv::Engine::Current().FindObject("Top Bar")) counter = bar->FindChild("Coin");
        dv::Handle<SceneObject> counterHandle(counter);
        for (int i = 0; i < 6; ++i) {
            SceneObject* coin = Sprite("Flying Coin", nullptr, Art::Coin(), from, 20, {0.6f, 0.6f, 1});
            // Spreads the six coins sideways at -66, -44, -22, 0, 22 and 44.
            const float side = static_cast<float>(i - 3) * 22;
            // The first two points keep each coin's sideways shift and the last is shared, so the
            // coins fan out and then meet at the counter.
            auto path = dv::Tweens::Path(
                coin, {from + Vector3{side, 110, 0}, Vector3{-120 + side, 470, 0}, SANDBOX_MOTION_COUNTER},
                1.1f, dv::EPathType::CatmullRom);
            // Coins leave 0.08 seconds apart. The last one starts after 0.4 and flies for 1.1, so
            // it lands at about 1.5 seconds, within the 1.6 second pause before the next walk.
            path->SetEase(dv::EEase::InQuad).SetDelay(0.08f * static_cast<float>(i));
            dv::Handle<SceneObject> coinHandle(coin);
            path->OnComplete([coinHandle, counterHandle] {
                if (SceneObject* c = coinHandle.Get()) SceneObject::Destroy(c);
                if (auto* helper = SoundHelper::Instance()) helper->pomodoro_released();
                if (SceneObject* target = counterHandle.Get()) {
                    // A pulse lasts 0.18 seconds but coins land 0.08 apart, so the previous pulse
                    // is usually still running. It is ended first, or two sequences would scale
                    // the counter at once.
                    dv::Tweens::Kill(target->Id(), true);
                    auto seq = dv::Tweens::MakeSequence();
                    seq->Append(dv::Tweens::Scale(target, 1.25f, 0.06f))
                        .Append(dv::Tweens::Scale(target, 1.f, 0.12f));
                    // Ties the sequence to the counter's id, which is the key the Kill call above
                    // looks it up by.
                    seq->SetTarget(target->Id());
                }
            });
        }
    }

    std::deque<dv::Handle<SceneObject>> _ore;
};

// Swaps the music between the two tracks; the manager cross-fades.
void SwapMusic() {
    SoundManager* manager = SoundManager::Instance();
    if (!manager) return;
    // The manager reports a path, so the track name is turned into one before comparing. Anything
    // other than the lobby track, including no music, leads to the lobby track.
    const bool lobby = manager->CurrentBGMPath() == SoundManager::EventPath(LOBBY_TRACK, ESOUND_TYPE::BGM);
    const char* next = lobby ? SHAFT_TRACK : LOBBY_TRACK;
    dv::Trace::Emit("sandbox_music", {{"track", next}});
    manager->PlayBGM(next);
}

void BuildMusicButton() {
    // This is the canvas BuildInterface creates, found by its name. If it is not there yet, the
    // scene simply gets no music button.
    SceneObject* canvas = dv::Engine::Current().FindObject("Canvas");
    if (!canvas) return;
    // Sits in the same row as the two language toggles: the second of them ends at x 620, and this
    // starts at 660 and ends at 1040 of the canvas's 1080.
    auto* o = UiTemplates::Rect("Music Button", canvas, {0, 0}, {660, 330}, {380, 90}, {0, 0});
    UiTemplates::FaceButton(o, Art::Button())->OnClick.Add([] { SwapMusic(); });
    UiTemplates::Label(o, "음악 바꾸기 · Music", 34, dv::Color::FromBytes(70, 34, 6));
}

}  // namespace

void BuildSandboxMotion() {
    auto* world = SceneObject::Create("Motion");
    // The ledge the miner works on, with walls that keep the ore in view.
    const float ledgeY = SANDBOX_MOTION_LEDGE_TOP - 24;
    Sprite("Motion Ledge", world, Art::RockLedge(), {LEDGE_X, ledgeY, 0}, 0, {1.7f, 1, 1});
    // The centre is 24 below the ledge top and the box is 48 high, so its upper face lies exactly
    // at SANDBOX_MOTION_LEDGE_TOP, where the miner stands. It spans x from -368 to 68.
    StaticBox("Ledge Floor", world, {LEDGE_X, ledgeY, 0}, {436, 48});
    StaticBox("Left Wall", world, {-372, 320, 0}, {24, 400});
    // The wall's inner face is at x 78, which leaves a gap of 10 beside the floor, too narrow for
    // a piece of 22 by 16.5 to drop through.
    StaticBox("Right Wall", world, {84, 320, 0}, {12, 400});
    Sprite("Vein", world, Art::Ore(), {VEIN_X, 200, 0}, 2, {1.6f, 1.9f, 1})
        ->GetComponent<dv::SpriteRenderer>()
        ->Tint = Art::OreTints().front();

    // The miner: the parent walks, the body child carries the picture the animator swings.
    auto* miner = SceneObject::Create("Motion Miner", world);
    miner->SetActive(false);  // templates fill the fields before the components wake
    miner->SetLocalPosition({HOME_X, SANDBOX_MOTION_LEDGE_TOP, 0});
    auto* body = Sprite("Body", miner, Art::Miner(), {0, 0, 0}, 3);
    auto* animator = body->AddComponent<dv::Animator>();
    animator->SetController(CharacterAnimation::MakeController(0.8f, 0.5f));
    // The component goes on the body and not on the walking parent, so the digger reaches it
    // through a handle.
    auto* character =
        body->AddComponent<CharacterAnimation>();  // beside its animator, which sends it the hit moment
    character->_animator = animator;
    auto* sparkleObject = SceneObject::Create("Sparkle", miner);
    sparkleObject->SetLocalPosition({0, 70, 0});
    auto* sparkle = sparkleObject->AddComponent<dv::ParticleSystem>();
    sparkle->Image = Art::Coin();
    sparkle->ImageScale = 0.3f;
    sparkle->Bursts = {{0, 14}};
    sparkle->Duration = 0.2f;
    sparkle->LifetimeRange = {0.5f, 0.9f};
    sparkle->SpeedRange = {120, 260};
    sparkle->Direction = 90;
    sparkle->Spread = 140;
    sparkle->Gravity = {0, -520};
    sparkle->SortingLayerName = "Mine";
    sparkle->SortingOrder = 19;
    auto* digger = miner->AddComponent<SandboxDigger>();
    digger->_character = character;
    digger->_body = body;
    digger->_sparkle = sparkle;
    // Ore is parented to the world object and not to the miner, so pieces that have been thrown do
    // not move along when the miner walks.
    digger->_world = world;
    miner->SetActive(true);

    BuildMusicButton();
    SoundManager* manager = SoundManager::Instance();
    manager->Initialize();
    manager->SetVolumes();
    if (auto* helper = SoundHelper::Instance()) helper->LobbyBGM();
}

}  // namespace deepvein
