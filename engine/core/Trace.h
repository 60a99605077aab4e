#pragma once
// A stream of what happens in a run, one JSON object per event, for scripted
// tests and fast-forward play: {"t": game time, "frame": n, "event": name, ...}.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dv {

/// The process-wide trace; silent until a sink is set.
class Trace {
public:
    using Sink = std::function<void(const nlohmann::ordered_json&)>;
    static void SetSink(Sink inSink);
    static bool Enabled();
    /// Adds "t", "frame" and "event" in front of the fields and hands the object to the sink.
    static void Emit(std::string_view inEvent, const nlohmann::ordered_json& inFields = nlohmann::ordered_json::object());
};

}  // namespace dv
