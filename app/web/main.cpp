// The web player: the game in a browser page. The page's address gives the runner's options;
// once the first frame is set up the browser's frame callback runs the rest, so main returns.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"

namespace {

// Where the page's script placed the shipped data and the font (web/index.html).
constexpr const char* SHIPPED_DIR = "/shipped";
constexpr const char* FONT = "/fonts/interface.otf";
// The page's own file system; saves go to the page's local storage.
constexpr const char* DATA_DIR = "/data";

void TellPage(const std::string& inCall) {
    emscripten_run_script(inCall.c_str());
}

}  // namespace

int main() {
    setenv("DEEPVEIN_FONT", FONT, 0);
    const std::string query = emscripten_run_script_string("location.search.replace(/^\\?/, '')");
    try {
        std::vector<std::string> args = dv::app::PageArguments(query);
        args.insert(args.end(), {"--shipped-dir", SHIPPED_DIR, "--data-dir", DATA_DIR});
        const dv::app::RunOptions options = dv::app::ParseOptions(args);
        const int early = dv::app::Run(options, false, [](int inExitCode) {
            TellPage("Module.onGameExit && Module.onGameExit(" + std::to_string(inExitCode) + ")");
        });
        if (early != 0) TellPage("Module.onGameExit && Module.onGameExit(" + std::to_string(early) + ")");
        return early;
    } catch (const dv::app::UsageError& e) {
        std::cerr << "deepvein: " << e.what() << '\n';
        TellPage("Module.onGameExit && Module.onGameExit(2)");
        return 2;
    }
}
