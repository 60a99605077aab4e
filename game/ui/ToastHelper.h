#pragma once
// The game's toasts: makes the toast layout from the built-in resources and
// forwards messages to it. Facilities raise the not-enough-gold toast here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SingletonMono.h"
#include "game/ui/ToastLayout.h"

namespace deepvein {

/// Single instance that owns the toast layout.
class ToastHelper : public dv::SingletonMono<ToastHelper> {
public:
    /// Where the toast layout template lives among the built-in resources.
    static constexpr const char* LAYOUT_PATH = "UI/ToastLayout";

    /// Makes the layout under this object (once; later calls empty its queue); logs an error when the
    /// template has no layout.
    void Initialize();
    /// Queues a toast; dropped silently without a layout.
    void Add(ToastMessageType inType, const std::string& inTitle, const std::string& inDescription);
    /// The toast for an upgrade, a foreman or a shaft the player cannot pay.
    void NeedGold();
    /// The layout, or null before Initialize (or when it failed).
    ToastLayout* Layout() const { return _layout.Get(); }

private:
    dv::Handle<ToastLayout> _layout;
};

}  // namespace deepvein
