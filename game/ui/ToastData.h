#pragma once
// One short message for the toast queue.
#include <string>

namespace deepvein {

/// Kinds of toast; a kind other than None waits in the queue at most once.
enum class ToastMessageType { None = 0, InsufficientGold = 1 };

/// A toast's kind and texts, fixed when made.
class ToastData {
public:
    ToastData(ToastMessageType inType, std::string inTitle, std::string inDescription)
        : _type(inType), _title(std::move(inTitle)), _description(std::move(inDescription)) {}

    ToastMessageType MessageType() const { return _type; }
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }

private:
    ToastMessageType _type;
    std::string _title;
    std::string _description;
};

}  // namespace deepvein
