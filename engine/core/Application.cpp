/*
 * Keeps one process-wide record of application facts and settings, and hands platform events on to
 * the running engine. Focus and pause are stored, traced and then delivered; a low-memory warning
 * is only traced and delivered. With no engine running, delivery is skipped but the stored values
 * still answer later queries. Quitting is different: the request lives in the engine, so without
 * one nothing is recorded.
 */
#include "engine/core/Application.h"

#include <clocale>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"

namespace dv {
namespace {
struct State {
    ApplicationInfo Info;
    bool Focused = true;
    bool Paused = false;
    int TargetFrameRate = 60;
    bool RunInBackground = false;
    bool NeverSleep = false;
    std::string Culture = "en-US";
    std::string PreferredLanguage;
};
// Process-wide: the runner describes the application before an engine exists.
State& TheState() {
    // Built on the first call, so code that runs before main can already use it.
    static State state;
    return state;
}
}  // namespace

void Application::Configure(ApplicationInfo inInfo) { TheState().Info = std::move(inInfo); }
const ApplicationInfo& Application::Info() { return TheState().Info; }

bool Application::IsFocused() { return TheState().Focused; }
bool Application::IsPaused() { return TheState().Paused; }

void Application::SetFocus(bool inHasFocus) {
    // Stored before delivery, so a hook that asks IsFocused already sees the new value.
    TheState().Focused = inHasFocus;
    Trace::Emit("focus", {{"focused", inHasFocus}});
    if (auto* engine = Engine::CurrentOrNull()) engine->DeliverFocus(inHasFocus);
}

void Application::SetPause(bool inPaused) {
    TheState().Paused = inPaused;
    Trace::Emit("pause", {{"paused", inPaused}});
    if (auto* engine = Engine::CurrentOrNull()) engine->DeliverPause(inPaused);
}

void Application::NotifyLowMemory() {
    Trace::Emit("low_memory");
    if (auto* engine = Engine::CurrentOrNull()) engine->DeliverLowMemory();
}

void Application::Quit() {
    auto* engine = Engine::CurrentOrNull();
    // A request already pending is neither traced nor raised again.
    if (!engine || engine->QuitRequested()) return;
    Trace::Emit("quit");
    engine->RequestQuit();
}

bool Application::IsQuitting() {
    auto* engine = Engine::CurrentOrNull();
    return engine && engine->QuitRequested();
}

int Application::TargetFrameRate() { return TheState().TargetFrameRate; }
void Application::SetTargetFrameRate(int inFps) { TheState().TargetFrameRate = inFps; }
bool Application::RunInBackground() { return TheState().RunInBackground; }
void Application::SetRunInBackground(bool inRun) { TheState().RunInBackground = inRun; }
bool Application::NeverSleep() { return TheState().NeverSleep; }
void Application::SetNeverSleep(bool inNeverSleep) { TheState().NeverSleep = inNeverSleep; }
const std::string& Application::Culture() { return TheState().Culture; }

// The locale change affects the whole process and is the same for every name passed; the name
// itself is only stored. CharConv.cpp relies on it: under a comma locale strtod would stop at the
// dot of "1.5".
void Application::SetCulture(std::string inCulture) {
    // Only en-US is used: numbers are written and read with a dot whatever the device's locale.
    std::setlocale(LC_NUMERIC, "C");
    TheState().Culture = std::move(inCulture);
}

const std::string& Application::PreferredLanguage() { return TheState().PreferredLanguage; }
void Application::SetPreferredLanguage(std::string inLanguageTag) {
    TheState().PreferredLanguage = std::move(inLanguageTag);
}

}  // namespace dv
