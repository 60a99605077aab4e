/*
 * Shows a value against a total by resizing a fill bar and writing a text. The first use measures
 * the fill's full width and pins its left edge; after that every change of the bar goes through
 * SetFill as a share of that width. The update methods set bar and text at once, while the two
 * routines move the bar over time and write the text at the end.
 */
#include "game/ui/SimpleGauge.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace deepvein {
namespace {

// A float as the texts show it, to a tenth at most: "15", "2.5", "0.1", and "1" for 0.9666666
// (a work timer's elapsed seconds would otherwise flicker through seven digits).
std::string FloatText(float inValue) {
    // Working in whole tenths lets the tests below compare exactly: 2.46 becomes 25 and prints
    // "2.5", 0.9666666 becomes 10 and prints "1".
    const double tenths = std::nearbyint(static_cast<double>(inValue) * 10.0);
    if (tenths == 0) return "0";  // no "-0"
    if (std::fmod(tenths, 10.0) == 0) return fmt::format("{}", static_cast<long long>(tenths / 10.0));
    return fmt::format("{:.1f}", tenths / 10.0);
}

float Ratio(float inCurrent, float inTotal) {
    // Callers must rule out a total of zero or less first, as this divides by it.
    return std::clamp(inCurrent / inTotal, 0.f, 1.f);
}

}  // namespace

void SimpleGauge::Awake() {
    Measure();
    SetText("");
}

void SimpleGauge::Measure() {
    // Must run only once: a later pass would take an already shortened fill for the full width.
    // Without a fill the flag stays unset, so a later call tries again.
    if (_measured) return;
    if (dv::RectTransform* fill = _fillArea.Get()) {
        _measured = true;
        _originalSizeDelta = fill->SizeDelta;
        _originalWidth = fill->LocalRect().W;
        // Pinned at its left middle, a change of width grows the fill to the right.
        const dv::Rect before = fill->LocalRect();
        fill->Pivot = {0, 0.5f};
        fill->AnchorMin = {0, 0.5f};
        fill->AnchorMax = {0, 0.5f};
        // With both anchors on one point the size delta is the real size, so SetFill can write a
        // width straight into it.
        fill->SizeDelta = {before.W, before.H};
        const dv::Rect parent =
            fill->ParentRect() ? fill->ParentRect()->LocalRect() : dv::Rect{0, 0, before.W, before.H};
        fill->AnchoredPosition = {before.X - parent.X, before.Y + before.H / 2 - (parent.Y + parent.H / 2)};
    }
}

float SimpleGauge::FillRatio() const {
    const dv::RectTransform* fill = _fillArea.Get();
    if (!fill || _originalWidth <= 0) return 0;
    return fill->SizeDelta.X / _originalWidth;
}

void SimpleGauge::SetFill(float inRatio) {
    // Measures here as well, so the gauge can be used before its Awake.
    Measure();
    if (dv::RectTransform* fill = _fillArea.Get()) fill->SizeDelta.X = _originalWidth * inRatio;
}

void SimpleGauge::SetText(const std::string& inText) {
    if (dv::Text* text = _txtContent.Get()) text->Content = inText;
}

void SimpleGauge::UpdateProgress(float inCurrent, float inTotal) {
    // Stored even when UpdateHp then returns early.
    TotalValue = inTotal;
    UpdateHp(inCurrent, inTotal);
}

void SimpleGauge::UpdateHp(float inCurrent, float inMax) {
    // A total of zero or less leaves the old bar and text in place.
    if (inMax <= 0 || !_fillArea) return;
    SetFill(Ratio(inCurrent, inMax));
    SetText(FloatText(inCurrent) + "/" + FloatText(inMax));
}

void SimpleGauge::UpdateProgressWithPercent(float inCurrent, float inTotal) {
    if (inTotal <= 0 || !_fillArea) return;
    const float ratio = Ratio(inCurrent, inTotal);
    SetFill(ratio);
    // Halves go to the even neighbour, as the default rounding mode does.
    const auto percent = static_cast<long>(std::nearbyint(ratio * 100.f));
    // The percent is clamped but the values are not: 12 of 10 reads "100/100%(12/10)", and 1 of 8,
    // being 12.5, reads "12/100%(1/8)".
    SetText(fmt::format("{0}/100%({1}/{2})", percent, FloatText(inCurrent), FloatText(inTotal)));
}

dv::Routine SimpleGauge::Co_GaugeAction(float inCurrent, float inTarget, float inTotal,
                                        std::function<void()> inCallback) {
    if (!_fillArea || inTotal <= 0) co_return;
    float current = inCurrent;
    float target = inTarget;
    SetFill(Ratio(current, inTotal));
    // Counts 0.1 every 0.05 real seconds, about 2 units a second, so 3 to 5 takes around a second.
    // If current already meets the target, the text and callback still follow at once.
    while (current < target) {
        current += 0.1f;
        const float ratio = Ratio(current, inTotal);
        SetFill(ratio);
        if (ratio >= 1) target = 0;  // full: nothing left to count
        co_await dv::WaitRealSeconds(0.05);
    }
    // Removes the drift of repeated 0.1 steps, so a count ending at 5.09 shows 5.
    current = std::nearbyint(current);
    SetText(FloatText(current) + "/" + FloatText(inTotal));
    if (inCallback) inCallback();
}

dv::Routine SimpleGauge::Co_GaugeDownAction(float inCurrent, float /*inTarget*/, float inTotal,
                                            std::function<void()> inCallback) {
    if (!_fillArea || inTotal <= 0) co_return;
    float ratio = Ratio(inCurrent, inTotal);
    SetFill(ratio);
    dv::Handle<SimpleGauge> self(this);
    // Drains from the width the bar has now to empty, on unscaled time, so a paused game does not
    // hold it.
    auto tween = dv::Tweens::To([self] { return self ? self->FillRatio() : 0.f; },
                                [self](const float& inValue) {
                                    if (self) self->SetFill(inValue);
                                },
                                0.f, 0.7f, Owner()->Id());
    tween->SetUnscaled();
    tween->OnComplete([self, inTotal, inCallback] {
        if (!self) return;
        self->SetText(FloatText(0) + "/" + FloatText(inTotal));
        if (inCallback) inCallback();
    });
    // Waits a single frame, not the whole tween; callers that need the end must use the callback,
    // which is not called if the gauge is gone by then.
    co_await dv::NextFrame();
}

}  // namespace deepvein
