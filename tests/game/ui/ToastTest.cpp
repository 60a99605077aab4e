// Toasts: the queue that shows one at a time, the view and its animation, and the helper.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "game/locale/LocaleExtensions.h"
#include "game/ui/ToastHelper.h"
#include "game/ui/UiModule.h"
#include "game/ui/UiTemplates.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// Toasts are requested through a ToastHelper, wait in the queue of its ToastLayout, and reach the
// single ToastView on a later frame. While the view plays, the others wait; the end of its
// animation lets the next one in. Whether a toast is playing is static state of ToastView, not
// tied to one helper. The templates have to be registered before Initialize, which builds the
// layout from them.
class ToastTest : public dv::test::EngineTest {
protected:
    ToastTest() {
        UiTemplates::Register();
        Helper = dv::SceneObject::Create("ToastHelper")->AddComponent<ToastHelper>();
        Helper->Initialize();
        Layout = Helper->Layout();
        // View stays null when no layout was made, so the first test can report that instead of
        // the constructor failing on it.
        View = Layout ? Layout->_toastView.Get() : nullptr;
    }

    ToastHelper* Helper;
    ToastLayout* Layout;
    ToastView* View;
};

TEST_F(ToastTest, TheHelperMakesTheLayoutFromTheBuiltInResources) {
    ASSERT_NE(Layout, nullptr);
    ASSERT_NE(View, nullptr);
    EXPECT_EQ(Layout->Owner()->Parent(), Helper->Owner());
    EXPECT_EQ(Layout->Owner()->LocalPosition(), (dv::Vector3{0, 0, 0}));
    EXPECT_FALSE(ToastView::IsPlaying());
    EXPECT_TRUE(Logs.Texts(dv::ELogLevel::Error).empty());
}

TEST_F(ToastTest, StartingTheUiTwiceKeepsOneLayoutAndEmptiesItsQueue) {
    StartUiModule();
    ToastHelper* toasts = ToastHelper::Instance();
    ASSERT_NE(toasts, nullptr);
    ASSERT_NE(toasts->Layout(), nullptr);
    // No frame runs after this, so the toast is still waiting when the module starts again.
    toasts->Add(ToastMessageType::None, "a", "b");
    StartUiModule();
    EXPECT_EQ(toasts->Owner()->GetComponentsInChildren<ToastLayout>(true).size(), 1u);
    EXPECT_EQ(toasts->Layout()->QueuedCount(), 0u) << "started again, the queue is empty";
}

TEST_F(ToastTest, RepeatedNeedGoldQueuesOneToastAndOneMoreWhileItPlays) {
    Helper->NeedGold();
    Helper->NeedGold();
    EXPECT_EQ(Layout->QueuedCount(), 1u) << "the second waits behind the first of its kind";
    EXPECT_FALSE(ToastView::IsPlaying()) << "shown after the frame's other work";
    Frames(1);
    ASSERT_TRUE(ToastView::IsPlaying());
    ASSERT_TRUE(View->CurrentData().has_value());
    EXPECT_EQ(View->CurrentData()->Title(), LocaleExtensions::Locale("18000"));
    EXPECT_EQ(View->CurrentData()->Description(), LocaleExtensions::Locale("18516", {"GOLD"}));
    EXPECT_EQ(View->_txtTitle->Content, LocaleExtensions::Locale("18000"));
    // A toast leaves the queue when it starts to play, and repeats are looked for only in the
    // queue. That is why the next NeedGold is accepted and the one after it is dropped.
    EXPECT_EQ(Layout->QueuedCount(), 0u);
    Helper->NeedGold();
    Helper->NeedGold();
    EXPECT_EQ(Layout->QueuedCount(), 1u) << "one more may wait while the first plays";
}

TEST_F(ToastTest, TheAnimationsEndFreesTheViewForTheNextToast) {
    Helper->Add(ToastMessageType::None, "One", "first");
    Helper->Add(ToastMessageType::None, "", "second");
    Helper->Add(ToastMessageType::None, "", "second");
    EXPECT_EQ(Layout->QueuedCount(), 3u) << "toasts without a kind are never merged";
    Frames(1);
    EXPECT_EQ(View->_txtDesc->Content, "first");
    EXPECT_TRUE(View->_rtTitle->Owner()->ActiveSelf());
    const int frames = static_cast<int>(UiTemplates::TOAST_LENGTH * 60);
    // Stops 5 frames before the clip's length has passed; the 8 frames that follow go beyond it,
    // enough for the second toast to start but not to finish.
    Frames(frames - 5);
    EXPECT_TRUE(ToastView::IsPlaying());
    EXPECT_EQ(View->_txtDesc->Content, "first");
    Frames(8);
    EXPECT_EQ(View->_txtDesc->Content, "second") << "OnEnd at the clip's end let the next one in";
    EXPECT_FALSE(View->_rtTitle->Owner()->ActiveSelf()) << "an empty title hides the title area";
    EXPECT_EQ(Layout->QueuedCount(), 1u);
}

TEST_F(ToastTest, ShowingAToastIsTraced) {
    std::vector<nlohmann::ordered_json> events;
    dv::Trace::SetSink([&](const nlohmann::ordered_json& inEvent) { events.push_back(inEvent); });
    Helper->Add(ToastMessageType::InsufficientGold, "Title", "Text");
    Frames(1);
    // The sink refers to the local list, so it is removed before the assertion below, which can
    // leave the test early.
    dv::Trace::SetSink(nullptr);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "toast");
    EXPECT_EQ(events[0]["title"], "Title");
    EXPECT_EQ(events[0]["description"], "Text");
}

TEST_F(ToastTest, AViewDestroyedWhilePlayingDoesNotBlockLaterToasts) {
    Helper->Add(ToastMessageType::None, "A", "a");
    Frames(1);
    ASSERT_TRUE(ToastView::IsPlaying());
    // The view goes in the middle of its animation, so the clip's end can't reset the playing
    // state; destroying the view has to do that.
    dv::SceneObject::Destroy(View->Owner());
    Frames(1);
    EXPECT_FALSE(ToastView::IsPlaying());
}

TEST_F(ToastTest, ATemplateWithoutALayoutIsAnErrorAndLaterToastsAreDropped) {
    // Replaces the layout's template with an object that has no ToastLayout. The fixture's helper
    // already has its layout, so a second helper is needed to run into this.
    dv::Templates::Register(ToastHelper::LAYOUT_PATH, [](dv::SceneObject* inParent) {
        return dv::SceneObject::Create("Empty", inParent);
    });
    auto* helper = dv::SceneObject::Create("Other")->AddComponent<ToastHelper>();
    helper->Initialize();
    EXPECT_EQ(helper->Layout(), nullptr);
    const auto errors = Logs.Texts(dv::ELogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[ToastHelper] _layout 이 null 입니다.");
    // Must neither crash without a layout nor start a toast in the frames that follow.
    helper->NeedGold();
    Frames(2);
    EXPECT_FALSE(ToastView::IsPlaying());
    // Puts the built-in templates back, since the registration is not tied to this helper.
    UiTemplates::Register();
}

}  // namespace
}  // namespace deepvein
