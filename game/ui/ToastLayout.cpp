#include "game/ui/ToastLayout.h"

namespace deepvein {

void ToastLayout::Initialize() {
    _datas.clear();
    _enqueuedMessageTypes.clear();
}

void ToastLayout::Add(ToastMessageType inType, const std::string& inTitle, const std::string& inDescription) {
    if (inType != ToastMessageType::None && _enqueuedMessageTypes.contains(inType)) return;
    _datas.emplace_back(inType, inTitle, inDescription);
    if (inType != ToastMessageType::None) _enqueuedMessageTypes.insert(inType);
}

void ToastLayout::LateUpdate() {
    if (ToastView::IsPlaying() || _datas.empty()) return;
    ToastData next = _datas.front();
    _datas.pop_front();
    // Un-noted as it starts, so the same kind may queue once more while it plays.
    _enqueuedMessageTypes.erase(next.MessageType());
    if (ToastView* view = _toastView.Get()) view->Show(next);
}

}  // namespace deepvein
