#pragma once
// A horizontal fill bar with an optional "current/total" text. The fill grows to
// the right from its left edge; a total of 0 or less leaves everything as it is.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace deepvein {

/// The work gauge of miners and the status gauge of the foreman panel.
class SimpleGauge : public dv::Component {
public:
    /// The fill rectangle (template).
    dv::Handle<dv::RectTransform> _fillArea;
    /// The "current/total" text (template, optional).
    dv::Handle<dv::Text> _txtContent;

    /// The last total given to UpdateProgress.
    float TotalValue = 10;

    /// Stores the total; with a total above 0, fills to current / total (clamped) and shows "current/total",
    /// each to a tenth at most ("1/5" for 0.9666666 of 5 s, "2.5/10").
    void UpdateProgress(float inCurrent, float inTotal);
    /// The same without storing the total.
    void UpdateHp(float inCurrent, float inMax);
    /// Fills as UpdateProgress and shows "percent/100%(current/total)".
    void UpdateProgressWithPercent(float inCurrent, float inTotal);
    /// Counts the fill up by 0.1 every 0.05 s from current to target, then shows the rounded value and calls
    /// back.
    dv::Routine Co_GaugeAction(float inCurrent, float inTarget, float inTotal,
                               std::function<void()> inCallback);
    /// Empties the fill over 0.7 s with a tween, then shows "0/total" and calls back; the target is not used.
    dv::Routine Co_GaugeDownAction(float inCurrent, float inTarget, float inTotal,
                                   std::function<void()> inCallback);

    /// The fill's full width, measured when created.
    float OriginalWidth() const { return _originalWidth; }
    /// The share of the full width the fill shows now.
    float FillRatio() const;

protected:
    void Awake() override;

private:
    // Takes the fill's full width and pins it at its left middle, once.
    void Measure();
    void SetFill(float inRatio);
    void SetText(const std::string& inText);

    float _originalWidth = 0;
    dv::Vector2 _originalSizeDelta;
    bool _measured = false;
};

}  // namespace deepvein
