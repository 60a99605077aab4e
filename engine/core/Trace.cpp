#include "engine/core/Trace.h"

#include <charconv>

#include "engine/core/Engine.h"

namespace dv {
namespace {
using Json = nlohmann::ordered_json;

// Process-wide: the runner opens the trace before the engine starts and closes it after.
struct Sinks {
    Trace::Sink Objects;
    Trace::LineSink Lines;
    // The line's opening for the frame last written: every event of a frame shares it.
    std::uint64_t PrefixFrame = ~std::uint64_t{0};
    double PrefixTime = -1;
    std::string Prefix;
    std::string Line;
};
Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

std::string Dump(const Json& inValue) {
    // Log lines carry outside text (file names, damaged saves): bytes that are not UTF-8 are replaced.
    return inValue.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Header(std::string_view inEvent) {
    Json line = Json::object();
    Engine* engine = Engine::CurrentOrNull();
    line["t"] = engine ? engine->Clock().GameTime : 0.0;
    line["frame"] = engine ? engine->Clock().FrameCount : 0;
    line["event"] = inEvent;
    return line;
}

// Printable ASCII without quote or backslash is written as it stands; anything else as the
// JSON library escapes it, so both paths give the same bytes.
void AppendText(std::string& ioOut, std::string_view inText) {
    for (const char c : inText)
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            ioOut += Dump(Json(inText));
            return;
        }
    ioOut += '"';
    ioOut += inText;
    ioOut += '"';
}

template <class T>
void AppendNumber(std::string& ioOut, T inValue) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, inValue);
    ioOut.append(buffer, result.ptr);
}

void AppendValue(std::string& ioOut, const TraceValue& inValue) {
    switch (inValue.Kind) {
        case TraceValue::EKind::Text:
            AppendText(ioOut, inValue.Text);
            break;
        case TraceValue::EKind::Integer:
            AppendNumber(ioOut, inValue.Integer);
            break;
        case TraceValue::EKind::Unsigned:
            AppendNumber(ioOut, inValue.Unsigned);
            break;
        case TraceValue::EKind::Number:
            ioOut += Dump(Json(inValue.Number));
            break;
        case TraceValue::EKind::Switch:
            ioOut += inValue.Switch ? "true" : "false";
            break;
    }
}

Json ToJson(const TraceValue& inValue) {
    switch (inValue.Kind) {
        case TraceValue::EKind::Text:
            return Json(inValue.Text);
        case TraceValue::EKind::Integer:
            return Json(inValue.Integer);
        case TraceValue::EKind::Unsigned:
            return Json(inValue.Unsigned);
        case TraceValue::EKind::Number:
            return Json(inValue.Number);
        case TraceValue::EKind::Switch:
            return Json(inValue.Switch);
    }
    return Json();
}

// {"t":…,"frame":…,"event": for the running frame.
const std::string& Prefix() {
    Sinks& sinks = TheSinks();
    Engine* engine = Engine::CurrentOrNull();
    const double time = engine ? engine->Clock().GameTime : 0.0;
    const std::uint64_t frame = engine ? static_cast<std::uint64_t>(engine->Clock().FrameCount) : 0;
    if (frame != sinks.PrefixFrame || time != sinks.PrefixTime || sinks.Prefix.empty()) {
        std::string header = Dump(Header(""));
        // Everything of the dumped header up to the empty event name's quotes.
        sinks.Prefix = header.substr(0, header.size() - 3);
        sinks.PrefixFrame = frame;
        sinks.PrefixTime = time;
    }
    return sinks.Prefix;
}

}  // namespace

void Trace::SetSink(Sink inSink) {
    TheSinks().Lines = {};
    TheSinks().Objects = std::move(inSink);
}

void Trace::SetLineSink(LineSink inSink) {
    TheSinks().Objects = {};
    TheSinks().Lines = std::move(inSink);
}

bool Trace::Enabled() {
    return TheSinks().Objects || TheSinks().Lines;
}

void Trace::Emit(std::string_view inEvent, const nlohmann::ordered_json& inFields) {
    Sinks& sinks = TheSinks();
    if (!sinks.Objects && !sinks.Lines) return;
    Json line = Header(inEvent);
    if (inFields.is_object())
        for (auto it = inFields.begin(); it != inFields.end(); ++it) line[it.key()] = it.value();
    if (sinks.Objects)
        sinks.Objects(line);
    else
        sinks.Lines(Dump(line));
}

void Trace::Emit(std::string_view inEvent, std::initializer_list<TraceField> inFields) {
    Sinks& sinks = TheSinks();
    if (!sinks.Objects && !sinks.Lines) return;
    // A member named like the header's replaces it in place: only the object path does that.
    bool plain = static_cast<bool>(sinks.Lines);
    for (const TraceField& field : inFields)
        if (field.Key == "t" || field.Key == "frame" || field.Key == "event") plain = false;
    if (!plain) {
        Json fields = Json::object();
        for (const TraceField& field : inFields) fields[std::string(field.Key)] = ToJson(field.Value);
        Emit(inEvent, fields);
        return;
    }
    std::string& out = sinks.Line;
    out = Prefix();
    AppendText(out, inEvent);
    for (const TraceField& field : inFields) {
        out += ',';
        AppendText(out, field.Key);
        out += ':';
        AppendValue(out, field.Value);
    }
    out += '}';
    sinks.Lines(out);
}

}  // namespace dv
