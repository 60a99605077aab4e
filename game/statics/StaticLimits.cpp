/*
 * Holds the table of permitted ranges and tests a parsed document against it. OutOfRange walks the
 * tables and rows, looks up the limits that apply, and passes each value to CheckValue, which
 * reads it according to the limit's kind and answers with a message, empty when the value fits.
 * Problems are collected and returned, not thrown, so the caller decides what they mean. The limit
 * table is built on the first call of Limits and stays unchanged afterwards, so pointers and
 * references into it remain valid.
 */
#include "game/statics/StaticLimits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/CharConv.h"
#include "game/common/CommonExtensions.h"

namespace deepvein::StaticLimits {
namespace {

// Parses the whole text as a number of type T, or none.
template <class T>
std::optional<T> Whole(std::string_view inText) {
    std::string_view text = CommonExtensions::TrimBlanks(inText);
    // The from_chars style of parsing does not take a leading plus, so it is removed first.
    if (text.starts_with('+')) text.remove_prefix(1);
    T value{};
    auto [end, error] = dv::FromChars(text.data(), text.data() + text.size(), value);
    // The parse must end exactly at the end of the text: "12" gives 12, while "12abc", a blank
    // text or a number too large for T gives none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Shown(double inValue) {
    return fmt::format("{}", inValue);
}

// For 26 against the crew limit this gives "26 is outside the miners 1 to 25".
std::string OutsideMessage(const std::string& inValue, const FieldLimit& inLimit) {
    return inValue + " is outside the " + inLimit.Noun + " " + Shown(inLimit.Min) + " to " +
           Shown(inLimit.Max);
}

}  // namespace

const std::vector<FieldLimit>& Limits() {
    using enum EValueKind;
    constexpr auto STEP = static_cast<double>(MAX_STEP);
    constexpr auto LEVEL = static_cast<double>(MAX_LEVEL);
    constexpr auto CREW = static_cast<double>(MAX_CREW);
    constexpr auto LOAD = static_cast<double>(MAX_LOAD_DIGITS);
    constexpr auto PRICE = static_cast<double>(MAX_PRICE_DIGITS);
    static const std::vector<FieldLimit> limits = [] {
        // The order here is the order in which the problems of one row are reported. Table and
        // field names are kept as bare pointers, so they must be string literals or constants that
        // live as long as the program.
        std::vector<FieldLimit> list = {
            {"systems", OFFLINE_MAX_SECONDS_KEY, Decimal, 0, MAX_OFFLINE_MAX_SECONDS, "seconds"},
            {"boost_level", "type", Whole, 1, static_cast<double>(MAX_BOOST_TYPE), "boost types"},
            {"boost_level", "level", Whole, 1, LEVEL, "levels"},
            {"step_unlock", "step", Whole, 1, STEP, "steps"},
            {"shaft_upgrade", "step", Whole, 1, STEP, "steps"},
        };
        for (const char* prices :
             {"shaft_unlock_cost", "shaft_manager_cost", "elevator_manager_cost", "warehouse_manager_cost"})
            list.push_back({"step_unlock", prices, Amount, 0, PRICE, "prices"});
        // The three upgrade tables share one set of members. A member that a table's rows do not
        // carry costs nothing, since OutOfRange skips absent ones.
        for (const char* table : {"shaft_upgrade", "elevator_upgrade", "warehouse_upgrade"}) {
            list.push_back({table, "level", Whole, 1, LEVEL, "levels"});
            list.push_back({table, "cnt", Whole, 1, CREW, "miners"});
            list.push_back({table, "move_spd", Decimal, MIN_MOVE_SPEED, MAX_MOVE_SPEED, "walk speeds"});
            for (const char* load : {"mining_spd", "capacity", "transport_spd"})
                list.push_back({table, load, Amount, 0, LOAD, "loads"});
            list.push_back({table, "upgrade_cost", Amount, 0, PRICE, "prices"});
        }
        return list;
    }();
    return limits;
}

// Names must match exactly. The pointer refers into the static list, so the caller may keep it but
// does not own it.
const FieldLimit* Find(std::string_view inTable, std::string_view inField) {
    for (const FieldLimit& limit : Limits())
        if (inTable == limit.Table && inField == limit.Field) return &limit;
    return nullptr;
}

std::optional<double> ToDecimal(const Json& inValue) {
    std::optional<double> value;
    if (inValue.is_number())
        value = inValue.get<double>();
    else if (inValue.is_string())
        value = Whole<double>(inValue.get_ref<const std::string&>());
    // NaN compares false with both ends of a range and would pass the check in CheckValue, so
    // values that are not finite count as no number.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

// The amount's text when it is plain whole digits without a leading zero, short enough for an amount:
// such a text is taken exactly, so its length is its number of digits. Null for any other form.
const std::string* PlainDigits(const Json& inValue) {
    const Json* token = &inValue;
    if (inValue.is_object()) {
        // An amount may also be written as a tagged object; its "value" member then holds the text
        // to examine.
        if (!JsonDecoderExtensions::IsTaggedBigNumber(inValue)) return nullptr;
        const auto value = inValue.find("value");
        if (value == inValue.end()) return nullptr;
        token = &*value;
    }
    if (!token->is_string()) return nullptr;
    const std::string& digits = token->get_ref<const std::string&>();
    // The first digit must be 1 to 9, so "0", "007" and signed texts go the slower way through
    // DecodeBigNumber, as do texts over the length cap.
    if (digits.empty() || digits.size() > BigNumber::MAX_TEXT_DIGITS || digits.front() < '1' ||
        digits.front() > '9')
        return nullptr;
    for (const char c : digits)
        if (c < '0' || c > '9') return nullptr;
    // Points into the caller's JSON value and is valid only as long as that value is.
    return &digits;
}

std::string CheckValue(const FieldLimit& inLimit, const Json& inValue) {
    // Most values are in range: the value's text is made only for a message or a parse.
    if (inLimit.Kind == EValueKind::Amount)
        if (const std::string* digits = PlainDigits(inValue)) {
            // For an amount, Max is a count of digits. With 33, the largest load that passes is 33
            // nines, which is 10^33 - 1; 10^33 itself has 34 digits and is reported.
            if (digits->size() <= static_cast<std::size_t>(inLimit.Max)) return {};
            return fmt::format("{} has {} digits, more than the {} {} may have",
                               JsonDecoderExtensions::TokenText(inValue), digits->size(), inLimit.Max,
                               inLimit.Noun);
        }
    const std::string text = JsonDecoderExtensions::TokenText(inValue);
    switch (inLimit.Kind) {
        case EValueKind::Whole: {
            // The unsigned test comes first because is_number_integer is also true for unsigned
            // numbers. Values above the signed maximum are capped to it; a plain cast could turn
            // them negative and misreport which side they are on. A JSON number with a fraction
            // part, even 5.0, matches no branch and stays empty.
            std::optional<std::int64_t> value;
            if (inValue.is_number_unsigned())
                value = static_cast<std::int64_t>(std::min<std::uint64_t>(
                    inValue.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
            else if (inValue.is_number_integer())
                value = inValue.get<std::int64_t>();
            else if (inValue.is_string())
                value = Whole<std::int64_t>(text);
            if (!value) {
                // Digits too many for 64 bits are still a whole number, just far outside.
                const bool digits = inValue.is_string() && !text.empty() &&
                                    text.find_first_not_of("+-0123456789") == std::string::npos &&
                                    text.find_first_of("0123456789") != std::string::npos;
                // "99999999999999999999" overflows 64 bits and is reported as outside the range,
                // while "12abc" is reported as not a whole number.
                return digits ? OutsideMessage(text, inLimit) : text + " is not a whole number (reads as 0)";
            }
            if (static_cast<double>(*value) < inLimit.Min || static_cast<double>(*value) > inLimit.Max)
                return OutsideMessage(text, inLimit);
            return {};
        }
        case EValueKind::Decimal: {
            // Uses the same reading as ToDecimal's other callers, so what is checked here is what
            // they get.
            const auto value = ToDecimal(inValue);
            if (!value) return text + " is not a number (reads as 0)";
            if (*value < inLimit.Min || *value > inLimit.Max) return OutsideMessage(text, inLimit);
            return {};
        }
        case EValueKind::Amount: {
            std::optional<BigNumber> value;
            try {
                value = JsonDecoderExtensions::DecodeBigNumber(inValue);
            } catch (const std::exception&) {
                return {};  // a text that does not parse fails the tables' own parse
            }
            if (!value) return {};  // not an amount at all: it reads as zero
            // The lower bound of an amount is tested by its sign, not against Min. This must
            // precede the digit count, where a minus sign would be counted as a digit.
            if (value->Sign() < 0) return value->ToPlainString() + " is below zero";
            // Counted on the decoded value, because in these other forms the length of the text
            // need not equal the number of digits.
            const std::string digits = value->ToPlainString();
            if (digits.size() > static_cast<std::size_t>(inLimit.Max))
                return fmt::format("{} has {} digits, more than the {} {} may have", text, digits.size(),
                                   inLimit.Max, inLimit.Noun);
            return {};
        }
    }
    // Each kind returns inside the switch; this line gives the function a result on every path.
    return {};
}

std::string LimitProblem::ToString() const {
    // Rows are counted from one for the reader, so index 2 is shown as row 3.
    return fmt::format("{}, row {}, {}: {}", Table, RowIndex + 1, Field, Message);
}

std::vector<LimitProblem> OutOfRange(const Json& inDocument) {
    std::vector<LimitProblem> problems;
    // A document without the expected outer shape yields an empty list, so an empty result alone
    // does not prove that the document is usable; StaticsHelper::Decode tests the shape itself
    // before calling this.
    if (!inDocument.is_object()) return problems;
    const auto data = inDocument.find("data");
    if (data == inDocument.end() || !data->is_object()) return problems;
    for (const auto& item : data->items()) {
        // Named, not bound: a lambda below captures the table's name (clang refuses bindings there).
        const std::string& table = item.key();
        const Json& content = item.value();
        if (!content.is_object()) continue;
        // Two levels are named "data": the outer object holds the tables by name, and each table
        // holds its rows in an array of its own.
        const auto rows = content.find("data");
        if (rows == content.end() || !rows->is_array()) continue;
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const Json& row = (*rows)[i];
            if (!row.is_object()) continue;
            auto check = [&](const FieldLimit& inLimit, const Json& inValue) {
                std::string message = CheckValue(inLimit, inValue);
                if (!message.empty()) problems.push_back({table, i, inLimit.Field, std::move(message)});
            };
            // Rows of this table are key and value pairs, so the limit is chosen by the text of
            // the row's key rather than by a member name. Keys without a limit are passed over.
            if (table == "systems") {
                const auto key = row.find("key");
                const auto value = row.find("value");
                if (key == row.end() || value == row.end()) continue;
                if (const FieldLimit* limit = Find(table, JsonDecoderExtensions::TokenText(*key)))
                    check(*limit, *value);
                continue;
            }
            // Only limits of this table apply, so a table that is not listed is walked without
            // reporting anything. Absent and null members are skipped.
            for (const FieldLimit& limit : Limits())
                if (table == limit.Table)
                    if (const auto value = row.find(limit.Field); value != row.end() && !value->is_null())
                        check(limit, *value);
        }
    }
    return problems;
}

}  // namespace deepvein::StaticLimits
