#pragma once
// A dark plate behind a label that rides over the mine's art: whatever the label passes over (ore,
// a yellow helmet, grass), it reads against the plate. The plate shows only while the label has
// something to say.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace deepvein {

/// Shows its plate exactly while its label has text.
class TextPlate : public dv::Component {
public:
    /// The label read (template).
    dv::Handle<dv::Text> _text;
    /// The plate shown behind it (template).
    dv::Handle<dv::Image> _plate;

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace deepvein
