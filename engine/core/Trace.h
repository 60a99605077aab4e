#pragma once
// A stream of what happens in a run, one JSON object per event, for scripted
// tests and fast-forward play: {"t": game time, "frame": n, "event": name, ...}.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dv {

/// One plain member of a trace event: a text, a whole number, a number or a switch.
struct TraceValue {
    enum class EKind { Text, Integer, Unsigned, Number, Switch };
    EKind Kind;
    std::string_view Text;
    std::int64_t Integer = 0;
    std::uint64_t Unsigned = 0;
    double Number = 0;
    bool Switch = false;

    TraceValue(const char* inText) : Kind(EKind::Text), Text(inText) {}
    TraceValue(const std::string& inText) : Kind(EKind::Text), Text(inText) {}
    TraceValue(std::string_view inText) : Kind(EKind::Text), Text(inText) {}
    TraceValue(int inValue) : Kind(EKind::Integer), Integer(inValue) {}
    TraceValue(long inValue) : Kind(EKind::Integer), Integer(inValue) {}
    TraceValue(long long inValue) : Kind(EKind::Integer), Integer(inValue) {}
    TraceValue(unsigned inValue) : Kind(EKind::Unsigned), Unsigned(inValue) {}
    TraceValue(unsigned long inValue) : Kind(EKind::Unsigned), Unsigned(inValue) {}
    TraceValue(unsigned long long inValue) : Kind(EKind::Unsigned), Unsigned(inValue) {}
    TraceValue(double inValue) : Kind(EKind::Number), Number(inValue) {}
    TraceValue(float inValue) : Kind(EKind::Number), Number(inValue) {}
    TraceValue(bool inValue) : Kind(EKind::Switch), Switch(inValue) {}
};

/// A named plain member; an event made only of these skips building a JSON object.
struct TraceField {
    std::string_view Key;
    TraceValue Value;
};

/// The process-wide trace; silent until a sink is set.
class Trace {
public:
    using Sink = std::function<void(const nlohmann::ordered_json&)>;
    /// Receives each event as one line of JSON text, without the line break.
    using LineSink = std::function<void(std::string_view)>;
    /// Events as objects (replaces a line sink).
    static void SetSink(Sink inSink);
    /// Events as text (replaces an object sink): what a trace file is written from, cheaply.
    static void SetLineSink(LineSink inSink);
    static bool Enabled();
    /// Adds "t", "frame" and "event" in front of the fields and hands the object to the sink.
    static void Emit(std::string_view inEvent,
                     const nlohmann::ordered_json& inFields = nlohmann::ordered_json::object());
    /// The same for plain members; a line sink gets the text the object would dump to.
    static void Emit(std::string_view inEvent, std::initializer_list<TraceField> inFields);
};

}  // namespace dv
