/*
 * Checks how scenes are replaced: a builder registered under a name creates the objects, and a
 * load runs it and retires the previous scene's objects. LoadScene builds within the call, while
 * LoadSceneAsync returns an operation that a later frame completes. In both forms a failed load
 * must leave the earlier scene active. The last test covers templates and resources, which make
 * copies or return text by path and report an absent path as an empty result.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class SceneTest : public test::EngineTest {
protected:
    // Registering a builder creates nothing yet; the objects appear when a load runs it. Their
    // names differ, so finding one tells which scene was built.
    SceneTest() {
        SceneManager::Register("TestA", [] { SceneObject::Create("a-object"); });
        SceneManager::Register("TestB", [] { SceneObject::Create("b-object"); });
    }
};

TEST_F(SceneTest, LoadReplacesSceneButKeepsSurvivors) {
    ASSERT_TRUE(SceneManager::LoadScene("TestA"));
    auto* keeper = SceneObject::Create("keeper");
    // Marks one object of TestA to outlive the load, while a-object beside it has no such mark and
    // must go.
    keeper->DontDestroyOnLoad();
    Handle<SceneObject> a(TheEngine->FindObject("a-object"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(SceneManager::LoadScene("TestB"));
    // The new scene is built by the call above, but the old objects are freed during a frame, so
    // the handle is checked after it.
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
    // An unknown name still yields an operation to query, already done and failed, so callers need
    // no null check for this case.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone);
    EXPECT_FALSE(op->Succeeded);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrame) {
    auto op = SceneManager::LoadSceneAsync("TestB");
    // The call only queues the work: b-object must not exist until a frame has run.
    EXPECT_FALSE(op->IsDone);
    EXPECT_EQ(TheEngine->FindObject("b-object"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->IsDone);
    EXPECT_TRUE(op->Succeeded);
    EXPECT_NE(TheEngine->FindObject("b-object"), nullptr);
}

// A builder that fails half-way: its objects go, the error names the scene, the old scene stays.
TEST_F(SceneTest, AThrowingBuilderFailsTheLoadCleanly) {
    struct Marker : Component {
        // Counts through a pointer that the builder must set before the object can be destroyed;
        // it starts out null.
        void OnDestroy() override { ++*Destroyed; }
        int* Destroyed = nullptr;
    };
    int halfDestroyed = 0;
    // The builder keeps a reference to the local counter, so it may run only within this test.
    SceneManager::Register("Broken", [&halfDestroyed] {
        auto* half = SceneObject::Create("half-built");
        SceneObject::Create("half-child", half);
        // Set before the throw, so the cleanup of the half-built object can be counted.
        half->AddComponent<Marker>()->Destroyed = &halfDestroyed;
        throw std::runtime_error("no art for the shaft");
    });
    struct Case {
        const char* Name;
        bool Async;
    };
    for (const Case c : {Case{"at once", false}, Case{"async", true}}) {
        SCOPED_TRACE(c.Name);
        // Each round ends in TestB, so TestA is loaded anew to give both kinds of load the same
        // start.
        ASSERT_TRUE(SceneManager::LoadScene("TestA"));
        Frames(1);
        // Clears the log so that the exact comparison below sees just this round's errors.
        Logs.Clear();
        halfDestroyed = 0;
        Handle<SceneObject> old(TheEngine->FindObject("a-object"));
        std::shared_ptr<AsyncOperation> op;
        if (c.Async) {
            op = SceneManager::LoadSceneAsync("Broken");
            EXPECT_FLOAT_EQ(op->Progress, 0);
            Frames(1);
            EXPECT_TRUE(op->IsDone);
            EXPECT_FALSE(op->Succeeded);
            // Progress reaches 1 on failure too: it says that the work is over, and Succeeded says
            // how it went.
            EXPECT_FLOAT_EQ(op->Progress, 1);
        } else {
            EXPECT_FALSE(SceneManager::LoadScene("Broken"));
            // Checked before any frame runs: the failed objects may still await destruction, yet
            // lookups must already pass over them.
            EXPECT_EQ(TheEngine->FindObject("half-built"), nullptr) << "what failed is not findable";
            Frames(1);
        }
        // Compares the whole list, so a second error would fail as well. The text joins the
        // scene's name with the exception's message.
        EXPECT_EQ(
            Logs.Texts(ELogLevel::Error),
            (std::vector<std::string>{"[SceneManager] Error building scene Broken: no art for the shaft"}));
        EXPECT_EQ(TheEngine->FindObject("half-built"), nullptr);
        EXPECT_EQ(TheEngine->FindObject("half-child"), nullptr);
        EXPECT_EQ(halfDestroyed, 1) << "the half-built object's destroy hooks ran";
        EXPECT_TRUE(old) << "the previous scene stays";
        // It must be the very same object, not a copy made by building TestA again.
        EXPECT_EQ(TheEngine->FindObject("a-object"), old.Get());
        EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
        // The scene that stayed still loads away normally.
        ASSERT_TRUE(SceneManager::LoadScene("TestB"));
        Frames(1);
        EXPECT_FALSE(old);
    }
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndKeepsTheOldSceneUntilBuilt) {
    ASSERT_TRUE(SceneManager::LoadScene("TestA"));
    Frames(1);
    // Starts as true so that the check below also fails if the builder never runs.
    bool oldSeenWhileBuilding = true;
    SceneManager::Register("Probe", [this, &oldSeenWhileBuilding] {
        oldSeenWhileBuilding = TheEngine->FindObject("a-object") != nullptr;
        SceneObject::Create("probe-object");
    });
    Handle<SceneObject> old(TheEngine->FindObject("a-object"));
    auto op = SceneManager::LoadSceneAsync("Probe");
    EXPECT_FLOAT_EQ(op->Progress, 0);
    // Queuing the load leaves the old scene alive; one frame then both builds the new scene and
    // frees the old one.
    EXPECT_TRUE(old);
    Frames(1);
    EXPECT_TRUE(op->IsDone);
    EXPECT_TRUE(op->Succeeded);
    EXPECT_FLOAT_EQ(op->Progress, 1);
    EXPECT_FALSE(oldSeenWhileBuilding) << "the new scene's builder does not find the old scene's objects";
    EXPECT_FALSE(old);
    EXPECT_NE(TheEngine->FindObject("probe-object"), nullptr);
    // An unknown scene completes at once, failed.
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(missing->IsDone);
    EXPECT_FLOAT_EQ(missing->Progress, 1);
}

TEST_F(SceneTest, TemplatesMakeFreshCopiesAndResourcesMayBeAbsent) {
    // A template builder puts its objects under the given parent and returns the top one, which
    // Instantiate hands to the caller.
    Templates::Register("Test/Crate", [](SceneObject* parent) {
        auto* crate = SceneObject::Create("Crate", parent);
        SceneObject::Create("Lid", crate);
        return crate;
    });
    auto* first = Templates::Instantiate("Test/Crate");
    // Resources finds templates by the same path, so both calls must end in the same builder.
    auto* second = Resources::Instantiate("Test/Crate");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Renaming the lid of one copy must leave the other's alone, which shows that the two share no
    // objects.
    first->FindChild("Lid")->SetName("changed");
    EXPECT_NE(second->FindChild("Lid"), nullptr);

    // A missing template, path or text is an ordinary answer here: null, false or an empty
    // optional, with no exception.
    EXPECT_EQ(Resources::Instantiate("Popups/NoSuchPopup"), nullptr);
    EXPECT_FALSE(Resources::Exists("Popups/NoSuchPopup"));
    EXPECT_FALSE(Resources::LoadText("NoSuchSettings").has_value());
    Resources::RegisterText("Test/Settings", "{}");
    EXPECT_EQ(Resources::LoadText("Test/Settings").value(), "{}");
}

}  // namespace
}  // namespace dv
