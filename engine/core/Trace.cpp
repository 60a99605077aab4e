#include "engine/core/Trace.h"

#include "engine/core/Engine.h"

namespace dv {
namespace {
// Process-wide: the runner opens the trace before the engine starts and closes it after.
Trace::Sink& TheSink() {
    static Trace::Sink sink;
    return sink;
}
}  // namespace

void Trace::SetSink(Sink inSink) { TheSink() = std::move(inSink); }

bool Trace::Enabled() { return static_cast<bool>(TheSink()); }

void Trace::Emit(std::string_view inEvent, const nlohmann::ordered_json& inFields) {
    auto& sink = TheSink();
    if (!sink) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    Engine* engine = Engine::CurrentOrNull();
    line["t"] = engine ? engine->Clock().GameTime : 0.0;
    line["frame"] = engine ? engine->Clock().FrameCount : 0;
    line["event"] = inEvent;
    if (inFields.is_object())
        for (auto it = inFields.begin(); it != inFields.end(); ++it) line[it.key()] = it.value();
    sink(line);
}

}  // namespace dv
