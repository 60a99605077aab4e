#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class SceneTest : public test::EngineTest {
protected:
    SceneTest() {
        SceneManager::Register("TestA", [] { SceneObject::Create("a-object"); });
        SceneManager::Register("TestB", [] { SceneObject::Create("b-object"); });
    }
};

TEST_F(SceneTest, LoadReplacesSceneButKeepsSurvivors) {
    ASSERT_TRUE(SceneManager::LoadScene("TestA"));
    auto* keeper = SceneObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    Handle<SceneObject> a(TheEngine->FindObject("a-object"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(SceneManager::LoadScene("TestB"));
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_NE(TheEngine->FindObject("keeper"), nullptr);
    EXPECT_NE(TheEngine->FindObject("b-object"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    ASSERT_TRUE(SceneManager::LoadScene("TestA"));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(Logs.Contains(ELogLevel::Error, "[SceneManager] Scene not found: Nowhere"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone);
    EXPECT_FALSE(op->Succeeded);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrame) {
    auto op = SceneManager::LoadSceneAsync("TestB");
    EXPECT_FALSE(op->IsDone);
    EXPECT_EQ(TheEngine->FindObject("b-object"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->IsDone);
    EXPECT_TRUE(op->Succeeded);
    EXPECT_NE(TheEngine->FindObject("b-object"), nullptr);
}

TEST_F(SceneTest, TemplatesMakeFreshCopiesAndResourcesMayBeAbsent) {
    Templates::Register("Test/Crate", [](SceneObject* parent) {
        auto* crate = SceneObject::Create("Crate", parent);
        SceneObject::Create("Lid", crate);
        return crate;
    });
    auto* first = Templates::Instantiate("Test/Crate");
    auto* second = Resources::Instantiate("Test/Crate");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    first->FindChild("Lid")->SetName("changed");
    EXPECT_NE(second->FindChild("Lid"), nullptr);

    EXPECT_EQ(Resources::Instantiate("Popups/NoSuchPopup"), nullptr);
    EXPECT_FALSE(Resources::Exists("Popups/NoSuchPopup"));
    EXPECT_FALSE(Resources::LoadText("NoSuchSettings").has_value());
    Resources::RegisterText("Test/Settings", "{}");
    EXPECT_EQ(Resources::LoadText("Test/Settings").value(), "{}");
}

}  // namespace
}  // namespace dv
