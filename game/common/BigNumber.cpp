#include "game/common/BigNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/CharConv.h"
#include "game/common/CommonExtensions.h"

namespace deepvein {
namespace {

namespace mp = boost::multiprecision;

// The formatter needs exact 128-bit products of a 53-bit mantissa and a power of ten.
__extension__ using Uint128 = unsigned __int128;

constexpr int MAX_FLOAT_POWER = 102;  // 1000^103 is beyond the 64-bit float range
constexpr std::uint64_t TEN19 = 10'000'000'000'000'000'000ULL;
// The decimal range a float must stay under before it is made whole.
constexpr double DECIMAL_LIMIT = 79228162514264337593543950335.0;

constexpr std::array<std::uint64_t, 20> POW10 = [] {
    std::array<std::uint64_t, 20> table{};
    std::uint64_t v = 1;
    for (auto& entry : table) {
        entry = v;
        v *= 10;
    }
    return table;
}();

// 10^k exactly, k = 0 .. 3 * (MAX_WRITTEN_POWER + 1): 1000^e is entry 3e, and the band
// edges 10 and 100 of a unit are entries 3e + 1 and 3e + 2.
constexpr std::size_t POWER_OF_TEN_COUNT = 3 * (BigNumber::MAX_WRITTEN_POWER + 1) + 1;
const std::array<BigInteger, POWER_OF_TEN_COUNT>& PowersOf10() {
    static const auto table = [] {
        std::array<BigInteger, POWER_OF_TEN_COUNT> t;
        BigInteger v = 1;
        for (auto& entry : t) {
            entry = v;
            v *= 10;
        }
        return t;
    }();
    return table;
}

const BigInteger& PowerOf1000(int inPower) {
    return PowersOf10()[3 * static_cast<std::size_t>(inPower)];
}

// 1000^p as the nearest 64-bit float, p = 0 .. MAX_FLOAT_POWER.
const std::array<double, MAX_FLOAT_POWER + 1>& FloatPowersOf1000() {
    static const auto table = [] {
        std::array<double, MAX_FLOAT_POWER + 1> t{};
        for (int p = 0; p <= MAX_FLOAT_POWER; ++p) {
            char text[8];
            const int n = std::snprintf(text, sizeof(text), "1e%d", 3 * p);
            dv::FromChars(text, text + n, t[static_cast<std::size_t>(p)]);
        }
        return t;
    }();
    return table;
}

bool IsDigit(char inC) {
    return inC >= '0' && inC <= '9';
}

// Digits only, at least one.
BigInteger DigitsToInteger(std::string_view inDigits) {
    auto chunkValue = [](std::string_view inChunk) {
        std::uint64_t v = 0;
        for (char c : inChunk) v = v * 10 + static_cast<std::uint64_t>(c - '0');
        return v;
    };
    const std::size_t head = inDigits.size() % 19 == 0 ? 19 : inDigits.size() % 19;
    BigInteger result = chunkValue(inDigits.substr(0, head));
    for (std::size_t i = head; i < inDigits.size(); i += 19) {
        result *= TEN19;
        result += chunkValue(inDigits.substr(i, 19));
    }
    return result;
}

// A whole-valued finite double, exactly.
BigInteger WholeDoubleToInteger(double inValue) {
    if (std::fabs(inValue) < 9.2e18) return {static_cast<std::int64_t>(inValue)};
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(inValue), &exponent);
    BigInteger result(static_cast<std::int64_t>(std::ldexp(fraction, 53)));
    result <<= static_cast<unsigned>(exponent - 53);
    return inValue < 0 ? BigInteger(-result) : result;
}

void AppendDigits(std::string& ioOut, std::uint64_t inValue) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), inValue);
    ioOut.append(buffer, end);
}

// Digits of a non-negative integer.
void AppendDigits(std::string& ioOut, const BigInteger& inValue) {
    if (inValue <= std::numeric_limits<std::uint64_t>::max()) {
        AppendDigits(ioOut, inValue.convert_to<std::uint64_t>());
        return;
    }
    // Chunks of 19 digits from the low end, written high end first.
    std::vector<std::uint64_t> chunks;
    BigInteger rest = inValue;
    BigInteger chunk;
    const BigInteger divisor = TEN19;
    while (rest >= divisor) {
        mp::divide_qr(rest, divisor, rest, chunk);
        chunks.push_back(chunk.convert_to<std::uint64_t>());
    }
    AppendDigits(ioOut, rest.convert_to<std::uint64_t>());
    for (std::size_t i = chunks.size(); i-- > 0;) {
        const std::uint64_t part = chunks[i];
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), part);
        ioOut.append(19 - static_cast<std::size_t>(end - buffer), '0');
        ioOut.append(buffer, end);
    }
}

// Largest e <= MAX_WRITTEN_POWER with 1000^e <= n, for n >= 1000.
int PowerOf(const BigInteger& inValue) {
    const auto bits = static_cast<double>(mp::msb(inValue));  // floor(log2 n)
    int e = static_cast<int>(bits * 0.30102999566398120 / 3.0);
    if (e > BigNumber::MAX_WRITTEN_POWER) e = BigNumber::MAX_WRITTEN_POWER;
    while (e < BigNumber::MAX_WRITTEN_POWER && inValue >= PowerOf1000(e + 1)) ++e;
    while (e > 0 && inValue < PowerOf1000(e)) --e;
    return e;
}

// d in [1, 100] written with at most inDecimals decimals: d is first taken to 15
// significant digits (ties to even), then rounded half away from zero at the decimals.
// (A value just under 10 or 100 units can have a float quotient of exactly 10 or 100.)
void AppendRounded(std::string& ioOut, double inValue, int inDecimals) {
    const int intDigits = inValue < 10 ? 1 : inValue < 100 ? 2 : 3;
    const int scale = 15 - intDigits;  // decimals kept by the 15-digit step
    int exponent = 0;
    const double fraction = std::frexp(inValue, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // inValue = mantissa / 2^shift, shift in 46..52
    const Uint128 product = static_cast<Uint128>(mantissa) * POW10[static_cast<std::size_t>(scale)];
    auto q = static_cast<std::uint64_t>(product >> shift);
    const Uint128 rem = product & ((static_cast<Uint128>(1) << shift) - 1);
    const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
    if (rem > half || (rem == half && (q & 1) != 0)) ++q;

    const auto drop = static_cast<std::size_t>(scale - inDecimals);
    std::uint64_t r = q / POW10[drop];
    if (q % POW10[drop] >= 5 * POW10[drop - 1]) ++r;
    const std::uint64_t unit = POW10[static_cast<std::size_t>(inDecimals)];
    AppendDigits(ioOut, r / unit);
    std::uint64_t frac = r % unit;
    if (frac == 0) return;
    int digits = inDecimals;
    while (frac % 10 == 0) {
        frac /= 10;
        --digits;
    }
    char buffer[4];
    std::snprintf(buffer, sizeof(buffer), "%0*u", digits, static_cast<unsigned>(frac));
    ioOut.push_back('.');
    ioOut.append(buffer);
}

}  // namespace

BigNumber BigNumber::FromFloat(float inValue) {
    const double value = inValue;
    if (!(std::fabs(value) < DECIMAL_LIMIT))
        throw OverflowError("Value was either too large or too small for the decimal range: " +
                            std::to_string(value));
    if (value == 0) return {};
    // Seven significant digits, correctly rounded: "d.dddddde+XX".
    char text[32];
    std::snprintf(text, sizeof(text), "%.6e", std::fabs(value));
    std::int64_t digits = text[0] - '0';
    for (int i = 2; i < 8; ++i) digits = digits * 10 + (text[i] - '0');
    const int exponent = std::atoi(text + 9) - 6;  // value = digits * 10^exponent
    BigInteger result;
    if (exponent >= 0) {
        result = BigInteger(digits) * mp::pow(BigInteger(10), static_cast<unsigned>(exponent));
    } else if (exponent > -8) {
        result = digits / static_cast<std::int64_t>(POW10[static_cast<std::size_t>(-exponent)]);
    }
    return {value < 0 ? BigInteger(-result) : result};
}

BigNumber BigNumber::FromFloatText(float inValue) {
    // The shortest text that reads back as the same float, in general form: plain
    // digits unless the exponent is beyond max(digits, 7) or below -4.
    std::string text;
    if (std::isnan(inValue)) {
        text = "NaN";
    } else if (std::isinf(inValue)) {
        text = inValue < 0 ? "-Infinity" : "Infinity";
    } else {
        char buffer[32];
        auto [end, ec] = dv::ToCharsScientific(buffer, buffer + sizeof(buffer), inValue);
        std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
        if (std::signbit(inValue)) {
            text.push_back('-');
            sci.remove_prefix(1);
        }
        const std::size_t ePos = sci.find('e');
        std::string digits;
        for (char c : sci.substr(0, ePos))
            if (c != '.') digits.push_back(c);
        int exponent = 0;
        std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+'), sci.data() + sci.size(), exponent);
        const int digitCount = static_cast<int>(digits.size());
        const int point = exponent + 1;  // digits before the decimal point
        if (point > std::max(digitCount, 7) || point < -3) {
            text += digits.substr(0, 1);
            if (digitCount > 1) text += "." + digits.substr(1);
            char expText[16];
            std::snprintf(expText, sizeof(expText), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
            text += expText;
        } else if (point <= 0) {
            text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
        } else if (point >= digitCount) {
            text += digits + std::string(static_cast<std::size_t>(point - digitCount), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(point)) + "." +
                    digits.substr(static_cast<std::size_t>(point));
        }
    }
    return {Parse(text)};
}

BigNumber operator/(const BigNumber& inA, const BigNumber& inB) {
    if (inB._value.is_zero()) throw DivideByZeroError("Attempted to divide by zero.");
    return {BigInteger(inA._value / inB._value)};
}

int BigNumber::CompareTo(const BigNumber& inOther) const {
    if (*this < inOther) return -1;
    if (*this > inOther) return 1;
    return 0;
}

std::string BigNumber::ToPlainString() const {
    std::string out;
    if (_value.sign() < 0) {
        out.push_back('-');
        AppendDigits(out, BigInteger(-_value));
    } else {
        AppendDigits(out, _value);
    }
    return out;
}

BigInteger BigNumber::Parse(std::string_view inInput) {
    const std::string_view text = CommonExtensions::TrimBlanks(inInput);
    if (text.empty()) throw ArgumentError("Input cannot be empty", "input");
    auto badFormat = [&text] { return FormatError("Invalid number format: " + std::string(text)); };
    auto tooLong = [](std::size_t inDigits) {
        return FormatError("Amount text has " + std::to_string(inDigits) + " digits, more than " +
                           std::to_string(MAX_TEXT_DIGITS));
    };

    // One pass, no backtracking: [sign] digits, or digits* "." digits+ then up to two letters.
    const bool hasSign = text.front() == '-' || text.front() == '+';
    const std::size_t start = hasSign ? 1 : 0;
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end])) ++end;

    // A whole number is taken exactly.
    if (end == text.size() && end > start) {
        if (end - start > MAX_TEXT_DIGITS) throw tooLong(end - start);
        BigInteger value = DigitsToInteger(text.substr(start));
        return text.front() == '-' ? BigInteger(-value) : value;
    }
    if (hasSign) throw badFormat();

    std::size_t digits = end;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = ++end;
        while (end < text.size() && IsDigit(text[end])) ++end;
        if (end == fraction) throw badFormat();
        digits += end - fraction;
    } else if (end == 0) {
        throw badFormat();
    }
    const std::string_view numberPart = text.substr(0, end);
    const std::string_view suffixPart = text.substr(end);
    if (suffixPart.size() > 2) throw badFormat();
    for (char c : suffixPart)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) throw badFormat();
    if (digits > MAX_TEXT_DIGITS) throw tooLong(digits);

    double number = 0;
    auto [last, ec] = dv::FromChars(numberPart.data(), numberPart.data() + numberPart.size(), number);
    if (ec == std::errc::result_out_of_range) {
        // Too many digits before the point overflow; only leading zeros then a fraction underflow.
        const std::string_view whole = numberPart.substr(0, numberPart.find('.'));
        number = whole.find_first_not_of('0') == std::string_view::npos
                     ? 0.0
                     : std::numeric_limits<double>::infinity();
    }

    double factor = 1;
    if (!suffixPart.empty()) {
        const int power = GetPowerForSuffix(suffixPart);
        factor = power <= MAX_FLOAT_POWER ? FloatPowersOf1000()[static_cast<std::size_t>(power)]
                                          : std::numeric_limits<double>::infinity();
    }
    const double product = number * factor;
    if (!std::isfinite(product)) throw OverflowError("Value is beyond the float range: " + std::string(text));
    return WholeDoubleToInteger(std::trunc(product));
}

bool BigNumber::IsValidBigNumber(std::string_view inText) {
    try {
        BigNumber value(inText);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string BigNumber::FormatBigInteger(const BigInteger& inValue) {
    if (inValue.sign() < 0) return "-" + FormatWithSuffix(BigInteger(-inValue));
    return FormatWithSuffix(inValue);
}

std::string BigNumber::FormatWithSuffix(const BigInteger& inValue) {
    std::string out;
    if (inValue < 1000) {
        if (inValue.sign() < 0) {
            out.push_back('-');
            AppendDigits(out, BigInteger(-inValue));
        } else {
            AppendDigits(out, inValue.convert_to<std::uint64_t>());
        }
        return out;
    }
    const int e = PowerOf(inValue);
    const auto& pow10 = PowersOf10();
    const auto unit = 3 * static_cast<std::size_t>(e);
    // The quotient comes from the full value, not from the integer-divided one.
    const double d = inValue.convert_to<double>() / FloatPowersOf1000()[static_cast<std::size_t>(e)];
    // The band is that of the exact quotient, as the top band's digits are. The float one
    // picks it except within a hair of an edge, where it may round across (10^17 - 1 gives
    // 100 and would print the floor, 99aa, for what rounds to 100aa): there the exact
    // comparison decides.
    auto reaches = [&](double inEdge, std::size_t inEdgeDigits) {
        if (std::fabs(d - inEdge) > inEdge * 1e-9) return d > inEdge;
        return inValue >= pow10[unit + inEdgeDigits];
    };
    if (reaches(100, 2)) {
        // The floor of the exact quotient: the float one can land a step off (10^249 would
        // print 999cz, 10^18 - 1 as 1000aa) and is infinite beyond the float range.
        AppendDigits(out, BigInteger(inValue / pow10[unit]));
    } else {
        AppendRounded(out, d, reaches(10, 1) ? 1 : 2);
    }
    out += GetSuffixForPower(e);
    return out;
}

std::string BigNumber::GetSuffixForPower(int inPower) {
    switch (inPower) {
        case 1:
            return "K";
        case 2:
            return "M";
        case 3:
            return "B";
        case 4:
            return "T";
        default:
            break;
    }
    if (inPower <= 0) return "";
    const int index = inPower - 5;
    return {static_cast<char>('a' + index / 26), static_cast<char>('a' + index % 26)};
}

int BigNumber::GetPowerForSuffix(std::string_view inSuffix) {
    std::string suffix(inSuffix);
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (suffix == "k") return 1;
    if (suffix == "m") return 2;
    if (suffix == "b") return 3;
    if (suffix == "t") return 4;
    const int index = GetLetterBasedSuffixIndex(suffix);
    if (index >= 0) return index + 5;
    throw ArgumentError("Invalid suffix: " + suffix, "suffix");
}

int BigNumber::GetLetterBasedSuffixIndex(std::string_view inSuffix) {
    if (inSuffix.size() != 2) return -1;
    for (char c : inSuffix)
        if (c < 'a' || c > 'z') return -1;
    return (inSuffix[0] - 'a') * 26 + (inSuffix[1] - 'a');
}

std::string BigNumber::Add(std::string_view inA, std::string_view inB) {
    return (BigNumber(inA) + BigNumber(inB)).ToString();
}
std::string BigNumber::Subtract(std::string_view inA, std::string_view inB) {
    return (BigNumber(inA) - BigNumber(inB)).ToString();
}
std::string BigNumber::AddRaw(std::string_view inA, std::string_view inB) {
    return (BigNumber(inA) + BigNumber(inB)).ToPlainString();
}
std::string BigNumber::SubtractRaw(std::string_view inA, std::string_view inB) {
    return (BigNumber(inA) - BigNumber(inB)).ToPlainString();
}
bool BigNumber::IsGreaterThan(std::string_view inA, std::string_view inB) {
    return BigNumber(inA) > BigNumber(inB);
}
bool BigNumber::IsLessThan(std::string_view inA, std::string_view inB) {
    return BigNumber(inA) < BigNumber(inB);
}
bool BigNumber::IsEqual(std::string_view inA, std::string_view inB) {
    return BigNumber(inA) == BigNumber(inB);
}
int BigNumber::Compare(std::string_view inA, std::string_view inB) {
    return BigNumber(inA).CompareTo(BigNumber(inB));
}

const BigNumber& BigNumber::MaxValue() {
    static const BigNumber value("999999999999999999999999999999999");
    return value;
}

}  // namespace deepvein

std::size_t std::hash<deepvein::BigNumber>::operator()(const deepvein::BigNumber& inValue) const noexcept {
    return boost::multiprecision::hash_value(inValue.Value());
}
