/*
 * Converts floating-point numbers to and from text with the C library while keeping to the
 * narrower rules of std::from_chars and std::to_chars. Reading first measures how much text counts
 * as a number, then converts a copy of just that part. Writing searches for the fewest digits that
 * read back equal, then chooses between fixed and scientific form. Both directions need LC_NUMERIC
 * to use a dot.
 */
#include "engine/core/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dv::detail {
namespace {

// The longest text std::from_chars reads as a number in general format: a sign, digits with
// one point, an exponent; or inf, infinity, nan. The C library would also read spaces, a plus
// and hexadecimal, which std does not.
const char* NumberEnd(const char* inFirst, const char* inLast) {
    const char* at = inFirst;
    if (at < inLast && *at == '-') ++at;
    auto word = [&](const char* inWord) {
        const std::size_t n = std::strlen(inWord);
        if (static_cast<std::size_t>(inLast - at) < n) return false;
        // Setting bit 0x20 turns ASCII capitals into small letters, so "INF" matches "inf".
        for (std::size_t i = 0; i < n; ++i)
            if ((at[i] | 0x20) != inWord[i]) return false;
        at += n;
        return true;
    };
    // The longer word is tried first; otherwise "infinity" would end after its first three
    // letters.
    if (word("infinity") || word("inf") || word("nan")) return at;
    const char* digits = at;
    while (at < inLast && *at >= '0' && *at <= '9') ++at;
    bool any = at > digits;
    if (at < inLast && *at == '.') {
        const char* fraction = ++at;
        while (at < inLast && *at >= '0' && *at <= '9') ++at;
        any = any || at > fraction;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while "-" and "."
    // return inFirst, which Parse reports as invalid.
    if (!any) return inFirst;
    if (at < inLast && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent < inLast && (*exponent == '-' || *exponent == '+')) ++exponent;
        const char* end = exponent;
        while (end < inLast && *end >= '0' && *end <= '9') ++end;
        // An exponent without digits is left unread: "2e+" ends after the 2.
        if (end > exponent) at = end;
    }
    return at;
}

template <class T, class Read>
std::from_chars_result Parse(const char* inFirst, const char* inLast, T& outValue, Read inRead) {
    const char* end = NumberEnd(inFirst, inLast);
    if (end == inFirst) return {inFirst, std::errc::invalid_argument};
    // The copy gives strtod the terminating null the input may lack, and keeps it from reading
    // further: of "0x10" it gets only "0".
    const std::string text(inFirst, end);
    // The C library sets errno on failure but does not clear it on success.
    errno = 0;
    const T value = inRead(text.c_str());
    // Out of range leaves the value alone, as std does.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return {end, std::errc::result_out_of_range};
    // A tiny nonzero result is accepted even with ERANGE set, which the C library may do for
    // subnormal numbers.
    outValue = value;
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result FromCharsFloating(const char* inFirst, const char* inLast, double& outValue) {
    return Parse(inFirst, inLast, outValue, [](const char* inText) { return std::strtod(inText, nullptr); });
}

std::from_chars_result FromCharsFloating(const char* inFirst, const char* inLast, float& outValue) {
    return Parse(inFirst, inLast, outValue, [](const char* inText) { return std::strtof(inText, nullptr); });
}

std::to_chars_result ToCharsFloating(char* inFirst, char* inLast, double inValue, bool inFloat,
                                     bool inScientific) {
    std::string text;
    if (std::isnan(inValue)) {
        text = std::signbit(inValue) ? "-nan" : "nan";
    } else if (std::isinf(inValue)) {
        text = inValue < 0 ? "-inf" : "inf";
    } else {
        // The fewest significant digits that read back as the same value.
        char buffer[64];
        // 9 significant digits always identify a float and 17 a double, so the loop leaves that
        // last count untested.
        const int most = inFloat ? 9 : 17;
        int digits = 1;
        for (; digits < most; ++digits) {
            // The precision counts digits after the point, hence one less than the significant
            // digits.
            std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, inValue);
            if (inFloat ? std::strtof(buffer, nullptr) == static_cast<float>(inValue)
                        : std::strtod(buffer, nullptr) == inValue)
                break;
        }
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, inValue);
        const std::string scientific = buffer;
        text = scientific;
        if (!inScientific) {
            // The same digits written out in full.
            const std::size_t e = scientific.find('e');
            const int exponent = std::atoi(scientific.c_str() + e + 1);
            const bool negative = scientific[0] == '-';
            std::string mantissa;
            for (std::size_t i = negative ? 1 : 0; i < e; ++i)
                if (scientific[i] != '.') mantissa += scientific[i];
            std::string fixed;
            if (exponent < 0) {
                // For 1.5e-03 the mantissa is "15" and two zeros go in front, giving "0.0015".
                fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
            } else if (static_cast<std::size_t>(exponent) + 1 >= mantissa.size()) {
                // A whole number is written with its exact digits, as std does, not padded with zeros.
                char whole[400];
                std::snprintf(whole, sizeof whole, "%.0f", std::fabs(inValue));
                fixed = whole;
            } else {
                // For 1.2345e+02 the point goes after three digits, giving "123.45".
                fixed = mantissa.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                        mantissa.substr(static_cast<std::size_t>(exponent) + 1);
            }
            if (negative) fixed.insert(fixed.begin(), '-');
            // 10000 ties with "1e+04" at five characters and stays fixed; 100000 is longer than
            // "1e+05" and becomes scientific.
            if (fixed.size() <= scientific.size()) text = fixed;
        }
    }
    // The size is checked before copying, so a short buffer is left untouched. No terminating null
    // is written; the caller uses the returned end.
    if (static_cast<std::size_t>(inLast - inFirst) < text.size()) return {inLast, std::errc::value_too_large};
    std::memcpy(inFirst, text.data(), text.size());
    return {inFirst + text.size(), std::errc()};
}

}  // namespace dv::detail
