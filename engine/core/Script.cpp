/*
 * Turns the text of a headless run's script into timed actions and fires them as game time passes.
 * Actions live in one process-wide registry, and parsing looks each one up there, so an action
 * must be registered before a script that names it is parsed. Parsing throws at the first bad line
 * and otherwise yields the lines sorted by time. From then on the input stage of each frame runs
 * the lines that have come due, finding their actions again by name.
 */
#include "engine/core/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/CharConv.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace dv {
namespace {
// Process-wide: filled at start, before an engine exists (the script is checked before it runs).
std::map<std::string, ScriptAction, std::less<>>& Actions() {
    // Built on first use, so a registration made while other files' statics are still being
    // initialised finds a live map.
    static std::map<std::string, ScriptAction, std::less<>> actions;
    return actions;
}

// A year: a phone left for longer than that is a new start, not an absence to model.
constexpr double MAX_SUSPEND_SECONDS = 31'536'000;

// The whole word must be a number: with "1.5s" the parse stops at the "s" and ptr differs from
// last. Negative, infinite and NaN values are refused too; a NaN would break the ordering the sort
// in Parse relies on.
bool ParseTime(const std::string& inText, double& outTime) {
    const char* first = inText.data();
    const char* last = first + inText.size();
    auto [ptr, ec] = dv::FromChars(first, last, outTime);
    return ec == std::errc() && ptr == last && std::isfinite(outTime) && outTime >= 0;
}
}  // namespace

void ScriptActions::Register(ScriptAction inAction) {
    std::string name = inAction.Name;
    // Registering a name a second time replaces the earlier action.
    Actions()[name] = std::move(inAction);
}

// Null for an unknown name. Map nodes do not move, so the pointer stays good while further actions
// are registered.
const ScriptAction* ScriptActions::Find(std::string_view inName) {
    auto it = Actions().find(inName);
    return it == Actions().end() ? nullptr : &it->second;
}

void ScriptActions::RegisterCoreActions() {
    Register({"focus-lost", 0, 0, {}, [](auto&) { Application::SetFocus(false); }});
    Register({"focus", 0, 0, {}, [](auto&) { Application::SetFocus(true); }});
    Register({"pause", 0, 0, {}, [](auto&) { Application::SetPause(true); }});
    Register({"resume", 0, 0, {}, [](auto&) { Application::SetPause(false); }});
    Register({"quit", 0, 0, {}, [](auto&) { Application::Quit(); }});
    Register({"low-memory", 0, 0, {}, [](auto&) { Application::NotifyLowMemory(); }});
    // The loop stops for a while and the wall clock jumps, as for a suspended phone app.
    Register({"suspend", 1, 1,
              [](const std::vector<std::string>& inArgs) -> std::string {
                  double seconds = 0;
                  // 0.5 passes, while 0 and 31536001 are refused.
                  return ParseTime(inArgs[0], seconds) && seconds > 0 && seconds <= MAX_SUSPEND_SECONDS
                             ? ""
                             : "'" + inArgs[0] + "' is not a number of seconds from 0 to 31536000";
              },
              [](const std::vector<std::string>& inArgs) {
                  double seconds = 0;
                  // The result needs no check: Parse has already put the same text through the
                  // validator above.
                  ParseTime(inArgs[0], seconds);
                  if (auto* clock = dynamic_cast<SimulatedClock*>(&Engine::Current().ClockSource()))
                      clock->Suspend(seconds);
                  else
                      Log::Error("[Script] suspend needs the simulated clock of a headless run");
              }});
}

Script Script::Parse(std::string_view inText) {
    Script script;
    std::istringstream in{std::string(inText)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // text.
        ++number;
        // Cut before the words are split, so a '#' inside an argument also starts a comment.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> parts;
        // Splits at any whitespace, which also drops the carriage return of Windows line ends; an
        // argument can therefore hold no spaces.
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
        if (parts.size() < 2)
            throw ScriptError(number, "expected 'TIME ACTION [ARGS...]', got '" + parts[0] + "'");
        Line line;
        line.Number = number;
        if (!ParseTime(parts[0], line.Time))
            throw ScriptError(number, "'" + parts[0] + "' is not a time in seconds");
        line.Action = parts[1];
        line.Args.assign(parts.begin() + 2, parts.end());
        const ScriptAction* action = ScriptActions::Find(line.Action);
        if (!action) throw ScriptError(number, "unknown action '" + line.Action + "'");
        const int argc = static_cast<int>(line.Args.size());
        if (argc < action->MinArgs || argc > action->MaxArgs)
            throw ScriptError(
                number, "'" + line.Action + "' takes " +
                            (action->MinArgs == action->MaxArgs ? std::to_string(action->MinArgs)
                                                                : std::to_string(action->MinArgs) + " to " +
                                                                      std::to_string(action->MaxArgs)) +
                            " argument(s), got " + std::to_string(argc));
        // Comes after the count check, so a validator may index its arguments up to MinArgs
        // without testing the size.
        if (action->Validate)
            if (std::string problem = action->Validate(line.Args); !problem.empty())
                throw ScriptError(number, line.Action + ": " + problem);
        script._lines.push_back(std::move(line));
    }
    // Lines may stand in any order in the text; the stable sort keeps file order among those with
    // equal times.
    std::stable_sort(script._lines.begin(), script._lines.end(),
                     [](const Line& a, const Line& b) { return a.Time < b.Time; });
    return script;
}

void Script::OnInput() {
    // The margin absorbs rounding in a summed clock: ten steps of 0.1 add up to
    // 0.9999999999999999, and a line at 1 must still fire then.
    const double now = Time::GameTime() + 1e-9;
    while (_next < _lines.size() && _lines[_next].Time <= now) {
        // Moves on before the action runs, so one that throws is not tried again in the next
        // frame.
        const Line& line = _lines[_next++];
        if (const ScriptAction* action = ScriptActions::Find(line.Action)) {
            try {
                action->Run(line.Args);
            } catch (const std::exception& e) {
                // A failing action costs only its own line; the rest of the script still runs.
                Log::Error("[Script] line " + std::to_string(line.Number) + " (" + line.Action +
                           ") failed: " + e.what());
            }
        }
    }
}

}  // namespace dv
