#pragma once
// The application-wide manager: the ordered initialisation under the scene curtain,
// pause and resume, quitting and the lobby's and title's scene changes.
#include <string>

#include "engine/core/SingletonMono.h"
#include "engine/routine/Routine.h"

namespace deepvein {

/// One per run; survives every scene change.
class AppManager final : public dv::SingletonMono<AppManager> {
public:
    /// The number of initialisation steps once the sequence has begun.
    static constexpr int TOTAL_STEPS = 4;

    /// Platform settings, managers, static data and sound, in that order, with "i/4" on the curtain.
    /// A static data failure ends it with the loader's error; no later step runs.
    dv::Routine Co_Initialize();
    /// Quits the application at the end of this frame.
    void Quit();
    /// The page was hidden: sounds paused, 15 frames a second.
    void Pause();
    /// The page is back: sounds resumed, volumes re-applied, 60 frames a second.
    void Resume();
    /// Loads the lobby asynchronously and lets the load finish.
    void GotoLobby();
    /// The go-to-title buttons: the curtain first when asked, then the title scene.
    void GotoTitle(bool inShowLoading);
    /// Development builds log the path; other levels do nothing.
    void GotoGameUrl(const std::string& inPath);

    /// Step under way (from 1), 0 before the sequence; the steps' count, 0 before it begins.
    int CurrentStep() const { return _currentStep; }
    int TotalSteps() const { return _totalSteps; }
    /// "i/n" while a step runs, empty before.
    std::string LoadingInfo() const;

    /// Keeps running in the background, no vertical sync, 60 fps, screen awake, "en-US" numbers.
    static dv::Routine Co_InitApplication();
    /// Back key, popups, server requests, (analytics would start here).
    static dv::Routine Co_InitDefault();
    /// The shipped static data; throws the loader's error when it cannot be used.
    static dv::Routine Co_InitStatic();
    /// Sound manager and volumes, then one frame.
    static dv::Routine Co_InitSound();

protected:
    void Awake() override;

private:
    void UpdateLoadingInfo();

    int _currentStep = 0;
    int _totalSteps = 0;
};

}  // namespace deepvein
