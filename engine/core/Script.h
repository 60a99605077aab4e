#pragma once
// Scripted player and platform actions for headless runs: one line each,
// "TIME ACTION [ARGS...]", '#' starts a comment. Modules register the actions
// they understand; a script is checked whole before the first frame.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace dv {

/// One kind of action a script may use.
struct ScriptAction {
    std::string Name;
    int MinArgs = 0;
    int MaxArgs = 0;
    /// Empty text when the arguments are fine, else what is wrong with them.
    std::function<std::string(const std::vector<std::string>&)> Validate;
    std::function<void(const std::vector<std::string>&)> Run;
};

/// Registry of script actions.
class ScriptActions {
public:
    static void Register(ScriptAction inAction);
    static const ScriptAction* Find(std::string_view inName);
    /// The engine's own: focus-lost, focus, pause, resume, quit, low-memory, suspend.
    static void RegisterCoreActions();
};

/// A script line that cannot be run.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int inLine, const std::string& inMessage)
        : std::runtime_error("line " + std::to_string(inLine) + ": " + inMessage), Line(inLine) {}
    int Line;
};

/// A parsed script; as an engine system it runs each line at the input stage of
/// the first frame whose game time has reached the line's time.
class Script final : public IEngineSystem {
public:
    struct Line {
        double Time = 0;
        std::string Action;
        std::vector<std::string> Args;
        int Number = 0;
    };

    /// Throws ScriptError naming the first bad line.
    static Script Parse(std::string_view inText);

    void OnInput() override;
    bool Finished() const { return _next >= _lines.size(); }
    const std::vector<Line>& Lines() const { return _lines; }

private:
    std::vector<Line> _lines;  // sorted by time, file order within a time
    std::size_t _next = 0;
};

}  // namespace dv
