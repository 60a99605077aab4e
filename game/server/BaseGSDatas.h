#pragma once
// The server data holder's base: parses every answer body, takes the server's
// time stamp and "success" member out of it, and keeps the server clock.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/server/EServerMethod.h"
#include "game/server/TimeSimulator.h"

namespace deepvein {

/// Parses answers and keeps the server clock; Parse reads the members a game needs.
class BaseGSDatas : public dv::Component {
public:
    BaseGSDatas();
    ~BaseGSDatas() override;

    /// The "success" member of the last parsed answer (false when absent).
    bool Success = false;
    /// The last server time stamp: seconds since 1970-01-01 UTC; 0 until one arrives.
    double LatestServerTime = 0;

    /// Parses an answer body; true when it is a JSON object (then Parse has read it).
    virtual bool ParseServerResponse(EServerMethod inApi, const std::string& inJsonString);
    /// Reads the members of a parsed answer.
    virtual void Parse(EServerMethod inApi, const nlohmann::json& inNode) = 0;
    /// The body as a JSON object, with the time stamp and "success" taken; none when it is not one.
    std::optional<nlohmann::json> ParseJSONNode(const std::string& inJsonString);

    /// The current server time.
    DateTime ServerTime() const { return _timeSimulator->ServerTime; }
    /// The server time moved by the game's stored offset, in hours.
    DateTime LocalTime() const { return ServerTime() + std::chrono::hours(GameCommon::TimeOffset()); }
    /// The server clock itself.
    TimeSimulator& Clock() { return *_timeSimulator; }

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<TimeSimulator> _timeSimulator;
};

}  // namespace deepvein
