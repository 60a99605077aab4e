#pragma once
// The record codec: a record's declared fields (FieldTable.h) to a JSON object and
// back. Saved records and static table rows go through it, and it is where BigNumber
// fields get their tagged form {"_type":"BigNumber","value":"<digits>"}.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"
#include "game/common/BigNumber.h"
#include "game/common/FieldTable.h"

namespace deepvein {

/// JSON with members kept in the order they were written.
using Json = nlohmann::ordered_json;
/// A moment in UTC to the microsecond (the same alias as the server clock's); zero is the epoch.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

namespace JsonDecoderExtensions {

/// The deepest nesting of arrays and objects in any JSON text the game reads. The static
/// document's tagged amounts sit six levels down (document, tables, table, rows, row,
/// amount); saves and server answers need fewer. Deeper text would overflow the stack of
/// the recursive writer and copier, so readers refuse it before it is parsed.
inline constexpr int MAX_JSON_DEPTH = 16;

/// A JSON text nested deeper than MAX_JSON_DEPTH.
class JsonDepthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws JsonDepthError when arrays and objects nest deeper than inMaxDepth in the text.
/// One pass, strings skipped; the text's other faults are left to the parser.
void CheckJsonDepth(std::string_view inText, int inMaxDepth = MAX_JSON_DEPTH);

/// A JSON text parsed once CheckJsonDepth has passed it; throws JsonDepthError or
/// nlohmann's errors. Every reader of saves, answers and the static document uses it.
template <class TJson = Json>
TJson ParseJsonText(std::string_view inText) {
    CheckJsonDepth(inText);
    return TJson::parse(inText);
}

/// A JSON text that must hold an object; throws JsonDepthError or nlohmann's errors otherwise.
Json EncodeToJson(std::string_view inText);
Json EncodeToJson(const std::string& inText);
Json EncodeToJson(const char* inText);
/// A JSON object is taken as it is.
Json EncodeToJson(const Json& inJson);
Json EncodeToJson(Json&& inJson);
/// The record's declared fields in table order; null (empty optional) fields are left out.
template <HasFieldTable T>
Json EncodeToJson(const T& inObject);

/// Fills the record's declared fields from the members of the same name; missing
/// members leave fields unchanged. Parse errors of BigNumber fields propagate; a node
/// that is not an object throws std::invalid_argument.
template <HasFieldTable T>
void DecodeFromJsonAutomatic(T& ioObject, const Json& inNode);
/// Like DecodeFromJsonAutomatic, but a field whose member cannot be read keeps its value
/// and is reported as inError(field name, reason); the other fields are still read.
template <HasFieldTable T, class TError>
void DecodeEachField(T& ioObject, const Json& inNode, TError&& inError);

/// The token converted to T by the codec's table; nothing when T takes no value from
/// JSON (enumerations, unknown types), so the field keeps its value. A missing token
/// (nullptr) gives GetDefaultValue<T>(). Conversion errors are logged and give the default.
template <class T>
std::optional<T> ConvertJsonValue(const Json* inToken);
template <class T>
std::optional<T> ConvertJsonValue(const Json& inToken) {
    return ConvertJsonValue<T>(&inToken);
}

/// A zero-initialised T (empty for texts and optionals).
template <class T>
T GetDefaultValue() {
    return T{};
}

/// A BigNumber member: the tagged object or a string goes through the text constructor
/// (throwing its parse errors); anything else (a JSON number too) gives nothing.
std::optional<BigNumber> DecodeBigNumber(const Json& inToken);
/// The tagged form of an amount.
Json EncodeBigNumber(const BigNumber& inValue);
/// Whether the token is an object whose "_type" text is "BigNumber".
bool IsTaggedBigNumber(const Json& inToken);

/// The token's text: a string itself, anything else its compact JSON text.
std::string TokenText(const Json& inToken);

/// Dates as "2024-05-01T13:45:10" (fractions of seconds when present, UTC).
std::string FormatDateTime(DateTime inValue);
/// Reads "2024-05-01", "2024-05-01 13:45:10" and "2024-05-01T13:45:10.5Z" / "+09:00".
std::optional<DateTime> ParseDateTime(std::string_view inText);

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
constexpr bool IS_WHOLE = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// "Error converting value '{0}' to type {1}: {2}" to the error log.
void LogConversionError(const Json& inToken, std::string_view inTypeName, std::string_view inMessage);

// Lenient readers of texts; nothing when the text is not of the kind.
std::optional<std::int64_t> ParseInt64(std::string_view inText);
std::optional<std::uint64_t> ParseUint64(std::string_view inText);
std::optional<double> ParseDouble(std::string_view inText);
std::optional<bool> ParseBool(std::string_view inText);
std::optional<BigInteger> ParseWholeNumber(std::string_view inText);
BigInteger TruncateToInteger(double inValue);
/// A float as the JSON number of its shortest text (0.1f is written 0.1).
Json FloatToJson(float inValue);
Json BigIntegerToJson(const BigInteger& inValue);

template <class T>
std::string_view NameOf() {
    if constexpr (std::is_same_v<T, std::int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else if constexpr (std::is_same_v<T, DateTime>)
        return "DateTime";
    else if constexpr (std::is_same_v<T, BigInteger>)
        return "BigInteger";
    else
        return dv::TypeName<T>();
}

template <class T>
T CheckedWhole(const Json& inToken) {
    if (inToken.is_number_unsigned()) {
        const auto v = inToken.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw std::out_of_range("Value was either too large or too small for " +
                                    std::string(NameOf<T>()) + ".");
        return static_cast<T>(v);
    }
    const auto v = inToken.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
            throw std::out_of_range("Value was either too large or too small for " +
                                    std::string(NameOf<T>()) + ".");
    } else {
        if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max())
            throw std::out_of_range("Value was either too large or too small for " +
                                    std::string(NameOf<T>()) + ".");
    }
    return static_cast<T>(v);
}

/// A number for a float field; one the field cannot hold ("nan", "inf", 1e39 for a 32-bit
/// float) throws like an integer out of range: a save writes no such value, so it would
/// come back as something else.
template <class T>
T CheckedFloat(double inValue) {
    if (!std::isfinite(inValue) || std::fabs(inValue) > static_cast<double>(std::numeric_limits<T>::max()))
        throw std::out_of_range("Value was either too large or too small for " + std::string(NameOf<T>()) +
                                ".");
    return static_cast<T>(inValue);
}

template <class T>
T WholeFromText(const std::string& inText) {
    if constexpr (std::is_signed_v<T>) {
        const auto v = ParseInt64(inText);
        if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return T{};
        return static_cast<T>(*v);
    } else {
        const auto v = ParseUint64(inText);
        if (!v || *v > std::numeric_limits<T>::max()) return T{};
        return static_cast<T>(*v);
    }
}

// The conversion table; may throw, ConvertJsonValue catches.
template <class T>
std::optional<T> Convert(const Json& inToken) {
    if constexpr (std::is_same_v<T, bool>) {
        if (inToken.is_boolean()) return inToken.get<bool>();
        return ParseBool(TokenText(inToken)).value_or(false);
    } else if constexpr (IS_WHOLE<T>) {
        if (inToken.is_number_integer()) return CheckedWhole<T>(inToken);
        return WholeFromText<T>(TokenText(inToken));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (inToken.is_number()) return CheckedFloat<T>(inToken.get<double>());
        return CheckedFloat<T>(ParseDouble(TokenText(inToken)).value_or(0.0));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return TokenText(inToken);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return ParseDateTime(TokenText(inToken)).value_or(DateTime{});
    } else if constexpr (std::is_same_v<T, BigInteger>) {
        if (inToken.is_number_float()) return TruncateToInteger(inToken.get<double>());
        if (inToken.is_number_integer() || inToken.is_string())
            return ParseWholeNumber(TokenText(inToken)).value_or(BigInteger());
        return BigInteger();
    } else if constexpr (std::is_same_v<T, Json>) {
        return inToken;
    } else if constexpr (std::is_same_v<T, BigNumber>) {
        return DecodeBigNumber(inToken);
    } else if constexpr (IsOptional<T>::value) {
        if (inToken.is_null()) return T{};
        auto inner = Convert<typename T::value_type>(inToken);
        if (!inner) return std::nullopt;
        return T{std::move(*inner)};
    } else if constexpr (IsVector<T>::value) {
        if (!inToken.is_array()) return std::nullopt;
        T result;
        for (const Json& element : inToken) {
            auto value = Convert<typename T::value_type>(element);
            if (!value) return std::nullopt;
            result.push_back(std::move(*value));
        }
        return result;
    } else if constexpr (IsMap<T>::value) {
        if (!inToken.is_object()) return std::nullopt;
        T result;
        for (const auto& [name, element] : inToken.items()) {
            auto key = Convert<typename T::key_type>(Json(name));
            auto value = Convert<typename T::mapped_type>(element);
            if (!key || !value) return std::nullopt;
            result.emplace(std::move(*key), std::move(*value));
        }
        return result;
    } else {
        // Enumerations and other types take nothing from JSON.
        return std::nullopt;
    }
}

template <class T>
Json ToJsonValue(const T& inValue);

template <class T>
Json ToJsonValue(const T& inValue) {
    if constexpr (std::is_same_v<T, BigNumber>) {
        return EncodeBigNumber(inValue);
    } else if constexpr (std::is_same_v<T, bool> || IS_WHOLE<T> || std::is_same_v<T, std::string>) {
        return Json(inValue);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(inValue));
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(inValue);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(inValue));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(FormatDateTime(inValue));
    } else if constexpr (std::is_same_v<T, BigInteger>) {
        return BigIntegerToJson(inValue);
    } else if constexpr (std::is_same_v<T, Json>) {
        return inValue;
    } else if constexpr (IsOptional<T>::value) {
        return inValue ? ToJsonValue(*inValue) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : inValue) array.push_back(ToJsonValue(element));
        return array;
    } else if constexpr (IsMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : inValue) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>)
                object[key] = ToJsonValue(element);
            else
                object[std::to_string(key)] = ToJsonValue(element);
        }
        return object;
    } else {
        static_assert(sizeof(T) == 0, "the record codec has no JSON form for this field type");
    }
}

}  // namespace detail

template <class T>
std::optional<T> ConvertJsonValue(const Json* inToken) {
    if (inToken == nullptr) return GetDefaultValue<T>();
    try {
        // The secure store tags whole-number texts (an account token "123456"): a field
        // that is not an amount reads the tagged text as if it had stayed a string.
        if constexpr (!std::is_same_v<T, Json> && !std::is_same_v<T, BigNumber>) {
            if (IsTaggedBigNumber(*inToken)) {
                const auto value = inToken->find("value");
                return detail::Convert<T>(Json(value == inToken->end() ? std::string() : TokenText(*value)));
            }
        }
        return detail::Convert<T>(*inToken);
    } catch (const std::exception& e) {
        detail::LogConversionError(*inToken, detail::NameOf<T>(), e.what());
        return GetDefaultValue<T>();
    }
}

template <HasFieldTable T>
Json EncodeToJson(const T& inObject) {
    Json result = Json::object();
    ForEachField<T>([&](const auto& inField) {
        const auto& value = inObject.*(inField.Pointer);
        using Member = std::remove_cvref_t<decltype(value)>;
        if constexpr (detail::IsOptional<Member>::value) {
            if (!value) return;
        }
        result[std::string(inField.Name)] = detail::ToJsonValue(value);
    });
    return result;
}

template <HasFieldTable T, class TError>
void DecodeEachField(T& ioObject, const Json& inNode, TError&& inError) {
    if (!inNode.is_object())
        throw std::invalid_argument("Cannot decode " + std::string(dv::TypeName<T>()) + " from a JSON " +
                                    inNode.type_name());
    ForEachField<T>([&](const auto& inField) {
        const auto member = inNode.find(inField.Name);
        if (member == inNode.end()) return;
        auto& field = ioObject.*(inField.Pointer);
        using Member = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Member, BigNumber>) {
            // Not through ConvertJsonValue: parse errors of amounts reach the caller.
            try {
                if (auto value = DecodeBigNumber(*member)) field = std::move(*value);
            } catch (const std::exception& e) {
                inError(inField.Name, e.what());
            }
        } else if (auto value = ConvertJsonValue<Member>(&*member)) {
            field = std::move(*value);
        }
    });
}

template <HasFieldTable T>
void DecodeFromJsonAutomatic(T& ioObject, const Json& inNode) {
    // Called inside the handler of the failure, so the caught exception goes on as it was.
    DecodeEachField(ioObject, inNode, [](std::string_view, const char*) { throw; });
}

}  // namespace JsonDecoderExtensions
}  // namespace deepvein
