#pragma once
// The amount type of the whole game: gold, costs, capacities and rates are whole
// numbers of unlimited size, written for people in suffix notation (1.5K, 12.3aa).
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

namespace deepvein {

/// Arbitrary-precision signed integer. 384 bits live inline, so every amount the
/// game usually sees (and products of two of them) never touches the heap.
using BigInteger = boost::multiprecision::number<
    boost::multiprecision::cpp_int_backend<384, 0, boost::multiprecision::signed_magnitude,
                                           boost::multiprecision::unchecked,
                                           std::allocator<boost::multiprecision::limb_type>>,
    boost::multiprecision::et_off>;

/// A bad argument; ParamName() tells which one ("input" for empty amount text).
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& inMessage, std::string inParamName)
        : std::invalid_argument(inMessage), _paramName(std::move(inParamName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

/// Text that is not a number in any accepted form.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value beyond what a conversion can carry (suffix beyond the float range, huge float).
class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

/// Integer division by zero (also by a float below 1, which truncates to 0).
class DivideByZeroError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

/// An immutable whole amount; every operation returns a new value.
class BigNumber {
public:
    /// Zero.
    BigNumber() = default;
    /// Wraps an arbitrary-precision integer.
    BigNumber(BigInteger inValue) : _value(std::move(inValue)) {}  // NOLINT(google-explicit-constructor)
    /// Any integer is widened exactly.
    template <std::integral T>
    requires(!std::same_as<T, bool>) BigNumber(T inValue)
        : _value(inValue) {}  // NOLINT(google-explicit-constructor)
    /// A float by the float rule (FromFloat), so a multiplier of 2.5 multiplies by 2.
    BigNumber(float inValue) : BigNumber(FromFloat(inValue)) {}  // NOLINT(google-explicit-constructor)
    /// Doubles are never amounts: pick FromFloat or FromFloatText on purpose.
    BigNumber(double) = delete;
    BigNumber(long double) = delete;
    /// Parse of the text; throws as Parse does.
    BigNumber(std::string_view inText) : _value(Parse(inText)) {}    // NOLINT(google-explicit-constructor)
    BigNumber(const std::string& inText) : _value(Parse(inText)) {}  // NOLINT(google-explicit-constructor)
    BigNumber(const char* inText)
        : _value(Parse(inText ? std::string_view(inText) : std::string_view())) {}  // NOLINT

    /// The float rule: the float rounded to 7 significant decimal digits (ties to even),
    /// then truncated toward zero. NaN and magnitudes from about 7.9e28 throw OverflowError.
    static BigNumber FromFloat(float inValue);
    /// Parse of the float's shortest general text: fractions truncate, while texts the
    /// parser rejects (1E+10, negative fractions, NaN) throw as Parse does.
    static BigNumber FromFloatText(float inValue);

    /// The amount itself.
    const BigInteger& Value() const { return _value; }

    /// Exact arithmetic; an integer operand is widened, a float one goes by the float rule.
    friend BigNumber operator+(const BigNumber& inA, const BigNumber& inB) {
        return {inA._value + inB._value};
    }
    friend BigNumber operator-(const BigNumber& inA, const BigNumber& inB) {
        return {inA._value - inB._value};
    }
    friend BigNumber operator*(const BigNumber& inA, const BigNumber& inB) {
        return {inA._value * inB._value};
    }
    /// Truncates toward zero; throws DivideByZeroError for a zero divisor.
    friend BigNumber operator/(const BigNumber& inA, const BigNumber& inB);
    /// The negated amount.
    BigNumber operator-() const { return {BigInteger(-_value)}; }

    /// Equality and ordering are those of the integers.
    friend bool operator==(const BigNumber& inA, const BigNumber& inB) { return inA._value == inB._value; }
    friend std::strong_ordering operator<=>(const BigNumber& inA, const BigNumber& inB) {
        const int c = inA._value.compare(inB._value);
        return c < 0   ? std::strong_ordering::less
               : c > 0 ? std::strong_ordering::greater
                       : std::strong_ordering::equal;
    }
    /// -1 if less, 1 if greater, 0 if equal.
    int CompareTo(const BigNumber& inOther) const;
    /// The smaller / larger of two amounts.
    static BigNumber Min(const BigNumber& inA, const BigNumber& inB) { return inA < inB ? inA : inB; }
    static BigNumber Max(const BigNumber& inA, const BigNumber& inB) { return inA > inB ? inA : inB; }

    /// Shortcuts for the sign checks the mine makes every frame.
    bool IsZero() const { return _value.is_zero(); }
    int Sign() const { return _value.sign(); }

    /// Suffix notation with sign: -1.5K.
    std::string ToString() const { return FormatBigInteger(_value); }
    /// Suffix notation without sign handling: a negative value prints as plain digits.
    std::string ToSuffixNotation() const { return FormatWithSuffix(_value); }
    /// All digits, with a leading "-" when negative.
    std::string ToPlainString() const;

    /// The integer a text denotes: a whole number exactly (007, -42, +5), or a number
    /// with an optional suffix (1.5K, 12ab) through 64-bit float arithmetic, truncated.
    /// Throws ArgumentError (empty text, bad suffix), FormatError (also for more than
    /// MAX_TEXT_DIGITS digits) or OverflowError. Time and stack are linear in the text.
    static BigInteger Parse(std::string_view inInput);
    /// True when the text constructs a BigNumber.
    static bool IsValidBigNumber(std::string_view inText);

    /// Suffix notation of n, with "-" in front of a negative value.
    static std::string FormatBigInteger(const BigInteger& inValue);
    /// Suffix notation of a non-negative n; below 1000 (negatives included) plain digits.
    static std::string FormatWithSuffix(const BigInteger& inValue);
    /// "" for power 0, K M B T for 1 to 4, aa..zz from 5.
    static std::string GetSuffixForPower(int inPower);
    /// Power of a suffix in any letter case; throws ArgumentError "Invalid suffix: " + suffix.
    static int GetPowerForSuffix(std::string_view inSuffix);
    /// Index of a two-letter suffix (aa = 0), or -1 when it is not two letters a..z.
    static int GetLetterBasedSuffixIndex(std::string_view inSuffix);

    /// Text helpers: both arguments go through the text constructor first.
    static std::string Add(std::string_view inA, std::string_view inB);
    static std::string Subtract(std::string_view inA, std::string_view inB);
    static std::string AddRaw(std::string_view inA, std::string_view inB);
    static std::string SubtractRaw(std::string_view inA, std::string_view inB);
    static bool IsGreaterThan(std::string_view inA, std::string_view inB);
    static bool IsLessThan(std::string_view inA, std::string_view inB);
    static bool IsEqual(std::string_view inA, std::string_view inB);
    static int Compare(std::string_view inA, std::string_view inB);

    /// 10^33 - 1: the most a shaft miner digs in one go.
    static const BigNumber& MaxValue();
    /// The suffix notation Parse accepts, as a regular expression; Parse reads it by hand
    /// in one pass, since a regex engine may recurse once per character.
    static constexpr std::string_view NUMBER_PATTERN = R"(^([0-9]*\.?[0-9]+)([a-zA-Z]{1,2})?$)";
    /// Most digits an amount text may have. The game's amounts end near 10^250 and a product
    /// of two stays near 500 digits; longer texts are damage, and would cost seconds to read.
    static constexpr std::size_t MAX_TEXT_DIGITS = 1000;

    /// The highest power the writer uses (cz).
    static constexpr int MAX_WRITTEN_POWER = 82;
    /// The highest power the reader knows (zz).
    static constexpr int MAX_SUFFIX_POWER = 680;

private:
    BigInteger _value;
};

}  // namespace deepvein

template <>
struct std::hash<deepvein::BigNumber> {
    std::size_t operator()(const deepvein::BigNumber& inValue) const noexcept;
};
