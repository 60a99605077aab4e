#pragma once
// Reports what the player sees of the shell to the run's trace (popups opening and
// closing, the curtain's message and progress) and carries out the scripted clicks
// on popups once the popup on top is ready for them.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SingletonMono.h"

namespace deepvein {

class Popup;

/// One per run, on "[SINGLETON] ShellTracer".
class ShellTracer final : public dv::OwnInstance<ShellTracer> {
public:
    static constexpr const char* INSTANCE_NAME = "[SINGLETON] ShellTracer";

    /// The buttons a script may press on the popup on top; Close is the popup's cross.
    enum class EButton { Confirm, Cancel, Ok, Close };
    /// "confirm", "cancel", "ok"; none for another word.
    static std::optional<EButton> ButtonFromName(const std::string& inName);

    /// Presses the button on the top popup as soon as it is open and ready (this frame or later).
    /// False, and nothing queued, when no popup is open: the click would press whichever came next.
    bool QueueClick(EButton inButton);
    /// The popup's kind for the trace: "alert", "confirm" or the popup's own name.
    static std::string KindOf(const Popup& inPopup);

protected:
    void OnEndOfFrame() override;

private:
    struct Seen {
        dv::Handle<Popup> PopupHandle;
        std::string Kind;
        std::string Button;
        bool Closing = false;
    };
    bool TryClick(EButton inButton);
    void TracePopups();
    void TraceLoading();

    std::vector<Seen> _seen;
    std::vector<EButton> _pendingClicks;
    std::optional<std::string> _lastMessage;
    float _lastProgress = -2;
};

}  // namespace deepvein
