/*
 * Tests the managers that are reached through a static Instance(): one kind finds or creates its
 * object, the other makes its own under a fixed name. The cases follow Instance() through repeated
 * access, a manager already in the scene, quitting, destruction and a change of engine. The
 * quitting and destroyed states are remembered outside the manager object, so the tests check when
 * they block creation and when they are cleared.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SingletonMono.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

using namespace dv;

// Takes the default behaviour: an existing component is used if there is one, otherwise an object
// with a generated name is made.
class TestManager : public SingletonMono<TestManager> {
public:
    int Value = 0;
};

class TestOwnManager : public OwnInstance<TestOwnManager> {
public:
    static constexpr const char* INSTANCE_NAME = "[SINGLETON] TestOwnManager";
};

class TestOnceManager : public OwnInstance<TestOnceManager> {
public:
    static constexpr const char* INSTANCE_NAME = "[SINGLETON] TestOnceManager";
    // Once destroyed, it is not made again within the same engine; TestOwnManager leaves this at
    // its default and does come back.
    static constexpr bool RECREATE = false;
};

class SingletonTest : public test::EngineTest {};

TEST_F(SingletonTest, SecondAccessReturnsTheSameObjectAndCreatesNothing) {
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    // Counting the roots before the second access shows that it made no extra object, which
    // comparing pointers alone would not.
    const auto roots = TheEngine->Roots().size();
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(TheEngine->Roots().size(), roots);
    // The qualified name; compilers spell the anonymous namespace differently.
    const std::string name = first->Owner()->Name();
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(name.rfind("(singleton) deepvein::", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with("::TestManager")) << name;
    EXPECT_TRUE(first->Owner()->SurvivesSceneLoad());
}

TEST_F(SingletonTest, ManagerPlacedInSceneIsFoundAndNotCopied) {
    // Placed before the first access, so Instance() has something to find and need not create.
    auto* placed = SceneObject::Create("placed")->AddComponent<TestManager>();
    placed->Value = 7;
    EXPECT_EQ(TestManager::Instance(), placed);
    EXPECT_EQ(TheEngine->Roots().size(), 1u) << "no (singleton) object made";
    // Only a manager that Instance() created is marked to survive; a placed one keeps its scene's
    // lifetime.
    EXPECT_FALSE(placed->Owner()->SurvivesSceneLoad());
}

TEST_F(SingletonTest, AfterQuitInstanceIsNoneUntilAManagerIsCreatedAgain) {
    ASSERT_NE(TestManager::Instance(), nullptr);
    Application::Quit();
    Frames(1);
    // After the quit, Instance() must return null without leaving a new object behind, so the
    // roots are counted again.
    const auto roots = TheEngine->Roots().size();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TheEngine->Roots().size(), roots);
    // A new component clears the quitting flag (as at the next start).
    SceneObject::Create("again")->AddComponent<TestManager>();
    EXPECT_NE(TestManager::Instance(), nullptr);
}

// A quit or a destroy belongs to the engine it happened in: the next engine gets
// its managers again, as the next start of the game would.
TEST_F(SingletonTest, ANewEngineForgetsTheQuitAndTheDestroyOfTheOldOne) {
    ASSERT_NE(TestManager::Instance(), nullptr);
    TestOnceManager* once = TestOnceManager::Instance();
    ASSERT_NE(once, nullptr);
    // The destroy comes before the quit, so the null below is due to the destruction and not to
    // quitting.
    SceneObject::Destroy(once->Owner());
    Frames(1);
    ASSERT_EQ(TestOnceManager::Instance(), nullptr);
    Application::Quit();
    Frames(1);
    ASSERT_EQ(TestManager::Instance(), nullptr);

    // The old engine is ended before the new one is built. Assigning directly would construct the
    // new engine while the old one was still alive.
    TheEngine.reset();
    TheEngine = std::make_unique<Engine>();
    // Asked before Instance() is called, so it is the new engine and not a new manager that
    // cleared the mark.
    EXPECT_FALSE(TestOnceManager::WasDestroyed());
    TestManager* fresh = TestManager::Instance();
    ASSERT_NE(fresh, nullptr) << "the old engine's quit must not empty the new one";
    EXPECT_EQ(fresh->Value, 0);
    EXPECT_TRUE(fresh->Owner()->SurvivesSceneLoad());
    EXPECT_NE(TestOnceManager::Instance(), nullptr) << "destroyed in the old engine only";
}

TEST_F(SingletonTest, OwnInstanceIsMadeOnDemandWithItsName) {
    TestOwnManager* m = TestOwnManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Owner()->Name(), "[SINGLETON] TestOwnManager");
    EXPECT_EQ(TestOwnManager::Instance(), m);
    SceneObject::Destroy(m->Owner());
    // The frame completes the destruction, so the next access has to make a new object. The old
    // pointer must not be used after it.
    Frames(1);
    EXPECT_NE(TestOwnManager::Instance(), nullptr) << "made again after destruction";
}

TEST_F(SingletonTest, ManagerThatIsNotRecreatedStaysNoneAfterDestroy) {
    TestOnceManager* m = TestOnceManager::Instance();
    ASSERT_NE(m, nullptr);
    SceneObject::Destroy(m->Owner());
    Frames(1);
    // WasDestroyed tells this null from the one after a quit: no quit has happened here.
    EXPECT_TRUE(TestOnceManager::WasDestroyed());
    EXPECT_EQ(TestOnceManager::Instance(), nullptr);
}

}  // namespace
}  // namespace deepvein
