#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace dv {
namespace {
// The screen of one run: a new engine starts at the default size until its platform draws.
struct ScreenSize {
    int Width = Screen::DEFAULT_WIDTH;
    int Height = Screen::DEFAULT_HEIGHT;
    bool Watched = true;
};
ScreenSize Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Store<ScreenSize>() : ScreenSize{};
}
}  // namespace

int Screen::Width() {
    return Current().Width;
}
int Screen::Height() {
    return Current().Height;
}
void Screen::SetSize(int inWidth, int inHeight) {
    ScreenSize& size = Engine::Current().Store<ScreenSize>();
    size.Width = std::max(1, inWidth);
    size.Height = std::max(1, inHeight);
}

bool Screen::Watched() {
    return Current().Watched;
}
void Screen::SetWatched(bool inWatched) {
    Engine::Current().Store<ScreenSize>().Watched = inWatched;
}

}  // namespace dv
