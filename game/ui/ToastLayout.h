#pragma once
// The toast queue: waits until no toast plays, then hands the next one to the view.
#include <deque>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "game/ui/ToastData.h"
#include "game/ui/ToastView.h"

namespace deepvein {

/// Queues toasts and shows them one at a time.
class ToastLayout : public dv::Component {
public:
    /// The view that plays the toasts (template).
    dv::Handle<ToastView> _toastView;

    /// Empties the queue.
    void Initialize();
    /// Queues a toast; a kind other than None that already waits is not queued twice.
    void Add(ToastMessageType inType, const std::string& inTitle, const std::string& inDescription);
    /// Toasts waiting to be shown.
    std::size_t QueuedCount() const { return _datas.size(); }

protected:
    /// After all other per-frame work, the next toast starts when none plays.
    void LateUpdate() override;

private:
    std::deque<ToastData> _datas;
    std::set<ToastMessageType> _enqueuedMessageTypes;
};

}  // namespace deepvein
