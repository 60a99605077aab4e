// The game executable: a window when a display exists, or a headless run.
#include <iostream>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "engine/platform/native/LargePages.h"

int main(int argc, char** argv) {
    // Before the mine's pictures are made, so they land on large pages.
    dv::UseLargeHeapPages();
    try {
        auto options = dv::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.Help) {
            std::cout << dv::app::UsageText();
            return 0;
        }
        return dv::app::Run(options, true);
    } catch (const dv::app::UsageError& e) {
        std::cerr << "deepvein: " << e.what() << "\n" << dv::app::UsageText();
        return 2;
    }
}
