#pragma once
// The error object of the last server answer: which call failed, its HTTP
// status, and the server's code and message (with a period for some codes).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/server/EServerMethod.h"
#include "game/server/TimeManager.h"

namespace deepvein {

/// What the server said went wrong.
class ErrorMsgs {
public:
    /// The server's error codes the game knows. ERROR and INTERNAL_SERVER_ERROR are one value.
    enum class ErrorCodeType : std::int32_t {
        NONE = 0,
        ERROR = 1,
        INTERNAL_SERVER_ERROR = 1,
        INVALID_PARAMETER = 100,
        UNAUTHORIZED = 101,
        INVALID_CREDENTIALS = 102,
        USER_ALREADY_EXISTS = 103,
        NOT_FOUND = 104,
    };

    /// The method of the failed call.
    EServerMethod Api = EServerMethod::NONE;
    /// The HTTP status of the answer.
    std::int64_t ResponseCode = 0;
    /// The server's code as a member (NONE when it names none).
    ErrorCodeType DetailCodeType = ErrorCodeType::NONE;
    /// The server's code and message as sent.
    std::string DetailCode;
    std::string DetailMessage;
    /// The period some errors come with; 1970-01-01 00:00:00 until one is sent.
    DateTime DetailStart{};
    DateTime DetailEnd{};

    /// Records an error; a code that names a member sets DetailCodeType, any other is logged.
    void SetError(EServerMethod inApi, std::int64_t inResponseCode, std::string inCode,
                  std::string inMessage);
    /// The same, with the period the error applies to, as seconds since 1970 in text.
    void SetError(EServerMethod inApi, std::int64_t inResponseCode, std::string inCode, std::string inMessage,
                  std::string_view inStart, std::string_view inEnd);
    /// Forgets the last error; the period stays.
    void Clear();

    /// The member a code names exactly (letter case counts), if any.
    static std::optional<ErrorCodeType> CodeTypeFromName(std::string_view inCode);
};

}  // namespace deepvein
