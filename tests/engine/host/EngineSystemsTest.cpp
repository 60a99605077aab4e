// Every engine makes its own systems when it is made; dropping it leaves nothing for the next.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace dv {
namespace {

// The one event loops, so an instance of it does not run out during the few frames a test plays.
constexpr const char* BANK = R"({"buses": ["bus:/SFX"],
  "events": {"event:/SFX/loop": {"file": "loop.wav", "bus": "bus:/SFX", "loop": true}}})";

TEST(EngineSystemsTest, TheEngineMakesEverySystemButTheHostsAtOnce) {
    Engine engine;
    for (ESystem slot : {ESystem::Input, ESystem::WebRequests, ESystem::Physics, ESystem::Tweens,
                         ESystem::Animators, ESystem::Sound, ESystem::Draw})
        EXPECT_NE(engine.System(slot), nullptr) << "slot " << static_cast<int>(slot) << " before any use";
    // These two slots belong to the host and stay null until it fills them.
    EXPECT_EQ(engine.System(ESystem::Script), nullptr);
    EXPECT_EQ(engine.System(ESystem::Platform), nullptr);
    // A host's system in an engine slot stands in for the engine's own until it is taken out.
    IEngineSystem stand;
    engine.SetSystem(ESystem::Tweens, &stand);
    EXPECT_EQ(engine.System(ESystem::Tweens), &stand);
    // The slot holds a plain pointer, and stand is declared after engine and so is destroyed
    // first. Clearing the slot keeps the engine from ending its life with a pointer to a dead
    // object.
    engine.SetSystem(ESystem::Tweens, nullptr);
    EXPECT_EQ(engine.System(ESystem::Tweens), &engine.SystemAs<IEngineSystem>(ESystem::Tweens));
}

TEST(EngineSystemsTest, ANewEngineStartsWithNothingOfTheOldOne) {
    // Declared outside the block below, because the numbers must outlive the first engine to be
    // compared with those of the second.
    std::vector<int> firstDraws;
    {
        Engine engine;
        auto* mover = SceneObject::Create("mover");
        // The duration of 10 is long enough for the tween to be still running after the three
        // frames below.
        Tweens::Move(mover, {100, 0, 0}, 10);
        mover->AddComponent<Rigidbody2D>();
        Physics2D::SetGravity({0, -100});
        ASSERT_TRUE(SoundEngine::Get().LoadBank(BANK));
        SoundEngine::Get().CreateInstance("event:/SFX/loop").Start();
        engine.RunFrames(3);
        // These asserts prove that the first run really had something to leave behind; without
        // them the zeros after the second engine would say nothing.
        ASSERT_EQ(Tweens::ActiveCount(), 1u);
        ASSERT_EQ(Physics2D::BodyCount(), 1);
        ASSERT_EQ(SoundEngine::Get().InstanceCount(), 1u);
        // Drawn after three frames, while the second engine draws before running any. The two
        // match only as long as nothing in those frames takes a number from the generator.
        for (int i = 0; i < 4; ++i) firstDraws.push_back(Random::Range(0, 1'000'000));
    }
    // Made only after the block has closed, so the first engine is already destroyed and the two
    // never exist together.
    Engine engine;
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    // The first run set gravity to -100, so finding the default shows that the setting went with
    // its engine.
    EXPECT_EQ(Physics2D::Gravity(), Physics2D::DEFAULT_GRAVITY);
    EXPECT_FALSE(SoundEngine::Get().HasBank());
    EXPECT_EQ(SoundEngine::Get().InstanceCount(), 0u);
    // The generator starts again from the unseeded start, not where the last run left it.
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(Random::Range(0, 1'000'000));
    EXPECT_EQ(draws, firstDraws);
}

TEST(EngineSystemsTest, CamerasSpritesAndTheInterfaceGoWithTheirEngine) {
    // The draw system is given only the address of this renderer, so it is declared outside the
    // block and outlives the engine that uses it.
    NullRenderer wide;
    // The later check against the default width has meaning only while DEFAULT_WIDTH is something
    // other than 800.
    wide.SetOutputSize({800, 600});
    std::uint64_t firstSpriteOrder = 0;
    {
        Engine engine;
        // Set before the first frame, since the screen takes its size from the renderer when a
        // frame is drawn.
        engine.SystemAs<RenderSystem>(ESystem::Draw).SetRenderer(&wide);
        auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
        camera->IsMain = true;
        firstSpriteOrder = SceneObject::Create("sprite")->AddComponent<SpriteRenderer>()->CreationOrder();
        auto* canvas = SceneObject::Create("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // Made as a child of the canvas, so its image is the one graphic that the pointer layout
        // counts below.
        auto* button = SceneObject::Create("button", canvas);
        button->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {100, 100}, {0, 0});
        button->AddComponent<Image>();
        SceneObject::Create("events")->AddComponent<EventSystem>();
        engine.RunFrames(2);
        // As in the test before, each list and current object is shown to be filled first, so that
        // finding it empty later means something.
        ASSERT_EQ(Screen::Width(), 800);
        ASSERT_EQ(Camera::Main(), camera);
        ASSERT_EQ(SpriteRenderer::All().size(), 1u);
        ASSERT_EQ(Canvas::RootsInDrawingOrder().size(), 1u);
        ASSERT_EQ(Canvas::PointerLayout().Graphics.size(), 1u);
        ASSERT_NE(EventSystem::Current(), nullptr);
    }
    Engine engine;
    // The screen is the default one until this run's platform draws, not the last run's window.
    EXPECT_EQ(Screen::Width(), Screen::DEFAULT_WIDTH);
    EXPECT_EQ(Screen::Height(), Screen::DEFAULT_HEIGHT);
    // The camera was destroyed with its scene object, so anything but null here would be a
    // dangling pointer.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllEnabled().empty());
    EXPECT_TRUE(SpriteRenderer::All().empty());
    EXPECT_TRUE(Canvas::RootsInDrawingOrder().empty());
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_TRUE(Canvas::PointerLayout().Canvases.empty());
    EXPECT_TRUE(Canvas::PointerLayout().Graphics.empty());
    // Drawing order among equals starts over with the run.
    EXPECT_EQ(SceneObject::Create("sprite")->AddComponent<SpriteRenderer>()->CreationOrder(),
              firstSpriteOrder);
    // No renderer was set on this engine, so drawing a frame must not bring back the 800 of the
    // first run.
    engine.RunFrames(1);
    EXPECT_EQ(Screen::Width(), Screen::DEFAULT_WIDTH);
}

}  // namespace
}  // namespace dv
