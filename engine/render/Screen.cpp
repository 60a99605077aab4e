#include "engine/render/Screen.h"

#include <algorithm>

namespace dv {
namespace {
int gWidth = Screen::DEFAULT_WIDTH;
int gHeight = Screen::DEFAULT_HEIGHT;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
void Screen::SetSize(int inWidth, int inHeight) {
    gWidth = std::max(1, inWidth);
    gHeight = std::max(1, inHeight);
}

}  // namespace dv
