/*
 * Turns an answer body into a JSON object and updates the shared server state from it before the
 * derived class reads its own members. The order is time stamp, clock start, success flag, then
 * Parse, so Parse can already use Success and LatestServerTime. A body that fails to parse or is
 * not an object stops before all of these and leaves the earlier values standing.
 */
#include "game/server/BaseGSDatas.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "game/data/JsonDecoderExtensions.h"

namespace deepvein {

BaseGSDatas::BaseGSDatas() : _timeSimulator(std::make_unique<TimeSimulator>(this)) {}

BaseGSDatas::~BaseGSDatas() = default;

bool BaseGSDatas::ParseServerResponse(EServerMethod inApi, const std::string& inJsonString) {
    auto node = ParseJSONNode(inJsonString);
    if (!node) return false;
    Parse(inApi, *node);
    return true;
}

std::optional<nlohmann::json> BaseGSDatas::ParseJSONNode(const std::string& inJsonString) {
    nlohmann::json doc;
    try {
        doc = JsonDecoderExtensions::ParseJsonText<nlohmann::json>(inJsonString);
    } catch (const std::exception& e) {
        dv::Log::Error(std::string("Error parsing JSON: ") + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        dv::Log::Error("Error parsing JSON: the answer is not a JSON object");
        return std::nullopt;
    }
    if (auto it = doc.find("X-Server-Tm"); it != doc.end() && !it->is_null()) {
        // The stamp may come as a string or a number; both become text for one check.
        const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // Trailing characters, as in "12x", and infinite or NaN values are refused, keeping the
        // previous stamp.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
            dv::Log::Error("Failed to parse server time");
        else
            LatestServerTime = value;
    }
    _timeSimulator->StartClock();
    const auto success = doc.find("success");
    Success = success != doc.end() && success->is_boolean() && success->get<bool>();
    return doc;
}

void BaseGSDatas::OnDestroy() {
    _timeSimulator->Stop();
}

}  // namespace deepvein
