/*
 * Converts between JSON and the values the game stores: big numbers, moments in time, and numbers
 * or booleans held as text. Text readers trim blanks, must consume the whole text and answer
 * nullopt when it does not fit, so a caller can tell bad input from a real zero. The depth check,
 * the object-only EncodeToJson and TruncateToInteger throw instead. Writers pick forms that keep
 * the exact value, falling back to strings where JSON numbers would not hold it.
 */
#include "game/data/JsonDecoderExtensions.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"
#include "game/common/CommonExtensions.h"

namespace deepvein::JsonDecoderExtensions {
namespace {

bool EqualsIgnoreCase(std::string_view inA, std::string_view inB) {
    if (inA.size() != inB.size()) return false;
    for (std::size_t i = 0; i < inA.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(inA[i]) != lower(inB[i])) return false;
    }
    return true;
}

// Reads exactly inCount digits at ioPos.
bool ReadDigits(std::string_view inText, std::size_t& ioPos, std::size_t inCount, int& outValue) {
    // ioPos moves only on success; after a failure outValue may hold part of the number.
    if (ioPos + inCount > inText.size()) return false;
    outValue = 0;
    for (std::size_t i = 0; i < inCount; ++i) {
        const char c = inText[ioPos + i];
        if (c < '0' || c > '9') return false;
        outValue = outValue * 10 + (c - '0');
    }
    ioPos += inCount;
    return true;
}

}  // namespace

// Works on the raw text, before a parser could recurse into it. With a limit of 2, "[[1]]" passes
// and "[[[1]]]" throws at the third bracket. Whether brackets match is not checked.
void CheckJsonDepth(std::string_view inText, int inMaxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < inText.size(); ++i) {
        const char c = inText[i];
        // Brackets inside a string are plain characters and must not count as nesting.
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > inMaxDepth)
                throw JsonDepthError("JSON nested deeper than " + std::to_string(inMaxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Text whose root is an array, number or other non-object is refused, with the found type named in
// the exception.
Json EncodeToJson(std::string_view inText) {
    Json parsed = ParseJsonText(inText);
    if (!parsed.is_object())
        throw std::invalid_argument(std::string("Expected a JSON object, got a JSON ") + parsed.type_name());
    return parsed;
}
Json EncodeToJson(const std::string& inText) {
    return EncodeToJson(std::string_view(inText));
}
Json EncodeToJson(const char* inText) {
    // A string_view must not be built from a null pointer, so null is read as empty text.
    return EncodeToJson(std::string_view(inText ? inText : ""));
}
Json EncodeToJson(const Json& inJson) {
    return inJson;
}
Json EncodeToJson(Json&& inJson) {
    return std::move(inJson);
}

bool IsTaggedBigNumber(const Json& inToken) {
    if (!inToken.is_object()) return false;
    const auto type = inToken.find("_type");
    return type != inToken.end() && TokenText(*type) == "BigNumber";
}

// Accepts the tagged object or a bare string; a bare JSON number gives nullopt. A tagged value may
// itself be a number: 1500 is passed on as the text "1500".
std::optional<BigNumber> DecodeBigNumber(const Json& inToken) {
    if (IsTaggedBigNumber(inToken)) {
        const auto value = inToken.find("value");
        return BigNumber(value == inToken.end() ? std::string() : TokenText(*value));
    }
    if (inToken.is_string()) return BigNumber(inToken.get_ref<const std::string&>());
    return std::nullopt;
}

// The digits travel as a string, since a JSON number could lose some of them. IsTaggedBigNumber
// recognises the result by its "_type".
Json EncodeBigNumber(const BigNumber& inValue) {
    Json tagged = Json::object();
    tagged["_type"] = "BigNumber";
    tagged["value"] = inValue.ToPlainString();
    return tagged;
}

// Strings come back without quotes and null as empty text; anything else as its JSON text, such as
// "true" or "[1,2]".
std::string TokenText(const Json& inToken) {
    if (inToken.is_string()) return inToken.get<std::string>();
    if (inToken.is_null()) return "";
    return inToken.dump();
}

std::string FormatDateTime(DateTime inValue) {
    using namespace std::chrono;
    // floor rather than truncation keeps the time of day non-negative before 1970: one second
    // before the epoch becomes 1969-12-31T23:59:59.
    const auto days = floor<std::chrono::days>(inValue);
    const year_month_day date(days);
    const hh_mm_ss time(duration_cast<nanoseconds>(inValue - days));
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                   time.hours().count(), time.minutes().count(), time.seconds().count());
    // Nine digits keep the leading zeros, then trailing ones go: 50 ms is "050000000" and ends as
    // ".05". The loop stops because a nonzero fraction has a nonzero digit.
    if (auto fraction = time.subseconds().count(); fraction != 0) {
        std::string digits = fmt::format("{:09}", fraction);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

// The date is required, the time optional (midnight without it). A text without an offset is taken
// as it stands, just like one ending in Z.
std::optional<DateTime> ParseDateTime(std::string_view inText) {
    using namespace std::chrono;
    const std::string_view text = CommonExtensions::TrimBlanks(inText);
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    auto expect = [&](char inC) {
        if (pos < text.size() && text[pos] == inC) {
            ++pos;
            return true;
        }
        return false;
    };
    if (!ReadDigits(text, pos, 4, y) || !expect('-') || !ReadDigits(text, pos, 2, mo) || !expect('-') ||
        !ReadDigits(text, pos, 2, d))
        return std::nullopt;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Refuses dates the calendar lacks, such as February 30.
    if (!date.ok()) return std::nullopt;
    nanoseconds timeOfDay{0};
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
        ++pos;
        if (!ReadDigits(text, pos, 2, h) || !expect(':') || !ReadDigits(text, pos, 2, mi))
            return std::nullopt;
        if (expect(':') && !ReadDigits(text, pos, 2, s)) return std::nullopt;
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
        timeOfDay = hours(h) + minutes(mi) + seconds(s);
        if (expect('.')) {
            std::int64_t fraction = 0;
            int digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Digits past the ninth are skipped, not refused: they are finer than a nanosecond
                // and could overflow the sum.
                if (digits < 9) {
                    fraction = fraction * 10 + (text[pos] - '0');
                    ++digits;
                }
                ++pos;
            }
            if (digits == 0) return std::nullopt;
            // Scales to nanoseconds: ".25" gives 25 with two digits, and seven more factors of ten
            // make 250000000.
            for (int i = digits; i < 9; ++i) fraction *= 10;
            timeOfDay += nanoseconds(fraction);
        }
        if (expect('Z')) {
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int oh = 0, om = 0;
            if (!ReadDigits(text, pos, 2, oh) || !expect(':') || !ReadDigits(text, pos, 2, om))
                return std::nullopt;
            // Subtracting the offset gives UTC: 00:30+02:00 becomes minus 1:30, which the sum
            // below carries to 22:30 of the previous day.
            timeOfDay -= sign * (hours(oh) + minutes(om));
        }
    }
    if (pos != text.size()) return std::nullopt;
    return time_point_cast<DateTime::duration>(sys_days(date) + timeOfDay);
}

namespace detail {

void LogConversionError(const Json& inToken, std::string_view inTypeName, std::string_view inMessage) {
    dv::Log::Error(fmt::format("Error converting value '{0}' to type {1}: {2}", TokenText(inToken),
                               inTypeName, inMessage));
}

std::optional<std::int64_t> ParseInt64(std::string_view inText) {
    std::string_view text = CommonExtensions::TrimBlanks(inText);
    // from_chars takes a minus but no plus, so the plus is removed here. The second check keeps
    // "+-5" from passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses out-of-range values and leftovers, so "12abc" and "1.5" are not read as 12 and 1.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Same steps as ParseInt64, but from_chars accepts no minus for an unsigned type, so "-1" gives
// nullopt.
std::optional<std::uint64_t> ParseUint64(std::string_view inText) {
    std::string_view text = CommonExtensions::TrimBlanks(inText);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view inText) {
    std::string_view text = CommonExtensions::TrimBlanks(inText);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    double value = 0;
    auto [end, ec] = dv::FromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Letter case is ignored, but "1" and "0" are not booleans here.
std::optional<bool> ParseBool(std::string_view inText) {
    const std::string_view text = CommonExtensions::TrimBlanks(inText);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// Has no size limit, unlike ParseInt64. One sign and then digits alone are let through to
// BigNumber::Parse; a lone "-" is refused.
std::optional<BigInteger> ParseWholeNumber(std::string_view inText) {
    const std::string_view text = CommonExtensions::TrimBlanks(inText);
    const std::string_view digits =
        !text.empty() && (text.front() == '-' || text.front() == '+') ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return BigNumber::Parse(text);
}

BigInteger TruncateToInteger(double inValue) {
    if (!std::isfinite(inValue)) throw std::overflow_error("Value is not a finite number.");
    // trunc comes first because the format would round: 2.7 must give 2, not 3. The fixed format
    // writes every digit without an exponent, so 1e20 stays parseable as digits.
    return BigNumber::Parse(fmt::format("{:.0f}", std::trunc(inValue)));
}

// Braces in these returns would build a JSON array, hence the explicit Json(...).
// NOLINTBEGIN(modernize-return-braced-init-list)
Json FloatToJson(float inValue) {
    // Infinity and NaN skip the detour through text below.
    if (!std::isfinite(inValue)) return Json(static_cast<double>(inValue));
    char buffer[32];
    auto [end, ec] = dv::ToChars(buffer, buffer + sizeof(buffer), inValue);
    // Reading the float's text back as a double keeps the short decimal: "0.1" gives 0.1, where a
    // direct cast of 0.1f would give about 0.100000001.
    double value = 0;
    dv::FromChars(buffer, end, value);
    return Json(value);
}

Json BigIntegerToJson(const BigInteger& inValue) {
    if (inValue >= std::numeric_limits<std::int64_t>::min() &&
        inValue <= std::numeric_limits<std::int64_t>::max())
        return Json(inValue.convert_to<std::int64_t>());
    // Reached above the signed range or below it. 9223372036854775808 still fits unsigned; the
    // sign test keeps large negative values out, as they too are below the maximum.
    if (inValue.sign() > 0 && inValue <= std::numeric_limits<std::uint64_t>::max())
        return Json(inValue.convert_to<std::uint64_t>());
    // JSON integers of the reader stop at 64 bits: larger ones travel as digit strings.
    return Json(BigNumber(inValue).ToPlainString());
}
// NOLINTEND(modernize-return-braced-init-list)

}  // namespace detail
}  // namespace deepvein::JsonDecoderExtensions
