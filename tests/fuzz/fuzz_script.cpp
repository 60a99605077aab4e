// Scripts of headless runs, with every action the runner registers (the engine's, the
// input's and the game's), so each action's own argument check is reached. A script that
// parses must be in time order, each line's time finite and not negative.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Script.h"
#include "engine/input/Input.h"
#include "game/shell/GameSetup.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dv::ScriptActions::RegisterCoreActions();
    dv::InputSystem::RegisterScriptActions();
    deepvein::RegisterGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize) {
    using namespace deepvein::fuzz;
    dv::Script script;
    try {
        script = dv::Script::Parse(AsText(inData, inSize));
    } catch (const dv::ScriptError& e) {
        Check(e.Line >= 1, "a script error names a line", e.what());
        return 0;
    }
    double last = 0;
    for (const auto& line : script.Lines()) {
        Check(std::isfinite(line.Time) && line.Time >= last, "lines are in time order from zero",
              std::to_string(line.Time));
        last = line.Time;
    }
    return 0;
}
