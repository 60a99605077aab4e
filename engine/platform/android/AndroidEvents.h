#pragma once
// SDL's Android application events turned into the engine's: going to the background is a focus
// loss and then a pause (each saves the game), coming back resumes, a low-memory warning and the
// system ending the activity reach every component at once, and the back key is the engine's
// Escape. All of them are read from SDL's queue on the main thread (see AndroidEvents.cpp).
#include <string>
#include <vector>

union SDL_Event;

namespace dv {

/// Hands one SDL event to the engine as an application event or the back key; false when the
/// event is none of those (the window's own handling takes it).
bool DeliverAndroidEvent(const SDL_Event& inEvent);

/// The SDL events a phone sends for a named moment ("did-enter-background", "back"...), in the
/// order SDL queues them; empty for a name it does not know.
std::vector<SDL_Event> AndroidEventsNamed(const std::string& inName);

/// The names AndroidEventsNamed knows.
const std::vector<std::string>& AndroidEventNames();

/// Registers the script action "android-event NAME", which replays those SDL events through
/// DeliverAndroidEvent, so a headless run plays a phone's lifecycle.
void RegisterAndroidScriptActions();

}  // namespace dv
