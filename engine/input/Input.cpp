/*
 * Queues what the platform or a script pushes and, at each OnInput, folds it into the arrays and
 * the touch list that the static Input functions read. The Push methods append to one queue;
 * OnInput clears the last frame's edges, lets a scripted drag add its events, then applies from
 * the front until Apply refuses one. A refused event stays at the front and holds back everything
 * behind it, so the order of events survives across frames. Script actions go through the same
 * queue as device events.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/CharConv.h"
#include "engine/core/Script.h"
#include "engine/core/Trace.h"

namespace dv {
namespace {
// Guards the three-element button arrays; an index outside 0 to 2 reads as not pressed and is
// never queued.
bool ValidButton(int inButton) {
    return inButton >= 0 && inButton < 3;
}

// The whole text has to be one finite number: "12" passes, "12px" fails because parsing stops
// before the end, and an infinity fails the last test.
bool ParseFloat(const std::string& inText, float& outValue) {
    auto [ptr, ec] = dv::FromChars(inText.data(), inText.data() + inText.size(), outValue);
    return ec == std::errc() && ptr == inText.data() + inText.size() && std::isfinite(outValue);
}

bool ParseKey(const std::string& inName, EKeyCode& outKey) {
    if (inName == "escape" || inName == "back")
        outKey = EKeyCode::Escape;
    else if (inName == "space")
        outKey = EKeyCode::Space;
    else if (inName == "return" || inName == "enter")
        outKey = EKeyCode::Return;
    else if (inName == "f1")
        outKey = EKeyCode::F1;
    else
        return false;
    return true;
}

// An empty result means the arguments are fine. The wheel action shares this check for its single
// number.
std::string CheckPoint(const std::vector<std::string>& inArgs) {
    float v = 0;
    for (const auto& a : inArgs)
        if (!ParseFloat(a, v)) return "'" + a + "' is not a number of pixels";
    return {};
}

// Ignores the parse results because CheckPoint is registered beside each action that calls this;
// it needs two arguments.
Vector2 Point(const std::vector<std::string>& inArgs) {
    float x = 0, y = 0;
    ParseFloat(inArgs[0], x);
    ParseFloat(inArgs[1], y);
    return {x, y};
}

InputSystem& Need() {
    InputSystem* input = InputSystem::Current();
    if (!input) throw std::runtime_error("no input system is running");
    return *input;
}
}  // namespace

// --- Input -------------------------------------------------------------------
// Outside a running engine nothing is pressed.

namespace {
const InputSystem* Active() {
    return InputSystem::Current();
}
}  // namespace

bool Input::GetMouseButton(int inButton) {
    const auto* in = Active();
    return in && ValidButton(inButton) && in->_held[inButton];
}
bool Input::GetMouseButtonDown(int inButton) {
    const auto* in = Active();
    return in && ValidButton(inButton) && in->_down[inButton];
}
bool Input::GetMouseButtonUp(int inButton) {
    const auto* in = Active();
    return in && ValidButton(inButton) && in->_up[inButton];
}
Vector2 Input::MousePosition() {
    const auto* in = Active();
    return in ? in->_mousePosition : Vector2{};
}
Vector2 Input::MouseScrollDelta() {
    const auto* in = Active();
    return in ? in->_wheel : Vector2{};
}
bool Input::MousePresent() {
    const auto* in = Active();
    return in && in->_mousePresent;
}
bool Input::TouchSupported() {
    const auto* in = Active();
    return in && in->_touchSupported;
}
int Input::TouchCount() {
    const auto* in = Active();
    return in ? static_cast<int>(in->_touches.size()) : 0;
}
// The bounds are checked as a signed int before the cast, so -1 gives the idle touch and not a
// huge index.
Touch Input::GetTouch(int inIndex) {
    const auto* in = Active();
    if (!in || inIndex < 0 || inIndex >= TouchCount()) return {};
    return in->_touches[static_cast<std::size_t>(inIndex)];
}
bool Input::GetKey(EKeyCode inKey) {
    const auto* in = Active();
    return in && in->_keyHeld[static_cast<int>(inKey)];
}
bool Input::GetKeyDown(EKeyCode inKey) {
    const auto* in = Active();
    return in && in->_keyDown[static_cast<int>(inKey)];
}
bool Input::GetKeyUp(EKeyCode inKey) {
    const auto* in = Active();
    return in && in->_keyUp[static_cast<int>(inKey)];
}

// --- InputSystem -------------------------------------------------------------

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->SystemAs<InputSystem>(ESystem::Input) : nullptr;
}

void InputSystem::PushMouseMove(Vector2 inPosition) {
    _queue.push_back({EEvent::MouseMove, inPosition});
}

void InputSystem::PushMouseButton(int inButton, bool inDown, Vector2 inPosition) {
    if (!ValidButton(inButton)) return;
    _queue.push_back({EEvent::MouseButton, inPosition, inButton, inDown});
}

void InputSystem::PushWheel(Vector2 inDelta) {
    _queue.push_back({EEvent::Wheel, inDelta});
}

void InputSystem::PushKey(EKeyCode inKey, bool inDown) {
    if (inKey == EKeyCode::COUNT) return;
    _queue.push_back({EEvent::Key, {}, static_cast<int>(inKey), inDown});
}

// The finger id travels in Code, the field that holds the button or key index for other events.
void InputSystem::PushTouch(int inFingerId, ETouchPhase inPhase, Vector2 inPosition) {
    _queue.push_back({EEvent::Touch, inPosition, inFingerId, false, inPhase});
}

void InputSystem::PlayDrag(Vector2 inFrom, Vector2 inTo, int inFrames, int inEvery) {
    // One frame to press and one to let go with the last move: a drag needs two.
    const int frames = std::max(2, inFrames);
    // With inFrames 1 and inEvery 5 this stores 2 frames and a move every 2nd; the lower bound of
    // 1 also keeps the modulo in PlayDragFrame from dividing by zero.
    _drags.push_back({inFrom, inTo, frames, std::clamp(inEvery, 1, frames)});
}

// Plays one step of the front drag. With Frames 4 and Every 2, step 0 presses, step 2 moves to the
// halfway point, step 4 moves to the end and releases, and steps 1 and 3 push nothing.
void InputSystem::PlayDragFrame() {
    if (_drags.empty()) return;
    ScriptedDrag& drag = _drags.front();
    const int k = drag.Frame++;
    if (k == 0) {
        PushMouseButton(0, true, drag.From);
        return;
    }
    const float share = static_cast<float>(k) / static_cast<float>(drag.Frames);
    if (k % drag.Every == 0 || k == drag.Frames) PushMouseMove(drag.From + (drag.To - drag.From) * share);
    if (k == drag.Frames) {
        PushMouseButton(0, false, drag.To);
        // This destroys the element that drag refers to, so it has to stay the last use of it. The
        // next drag begins at the following input stage.
        _drags.pop_front();
    }
}

// Returns true when the event is used up, whether or not it changed anything, and false when it
// must wait for the next frame.
bool InputSystem::Apply(const RawEvent& inEvent) {
    switch (inEvent.Kind) {
        case EEvent::MouseMove:
            _mousePosition = inEvent.Position;
            return true;
        case EEvent::Wheel:
            _wheel = _wheel + inEvent.Position;
            return true;
        case EEvent::MouseButton: {
            const auto b = static_cast<std::size_t>(inEvent.Code);
            // This button already changed this frame, and a second edge would hide the first from
            // readers. The test precedes the position update, so a waiting event leaves the
            // pointer alone too.
            if (_down[b] || _up[b]) return false;
            _mousePosition = inEvent.Position;
            if (inEvent.Down == _held[b]) return true;  // a repeat of what is already so
            _held[b] = inEvent.Down;
            (inEvent.Down ? _down : _up)[b] = true;
            return true;
        }
        case EEvent::Key: {
            const auto k = static_cast<std::size_t>(inEvent.Code);
            // Same rule as for buttons: one change of a key per frame, the next one waits.
            if (_keyDown[k] || _keyUp[k]) return false;
            if (inEvent.Down == _keyHeld[k]) return true;
            _keyHeld[k] = inEvent.Down;
            (inEvent.Down ? _keyDown : _keyUp)[k] = true;
            return true;
        }
        case EEvent::Touch: {
            auto it = std::find_if(_touches.begin(), _touches.end(),
                                   [&](const Touch& t) { return t.FingerId == inEvent.Code; });
            if (inEvent.Phase == ETouchPhase::Began) {
                if (it != _touches.end()) return false;  // that finger is still up from this frame
                _touches.push_back({inEvent.Code, inEvent.Position, {}, ETouchPhase::Began});
                return true;
            }
            if (it == _touches.end()) return true;  // a finger we never saw go down
            if (it->Phase == ETouchPhase::Ended || it->Phase == ETouchPhase::Canceled) return false;
            const bool ends = inEvent.Phase == ETouchPhase::Ended || inEvent.Phase == ETouchPhase::Canceled;
            if (ends && it->Phase == ETouchPhase::Began) return false;  // a touch lasts at least one frame
            // Several moves in one frame add up: from x 10 to 14 and then to 20 leaves a delta of
            // 10, not 6.
            it->DeltaPosition = it->DeltaPosition + (inEvent.Position - it->Position);
            it->Position = inEvent.Position;
            // A finger that went down this frame stays Began even when it also moves, so readers
            // do not miss its start.
            if (ends)
                it->Phase = inEvent.Phase;
            else if (it->Phase != ETouchPhase::Began)
                it->Phase = ETouchPhase::Moved;
            return true;
        }
    }
    return true;
}

// The order matters: edges and wheel are cleared and old touches aged before new events are
// applied, or this frame's changes would be wiped before anyone read them.
void InputSystem::OnInput() {
    _down.fill(false);
    _up.fill(false);
    _keyDown.fill(false);
    _keyUp.fill(false);
    _wheel = {};
    // Ended touches were kept through the whole previous frame so that the game could see them
    // end; now the finger id is free for a new touch.
    std::erase_if(_touches, [](const Touch& t) {
        return t.Phase == ETouchPhase::Ended || t.Phase == ETouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        // Assumed at rest until an event in this frame's queue says otherwise.
        t.Phase = ETouchPhase::Stationary;
        t.DeltaPosition = {};
    }
    // Runs before the queue is drained so that its events can land in this same frame, behind
    // those already waiting.
    PlayDragFrame();
    while (!_queue.empty() && Apply(_queue.front())) _queue.pop_front();
}

void InputSystem::RegisterScriptActions() {
    ScriptActions::Register({"press", 2, 2, CheckPoint, [](const std::vector<std::string>& a) {
                                 Need().PushMouseButton(0, true, Point(a));
                             }});
    ScriptActions::Register({"move", 2, 2, CheckPoint,
                             [](const std::vector<std::string>& a) { Need().PushMouseMove(Point(a)); }});
    ScriptActions::Register({"release", 2, 2, CheckPoint, [](const std::vector<std::string>& a) {
                                 Need().PushMouseButton(0, false, Point(a));
                             }});
    ScriptActions::Register({"click", 2, 2, CheckPoint, [](const std::vector<std::string>& a) {
                                 // Both are pushed at once, but Apply refuses the release while
                                 // the press is this frame's change, so the click spans two
                                 // frames.
                                 InputSystem& input = Need();
                                 input.PushMouseButton(0, true, Point(a));
                                 input.PushMouseButton(0, false, Point(a));
                             }});
    ScriptActions::Register({"key", 1, 1,
                             [](const std::vector<std::string>& a) -> std::string {
                                 EKeyCode key{};
                                 return ParseKey(a[0], key)
                                            ? ""
                                            : "unknown key '" + a[0] + "' (escape, space, return, f1)";
                             },
                             [](const std::vector<std::string>& a) {
                                 // The check registered above has already turned down unknown
                                 // names, so the result is not looked at again.
                                 EKeyCode key{};
                                 ParseKey(a[0], key);
                                 InputSystem& input = Need();
                                 // Down and up are spread over two frames by Apply, as with a
                                 // click.
                                 input.PushKey(key, true);
                                 input.PushKey(key, false);
                             }});
    ScriptActions::Register({"wheel", 1, 1, CheckPoint, [](const std::vector<std::string>& a) {
                                 float dy = 0;
                                 ParseFloat(a[0], dy);
                                 Need().PushWheel({0, dy});
                                 Trace::Emit("wheel", {{"notches", dy}});
                             }});
}

}  // namespace dv
