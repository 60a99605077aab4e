#pragma once
// The player's input as the game reads it: the pointer (mouse or touches), a
// few keys (the back key arrives as Escape), the mouse wheel. Positions are
// screen pixels with the origin at the bottom left. The state changes only at
// the input stage of a frame, so every reader in a frame sees the same thing.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace dv {

/// Keys the game listens to.
enum class EKeyCode : std::uint8_t { Escape, Space, Return, F1, COUNT };

/// Where a touch is in its life this frame.
enum class ETouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen.
struct Touch {
    int FingerId = 0;
    Vector2 Position;
    /// Movement since the previous frame.
    Vector2 DeltaPosition;
    ETouchPhase Phase = ETouchPhase::Began;
};

/// Read access to this frame's input; everything reads as idle without an input system.
class Input {
public:
    /// Left (0), right (1) or middle (2) button held.
    static bool GetMouseButton(int inButton);
    /// Went down this frame.
    static bool GetMouseButtonDown(int inButton);
    /// Went up this frame.
    static bool GetMouseButtonUp(int inButton);
    static Vector2 MousePosition();
    /// Wheel movement this frame; y is positive away from the player.
    static Vector2 MouseScrollDelta();
    static bool MousePresent();
    static bool TouchSupported();
    static int TouchCount();
    /// A touch of this frame, in the order the fingers went down; out of range gives an idle touch.
    static Touch GetTouch(int inIndex);
    static bool GetKey(EKeyCode inKey);
    static bool GetKeyDown(EKeyCode inKey);
    static bool GetKeyUp(EKeyCode inKey);
};

/// Collects raw events from the platform (or a script) and turns them into the
/// per-frame state at the input stage. Two changes of one button, key or finger
/// never land in the same frame: the second one waits for the next frame, so a
/// press and release that arrive together still read as a press, then a release.
class InputSystem final : public IEngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input system of the running engine, or null outside one.
    static InputSystem* Current();

    void OnInput() override;

    void PushMouseMove(Vector2 inPosition);
    void PushMouseButton(int inButton, bool inDown, Vector2 inPosition);
    void PushWheel(Vector2 inDelta);
    void PushKey(EKeyCode inKey, bool inDown);
    /// A finger went down (Began), moved (Moved) or went up (Ended or Canceled).
    void PushTouch(int inFingerId, ETouchPhase inPhase, Vector2 inPosition);
    /// A scripted left-button drag played one frame at a time from the next input stage: the press,
    /// then the pointer's travel over inFrames frames with a move only every inEvery-th frame (a
    /// mouse at rest sends none), and the release with the last move. Drags queue one after another.
    void PlayDrag(Vector2 inFrom, Vector2 inTo, int inFrames, int inEvery = 1);
    /// Whether a scripted drag is still playing or waiting.
    bool IsPlayingDrag() const { return !_drags.empty(); }
    void SetMousePresent(bool inPresent) { _mousePresent = inPresent; }
    void SetTouchSupported(bool inSupported) { _touchSupported = inSupported; }

    /// Script actions press, move, release, click (X Y in screen pixels), key NAME and wheel DY.
    static void RegisterScriptActions();

private:
    friend class Input;
    enum class EEvent : std::uint8_t { MouseMove, MouseButton, Wheel, Key, Touch };
    struct RawEvent {
        EEvent Kind;
        Vector2 Position;
        int Code = 0;
        bool Down = false;
        ETouchPhase Phase = ETouchPhase::Began;
    };
    static constexpr int BUTTONS = 3;
    static constexpr int KEYS = static_cast<int>(EKeyCode::COUNT);

    struct ScriptedDrag {
        Vector2 From, To;
        int Frames = 2;
        int Every = 1;
        int Frame = 0;  // frames played so far
    };

    bool Apply(const RawEvent& inEvent);
    void PlayDragFrame();

    std::deque<RawEvent> _queue;
    std::deque<ScriptedDrag> _drags;
    Vector2 _mousePosition;
    Vector2 _wheel;
    std::array<bool, BUTTONS> _held{}, _down{}, _up{};
    std::array<bool, KEYS> _keyHeld{}, _keyDown{}, _keyUp{};
    std::vector<Touch> _touches;
    bool _mousePresent = true;
    bool _touchSupported = false;
};

}  // namespace dv
