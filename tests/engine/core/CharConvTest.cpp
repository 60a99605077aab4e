/*
 * Holds the floating-point conversions in detail, ToCharsFloating and FromCharsFloating, to the
 * results of std::to_chars and std::from_chars on the same input. Writing is compared as text over
 * edge values and seeded random numbers. Reading runs over well-formed and broken texts, where
 * error code, stop position and resulting value must all agree. The reference is computed during
 * the test, so expected texts are spelled out only for infinity and NaN.
 */
#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace dv {
namespace {

// The web player's conversions are built from the C library; here they are held to the
// standard library's texts, which the native build uses and the saves were written with.
template <class T>
std::string Standard(T inValue, bool inScientific) {
    // Without a format std::to_chars takes the shorter of fixed and scientific, and fixed on a
    // tie: 100 gives "100", but 1e10 gives "1e+10". That keeps the text far below 64 characters.
    char buffer[64];
    auto [end, ec] =
        inScientific ? std::to_chars(buffer, buffer + sizeof buffer, inValue, std::chars_format::scientific)
                     : std::to_chars(buffer, buffer + sizeof buffer, inValue);
    return ec == std::errc() ? std::string(buffer, end) : "error";
}

template <class T>
std::string Fallback(T inValue, bool inScientific) {
    char buffer[64];
    // Widening to double is exact but loses the type, so the flag has to carry it. 0.1f widens to
    // 0.10000000149011612, yet its shortest float text is "0.1".
    auto [end, ec] = detail::ToCharsFloating(buffer, buffer + sizeof buffer, static_cast<double>(inValue),
                                             std::is_same_v<T, float>, inScientific);
    return ec == std::errc() ? std::string(buffer, end) : "error";
}

template <class T>
std::vector<T> Values() {
    // The literals are floats for both types, so the double run sees their widened values with
    // many digits. Negative zero is listed because its text keeps the sign.
    std::vector<T> values = {0,
                             -0.0f,
                             1,
                             -1,
                             0.1f,
                             100,
                             1e10f,
                             123456,
                             1234567,
                             1e-5f,
                             1.5e-7f,
                             0.3f,
                             1e15f,
                             1e16f,
                             1e17f,
                             2.5f,
                             1e21f,
                             1e22f,
                             1e-4f,
                             12.5f,
                             9.999f,
                             1e30f,
                             4e-38f,
                             std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::denorm_min(),
                             std::numeric_limits<T>::lowest()};
    std::mt19937_64 random(7);
    // Drawing the exponent evenly makes tiny and huge numbers as common as ordinary ones; drawing
    // the value itself evenly would leave hardly any small ones.
    std::uniform_real_distribution<double> exponent(-40, 40);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 3000; ++i)
        values.push_back(static_cast<T>(mantissa(random) * std::pow(10.0, exponent(random))));
    // Whole numbers and short decimals, as amounts and prices are.
    for (int i = 0; i < 500; ++i)
        values.push_back(static_cast<T>(static_cast<int>(random() % 2000000) / 100.0));
    return values;
}

TEST(CharConvTest, TextsOfNumbersMatchTheStandardLibrarys) {
    for (bool scientific : {false, true}) {
        for (double value : Values<double>()) {
            SCOPED_TRACE(Standard(value, true));
            EXPECT_EQ(Fallback(value, scientific), Standard(value, scientific));
        }
        for (float value : Values<float>()) {
            SCOPED_TRACE(Standard(value, true));
            EXPECT_EQ(Fallback(value, scientific), Standard(value, scientific));
        }
    }
    EXPECT_EQ(Fallback(std::numeric_limits<double>::infinity(), false), "inf");
    EXPECT_EQ(Fallback(-std::numeric_limits<double>::infinity(), true), "-inf");
    EXPECT_EQ(Fallback(std::nan(""), false), "nan");
}

TEST(CharConvTest, ReadingStopsAndFailsWhereTheStandardLibrarysDoes) {
    // Several of these part strtod from std::from_chars, which refuses a leading space or plus and
    // reads "0x10" as 0, stopping at the x. "1e" is read as 1, since an exponent without digits is
    // not part of the number. The last text is out of range for float but fits a double.
    const char* texts[] = {"1.5",    "-2e3",   "12abc", "  1",   "+1",    "0x10",      ".5",          "5.",
                           "1e",     "1e+",    "-",     "",      "inf",   "-Infinity", "nan",         "1e400",
                           "-1e400", "1e-400", "e5",    "1.2.3", "00012", "-.e1",      "3.4028236e38"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string s = text;
        for (int kind = 0; kind < 2; ++kind) {
            double standardDouble = 42, fallbackDouble = 42;
            float standardFloat = 42, fallbackFloat = 42;
            const auto want = kind ? std::from_chars(s.data(), s.data() + s.size(), standardFloat)
                                   : std::from_chars(s.data(), s.data() + s.size(), standardDouble);
            const auto got = kind ? detail::FromCharsFloating(s.data(), s.data() + s.size(), fallbackFloat)
                                  : detail::FromCharsFloating(s.data(), s.data() + s.size(), fallbackDouble);
            EXPECT_EQ(got.ec, want.ec) << (kind ? "float" : "double");
            // Compared as offsets: "12abc" stops at 2, a text with no number at 0, and "1e400" at
            // 5, because an out-of-range number is still consumed whole.
            EXPECT_EQ(got.ptr - s.data(), want.ptr - s.data()) << (kind ? "float" : "double");
            // Same value, or both not a number; untouched (42) where std leaves it.
            auto same = [](double inA, double inB) {
                return inA == inB || (std::isnan(inA) && std::isnan(inB));
            };
            // Each round writes only one of the two pairs; the other holds 42 on both sides, so
            // both checks can run without a branch.
            EXPECT_TRUE(same(fallbackDouble, standardDouble)) << fallbackDouble << " " << standardDouble;
            EXPECT_TRUE(same(fallbackFloat, standardFloat)) << fallbackFloat << " " << standardFloat;
        }
    }
}

}  // namespace
}  // namespace dv
