#pragma once
// An engine with the popup kit registered and initialised, input for the back key, and a
// plain test popup that a dim click may close and that records the sounds it is asked for.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/locale/LocaleExtensions.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SimplePopup.h"
#include "game/ui/UiModule.h"
#include "tests/game/locale/LocaleFixture.h"
#include "tests/support/EngineFixture.h"

namespace deepvein::test {

/// A popup of the tests' own, closable by a dim click, with a short open and close.
class TestPopup : public Popup {
public:
    static constexpr const char* BUNDLE_PATH = "Popups/TestPopup";
    using Popup::PlaySound;
    std::vector<std::string> Sounds;

protected:
    void PlaySound(const std::string& inClip, const std::string& inGroup) override {
        Sounds.push_back(inClip + "|" + inGroup);
    }
};

/// A test popup that asks to be drawn through a camera rather than as a screen overlay.
class CameraPopup : public TestPopup {
public:
    static constexpr const char* BUNDLE_PATH = "Popups/CameraPopup";
    bool IsUseCamera() const override { return true; }
};

/// A popup whose template was never registered.
class MissingPopup : public Popup {
public:
    static constexpr const char* BUNDLE_PATH = "Popups/Missing";
};

/// Another parameter record, for the type check.
class OtherParam : public IZervPopupParam {};

class PopupTest : public dv::test::EngineTest {
protected:
    PopupTest()
        : Locale(std::make_shared<FixedLocaleSource>()),
          Keys(TheEngine->SystemAs<dv::InputSystem>(dv::ESystem::Input)) {
        Locale->Code = "en_US";
        LocaleExtensions::SetLocaleSource(Locale);
        RegisterUiModule();
        dv::Templates::Register(TestPopup::BUNDLE_PATH, BuildTestPopup<TestPopup>);
        dv::Templates::Register(CameraPopup::BUNDLE_PATH, BuildTestPopup<CameraPopup>);
        Manager = PopupManager::Instance();
        Manager->Initialize();
    }
    ~PopupTest() override { LocaleExtensions::SetLocaleSource(nullptr); }

    // 0.2 s opening and 0.1 s closing, each ending with its event.
    template <class T>
    static dv::SceneObject* BuildTestPopup(dv::SceneObject* inParent) {
        auto* root = dv::SceneObject::Create("TestPopup", inParent);
        root->SetActive(false);
        root->AddComponent<dv::RectTransform>();
        root->AddComponent<dv::Canvas>();
        auto* background = dv::SceneObject::Create("Background", root);
        background->AddComponent<dv::RectTransform>()->Stretch();
        background->AddComponent<dv::CanvasGroup>();
        auto* animator = background->AddComponent<dv::Animator>();
        animator->AddState("Idle", dv::AnimationClip("Idle", 0.01f));
        dv::AnimationClip open("Open", 0.2f);
        open.Events.push_back({0.2f, "LastOpen"});
        animator->AddState("Open", open);
        dv::AnimationClip close("Close", 0.1f);
        close.Events.push_back({0.1f, "LastClose"});
        animator->AddState("Close", close);
        root->AddComponent<T>();
        return root;
    }

    // Shows a test popup; its closed callback appends inName to Closed.
    TestPopup* ShowTest(const std::string& inName, bool inAnimated = true) {
        TestPopup* made = nullptr;
        Manager->Show<TestPopup>([&made](TestPopup* inPopup) { made = inPopup; },
                                 [this, inName](Popup*) { Closed.push_back(inName); }, nullptr, inAnimated);
        return made;
    }
    void ReserveTest(const std::string& inName) {
        Manager->Reserve<TestPopup>([this, inName](TestPopup*) { Opened.push_back(inName); },
                                    [this, inName](Popup*) { Closed.push_back(inName); }, nullptr);
    }
    // Presses and releases the back key, then lets the frames of both pass.
    void PressBack() {
        Keys.PushKey(dv::EKeyCode::Escape, true);
        Keys.PushKey(dv::EKeyCode::Escape, false);
        Frames(2);
    }
    // A click on a button as the event system would deliver it.
    static void Click(const dv::Handle<dv::Button>& inButton) {
        dv::PointerEventData data;
        ASSERT_NE(inButton.Get(), nullptr);
        inButton->OnPointerClick(data);
    }
    // Lets open and close animations finish.
    void Settle() { Frames(30); }

    std::shared_ptr<FixedLocaleSource> Locale;
    dv::InputSystem& Keys;
    PopupManager* Manager = nullptr;
    std::vector<std::string> Opened, Closed;
};

}  // namespace deepvein::test
