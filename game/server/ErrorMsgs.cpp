/*
 * Turns the server's error code, message and optional period into fields that callers can read and
 * switch on. The longer SetError stores the period and then passes the rest to the shorter one,
 * which looks the code up in a fixed name table. Clear resets all but the period.
 */
#include "game/server/ErrorMsgs.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace deepvein {
namespace {

using Code = ErrorMsgs::ErrorCodeType;

// The size 8 is written out, so a new code needs it raised along with its row; a surplus row does
// not compile.
constexpr std::array<std::pair<std::string_view, Code>, 8> CODE_NAMES = {{
    {"NONE", Code::NONE},
    {"ERROR", Code::ERROR},
    {"INTERNAL_SERVER_ERROR", Code::INTERNAL_SERVER_ERROR},
    {"INVALID_PARAMETER", Code::INVALID_PARAMETER},
    {"UNAUTHORIZED", Code::UNAUTHORIZED},
    {"INVALID_CREDENTIALS", Code::INVALID_CREDENTIALS},
    {"USER_ALREADY_EXISTS", Code::USER_ALREADY_EXISTS},
    {"NOT_FOUND", Code::NOT_FOUND},
}};

// The whole text must be a number ("12x" and "" are not).
std::optional<double> ParseSeconds(std::string_view inText) {
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(inText);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // With "12x" strtod stops at index 2, short of size 3, so there is no value.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ErrorMsgs::ErrorCodeType> ErrorMsgs::CodeTypeFromName(std::string_view inCode) {
    for (const auto& [name, value] : CODE_NAMES)
        if (name == inCode) return value;
    return std::nullopt;
}

void ErrorMsgs::Clear() {
    Api = EServerMethod::NONE;
    ResponseCode = 0;
    DetailCodeType = ErrorCodeType::NONE;
    DetailCode.clear();
    DetailMessage.clear();
}

void ErrorMsgs::SetError(EServerMethod inApi, std::int64_t inResponseCode, std::string inCode,
                         std::string inMessage) {
    Api = inApi;
    ResponseCode = inResponseCode;
    DetailCode = std::move(inCode);
    DetailMessage = std::move(inMessage);
    // An unknown code leaves DetailCodeType as it was; ProcessResponse calls Clear first, so NONE
    // remains.
    if (auto type = CodeTypeFromName(DetailCode)) {
        DetailCodeType = *type;
    } else if (DetailCode == "Internal Server Error") {
        // ERROR equals INTERNAL_SERVER_ERROR, so the spaced text gives the same value as the name
        // in the table.
        DetailCodeType = ErrorCodeType::ERROR;
    } else {
        dv::Log::Error("[ErrorMsgs.SetError] DetailCode: " + DetailCode);
    }
}

void ErrorMsgs::SetError(EServerMethod inApi, std::int64_t inResponseCode, std::string inCode,
                         std::string inMessage, std::string_view inStart, std::string_view inEnd) {
    Api = inApi;
    ResponseCode = inResponseCode;
    // Each bound is taken on its own: a start that parsed stays when the end does not.
    if (auto start = ParseSeconds(inStart)) {
        DetailStart = TimeManager::GetTimeFromUnixTimeStamp(*start, false);
        if (auto end = ParseSeconds(inEnd)) DetailEnd = TimeManager::GetTimeFromUnixTimeStamp(*end, false);
    }
    SetError(inApi, inResponseCode, std::move(inCode), std::move(inMessage));
}

}  // namespace deepvein
