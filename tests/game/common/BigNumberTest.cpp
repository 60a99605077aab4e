/*
 * Checks an integer amount of unlimited size in both directions: how it is written as short suffix
 * text or plain digits, and how texts, floats and operators turn into it. Most tests walk a table
 * of fixed cases; the larger sweeps compare the display with a second calculation and the parser
 * with regular expressions. Whole numbers must stay exact, while texts with a suffix or a fraction
 * go through doubles and are cut to whole numbers, so the two routes have separate tests. The
 * tests share no state and can run alone or in any order.
 */
#include "game/common/BigNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <unordered_set>
#include <vector>

namespace deepvein {
namespace {

// Integer power, so the result is exact at every size. A double already misses 10^23 and has no
// finite value for 10^309, both well inside the range tested here.
BigInteger Pow10(unsigned inExponent) {
    return boost::multiprecision::pow(BigInteger(10), inExponent);
}

// The display divides by the largest unit that fits and keeps about three digits: two decimals
// below 10, one below 100, none from 100 on. The two lower bands round half away from zero, while
// the top band cuts.
TEST(BigNumberFormatTest, SuffixNotationBandsAndRounding) {
    struct Case {
        BigInteger Value;
        const char* Text;
    };
    // Zeros at the end of the fraction are dropped together with a bare point. 1995000 is 1.995M,
    // rounds to 2.00 and prints 2M, while 1994999 stays under the tie and prints 1.99M.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1K"},
        {1234, "1.23K"},
        {1235, "1.24K"},
        {1500, "1.5K"},
        // 1.005 is 1.00499999... in binary; its 15-digit form 1.00500000000000 rounds up.
        {1005, "1.01K"},
        {9999, "10K"},
        {10000, "10K"},
        {100000, "100K"},
        {12345, "12.3K"},
        {12355, "12.4K"},
        // 12.35 is 12.3499999... in binary: the 15-digit step makes it a tie, rounded away.
        {12350, "12.4K"},
        {99999, "100K"},
        {123456, "123K"},
        // The top band floors: never 1M.
        {999999, "999K"},
        {Pow10(18) - 1, "999aa"},
        {1994999, "1.99M"},
        {1995000, "2M"},
        {1999999, "2M"},
        {1'000'000'000, "1B"},
        {BigInteger(1'500'000'000'000LL), "1.5T"},
        {Pow10(15), "1aa"},
        {26 * Pow10(15), "26aa"},
        {Pow10(18), "1ab"},
        {Pow10(90), "1az"},
        {Pow10(93), "1ba"},
        {Pow10(246), "1cz"},
        // Above cz the power stays put and the whole part grows.
        {Pow10(249), "1000cz"},
        {12 * Pow10(252), "12000000cz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigNumber(c.Value).ToString(), c.Text) << BigNumber(c.Value).ToPlainString();
}

TEST(BigNumberFormatTest, ValuesJustUnderABandEdgeRoundIntoTheNextBandOfEveryUnit) {
    // One less than 10, 100 and 1000 of a unit: the float quotient rounds up to the edge,
    // the exact one stays under it, and the shown digits must follow the exact one.
    for (int e = 1; e <= BigNumber::MAX_WRITTEN_POWER; ++e) {
        const std::string suffix = BigNumber::GetSuffixForPower(e);
        const BigInteger unit = Pow10(static_cast<unsigned>(3 * e));
        // At power 1 this is 9999: 9.999 rounds to 10.00 and prints 10K, although the value itself
        // still lies in the band with two decimals.
        EXPECT_EQ(BigNumber(BigInteger(unit * 10 - 1)).ToString(), "10" + suffix) << "power " << e;
        EXPECT_EQ(BigNumber(BigInteger(unit * 100 - 1)).ToString(), "100" + suffix) << "power " << e;
        // The top band cuts, so 999999 must print 999K. If the digits came from a float quotient
        // that had rounded up to 1000, the text would be 1000K instead.
        EXPECT_EQ(BigNumber(BigInteger(unit * 1000 - 1)).ToString(), "999" + suffix) << "power " << e;
        EXPECT_EQ(BigNumber(unit).ToString(), "1" + suffix) << "power " << e;
        EXPECT_EQ(BigNumber(BigInteger(unit * 10)).ToString(), "10" + suffix) << "power " << e;
        EXPECT_EQ(BigNumber(BigInteger(unit * 100)).ToString(), "100" + suffix) << "power " << e;
        // This is 100.1 units. From 100 on there are no decimals, so the tenth vanishes instead of
        // printing as 100.1.
        EXPECT_EQ(BigNumber(BigInteger(unit * 100 + unit / 10)).ToString(), "100" + suffix) << "power " << e;
    }
}

// The lower bands by an independent route: printf's exact 15-significant-digit text of
// the quotient, then half-away rounding on those decimal digits.
std::string ReferenceLowerBand(const BigInteger& inValue) {
    // Finds the suffix power by counting how often the value can be divided by 1000: 12355 leaves
    // m = 12 and e = 1. The value must be positive, because a minus sign in the printed text would
    // shift every fixed index used below.
    int e = 0;
    BigInteger m = inValue;
    while (m >= 1000) {
        m /= 1000;
        ++e;
    }
    // The quotient is taken from the full value and not from m, which has lost its fraction in the
    // integer divisions. For 12355 it is 12.355.
    const double d = inValue.convert_to<double>() / std::pow(10.0, 3 * e);
    char sci[32];
    std::snprintf(sci, sizeof(sci), "%.14e", d);  // d.dddddddddddddde+0X
    // Joins the digit before the point with the 14 after it, giving 15 digits without a point.
    // 12.355 prints as 1.23550000000000e+01 and becomes 123550000000000.
    std::string digits = std::string(1, sci[0]) + std::string(sci + 2, 14);
    // Index 17 is the sign of the exponent, after one digit, the point, 14 digits and the letter
    // e. An exponent of +01 means two digits before the point.
    const int intDigits = std::atoi(sci + 17) + 1;
    const int decimals = intDigits == 1 ? 2 : 1;
    // Takes the digits to be shown as one integer and rounds on the next digit alone. For 12.355
    // that is 123 followed by a 5, so kept becomes 124 and the text 12.4K.
    std::int64_t kept = std::stoll(digits.substr(0, static_cast<std::size_t>(intDigits + decimals)));
    if (digits[static_cast<std::size_t>(intDigits + decimals)] >= '5') ++kept;
    const std::int64_t unit = decimals == 2 ? 100 : 10;
    // Splitting after the rounding lets a carry reach the whole part: 9.999 gives kept = 1000,
    // which is 10 with a fraction of 0.
    std::string text = std::to_string(kept / unit);
    std::string frac = std::to_string(kept % unit);
    // Puts back the zeros that to_string drops at the front. For 1.05 kept is 105, the remainder
    // prints as 5, and without the padding the text would read 1.5.
    frac = std::string(static_cast<std::size_t>(decimals) - frac.size(), '0') + frac;
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) text += "." + frac;
    return text + BigNumber::GetSuffixForPower(e);
}

TEST(BigNumberFormatTest, LowerBandsAgreeWithAnIndependentRounding) {
    // Quotients lead / 1000 in [1, 100) at twelve powers: three decimals put many of them
    // on the edges x.xx5 and xx.x5, one unit either side lands just off them, and half a
    // thousandth more lands between.
    std::vector<BigInteger> values;
    for (int e = 1; e <= 12; ++e) {
        const BigInteger unit = Pow10(static_cast<unsigned>(3 * e));
        for (int lead = 1000; lead < 100000; lead += 37) {
            // Multiplying before dividing keeps this exact, since every unit here is a multiple of
            // 1000. Lead 1185 gives 1.185 units, a tie for two decimals.
            const BigInteger onEdge = unit * lead / 1000;
            for (int delta : {-1, 0, 1}) values.push_back(onEdge + delta);
            // At power 1 the unit is 1000 and this integer division gives 0, so the value repeats
            // the edge itself. From power 2 on it lies between two thousandths.
            values.push_back(onEdge + unit / 2000);
        }
    }
    int checked = 0;
    for (const BigInteger& v : values) {
        // The first lead at power 1, lowered by one, is 999. It takes no suffix and so has no band
        // to compare.
        if (v < 1000) continue;
        const std::string expected = ReferenceLowerBand(v);
        // stoll stops at the suffix letter, so this reads the whole part. It drops values the
        // display cuts instead of rounding, such as 999999, and also quotients like 99.975 that
        // round up to 100.
        if (expected.find('.') == std::string::npos && std::stoll(expected) >= 100) continue;  // top band
        ASSERT_EQ(BigNumber(v).ToString(), expected) << BigNumber(v).ToPlainString();
        ++checked;
    }
    // Keeps the test from passing on an almost empty run if the two filters above ever dropped
    // nearly all values.
    EXPECT_GT(checked, 10000);
}

// ToString shortens the magnitude and puts the sign in front. ToSuffixNotation shortens only
// positive amounts and writes a negative one out in full, so the two can't be swapped for values
// that may go below zero.
TEST(BigNumberFormatTest, SignHandlingDiffersBetweenToStringAndToSuffixNotation) {
    EXPECT_EQ(BigNumber(-1500).ToString(), "-1.5K");
    EXPECT_EQ(BigNumber(-1500).ToSuffixNotation(), "-1500");
    EXPECT_EQ(BigNumber(-1500).ToPlainString(), "-1500");
    EXPECT_EQ(BigNumber(1500).ToSuffixNotation(), "1.5K");
}

TEST(BigNumberFormatTest, AmountsBeyondTheFloatRangeStillPrint) {
    // 10^400 has no 64-bit float: the whole part before cz is the exact quotient.
    const BigNumber huge(Pow10(400));
    // cz stands for 10^246, so 10^400 leaves 10^154 in front of it: a 1 and 154 zeros.
    EXPECT_EQ(huge.ToString(), "1" + std::string(400 - 246, '0') + "cz");
    EXPECT_EQ(huge.ToPlainString(), "1" + std::string(400, '0'));
    EXPECT_EQ((-huge).ToPlainString(), "-1" + std::string(400, '0'));
}

// After K, M, B and T the suffixes are letter pairs counted in base 26 from power 5. ba is 1 * 26
// + 0 = 26, hence power 31; cz is 2 * 26 + 25 = 77, hence power 82.
TEST(BigNumberFormatTest, SuffixTable) {
    struct Case {
        int Power;
        const char* Suffix;
    };
    for (Case c :
         {Case{0, ""}, Case{-1, ""}, Case{1, "K"}, Case{2, "M"}, Case{3, "B"}, Case{4, "T"}, Case{5, "aa"},
          Case{6, "ab"}, Case{30, "az"}, Case{31, "ba"}, Case{57, "ca"}, Case{82, "cz"}, Case{680, "zz"}}) {
        EXPECT_EQ(BigNumber::GetSuffixForPower(c.Power), c.Suffix);
        // Powers 0 and -1 both give the empty suffix, so it can't be traced back to a single
        // power.
        if (c.Power > 0) {
            EXPECT_EQ(BigNumber::GetPowerForSuffix(c.Suffix), c.Power) << c.Suffix;
        }
    }
    EXPECT_EQ(BigNumber::GetPowerForSuffix("AZ"), 30);
    // The index counts letter pairs from aa = 0, without the offset of 5 that turns it into a
    // power. Anything but two letters gives -1.
    EXPECT_EQ(BigNumber::GetLetterBasedSuffixIndex("ba"), 26);
    EXPECT_EQ(BigNumber::GetLetterBasedSuffixIndex("b"), -1);
    EXPECT_EQ(BigNumber::GetLetterBasedSuffixIndex("a1"), -1);
}

// An optional sign and digits are read as an integer and never pass through a double, which could
// not hold 10^39 exactly. Blanks around the text and zeros at its front change nothing.
TEST(BigNumberParseTest, WholeNumbersAreExact) {
    struct Case {
        const char* Text;
        BigInteger Value;
    };
    const Case cases[] = {
        {"007", 7},
        {"-42", -42},
        {"+5", 5},
        {"  12\t", 12},
        {"0", 0},
        {"18446744073709551616", BigInteger(1) << 64},
        {"1000000000000000000000000000000000000000", Pow10(39)},
        {"-1000000000000000000000000000000000000000", -Pow10(39)},
    };
    for (const Case& c : cases) EXPECT_EQ(BigNumber(c.Text).Value(), c.Value) << c.Text;
}

TEST(BigNumberParseTest, SuffixTextsGoThroughFloatArithmetic) {
    struct Case {
        const char* Text;
        BigInteger Value;
    };
    // A fraction without a suffix is cut as well, so 1.5 becomes 1. 1.005 times 1000 comes out
    // just below 1005 in doubles, and cutting turns that into 1004.
    const Case cases[] = {
        {"1.5K", 1500},
        {"1.5k", 1500},
        {"0.5k", 500},
        {".5K", 500},
        {"1.5", 1},
        // Binary floating point then truncation: not 8200000 and 1005.
        {"8.2M", 8199999},
        {"1.005K", 1004},
        {"2B", 2'000'000'000},
        {"3t", BigInteger(3'000'000'000'000LL)},
        {"12ab", 12 * Pow10(18)},
        {"1aa", Pow10(15)},
        {"1AA", Pow10(15)},
    };
    for (const Case& c : cases) EXPECT_EQ(BigNumber(c.Text).Value(), c.Value) << c.Text;
}

// ArgumentError stands for an empty text or an unknown suffix, FormatError for a text of the wrong
// shape, and OverflowError for a value no double can hold.
TEST(BigNumberParseTest, ErrorsOfEachKind) {
    // Returns the text of the exception, or "no error" when the input is accepted, so a wrongly
    // accepted text shows up as a failed comparison.
    auto message = [](const char* inText) {
        try {
            BigNumber value(inText);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    for (const char* text : {"", "   ", "\t\n"}) {
        EXPECT_THROW(BigNumber{text}, ArgumentError) << '"' << text << '"';
        EXPECT_EQ(message(text), "Input cannot be empty");
    }
    try {
        BigNumber value("  ");
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "input");
    }
    // A sign is taken only before a plain whole number, so -1.5K is refused even though ToString
    // writes such texts: shortened negative amounts do not read back. A point needs digits after
    // it, and a suffix has at most two letters.
    for (const char* text : {"-1.5K", "1.", "1,000", "abc", "1 K", "1.5KKK", "+", "--5", "1E+10"}) {
        EXPECT_THROW(BigNumber{text}, FormatError) << text;
        EXPECT_EQ(message(text), "Invalid number format: " + std::string(text));
    }
    // The message quotes the text after trimming, not as it was passed in.
    EXPECT_EQ(message("  1. "), "Invalid number format: 1.");
    EXPECT_THROW(BigNumber{"5X"}, ArgumentError);
    // The shape of 5X is fine, so the failure comes from the suffix lookup, which works on lower
    // case and reports it that way.
    EXPECT_EQ(message("5X"), "Invalid suffix: x");
    EXPECT_EQ(message("5q"), "Invalid suffix: q");
    // dt (p = 102) is the last power inside the float range; du and zz overflow even for 0.
    EXPECT_EQ(BigNumber("1dt").ToPlainString().size(), 307u);
    // With 200dt the factor 10^306 is still finite, but the product 2 * 10^308 lies above the
    // largest double, about 1.8 * 10^308. Both the factor and the product therefore have to be
    // checked.
    for (const char* text : {"1zz", "0zz", "1du", "200dt"})
        EXPECT_THROW(BigNumber{text}, OverflowError) << text;
}

TEST(BigNumberParseTest, AcceptsExactlyTheSuffixPatternOverEveryShortText) {
    // Every text of up to five characters over an alphabet that reaches each branch of
    // the pattern: the hand-written reader must refuse as a format error exactly what
    // neither the whole-number form nor the pattern matches.
    const std::regex pattern{std::string(BigNumber::NUMBER_PATTERN)};
    const std::regex whole("^[+-]?[0-9]+$");
    // Two digits, the point, a known suffix letter in each case, both signs, a blank and one
    // character that no accepted form contains.
    const std::string alphabet = "07.kB-+ ;";
    std::vector<std::string> texts = {""};
    int checked = 0;
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        // Extends each text of the previous round by each character, so round n holds all 9^n
        // texts of length n.
        for (const std::string& text : texts)
            for (char c : alphabet) longer.push_back(text + c);
        texts = std::move(longer);
        for (const std::string& text : texts) {
            // Only spaces are trimmed here, which is enough because the alphabet has no other
            // blank. The parser is still given the untrimmed text.
            const std::size_t first = text.find_first_not_of(' ');
            if (first == std::string::npos) continue;  // blank: "Input cannot be empty"
            const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
            const bool expected = std::regex_match(trimmed, whole) || std::regex_match(trimmed, pattern);
            bool formatError = false;
            try {
                (void)BigNumber::Parse(text);
            } catch (const FormatError&) {
                formatError = true;
            } catch (const std::exception&) {
                // A bad suffix or an overflow: the text has the accepted form.
            }
            ASSERT_EQ(!formatError, expected) << '"' << text << '"';
            ++checked;
        }
    }
    // The lengths 1 to 5 give 9 + 81 + 729 + 6561 + 59049 = 66429 texts, and the five blank ones
    // are skipped.
    EXPECT_GT(checked, 60000);
}

TEST(BigNumberParseTest, LongTextsAreRefusedAfterAThousandDigitsWithoutRecursion) {
    const std::string zeros(60'000, '0');
    // Texts of this length crashed a backtracking matcher; each is read in one pass now.
    for (const std::string& text :
         {"0." + zeros + "1", "1" + zeros, "-" + zeros, zeros + "K", "." + zeros + "5aa"})
        EXPECT_THROW(BigNumber{text}, FormatError) << text.size() << " characters";
    // The suffix x on its own raises ArgumentError, so the error type shows which check came
    // first.
    EXPECT_THROW(BigNumber{"1." + zeros + "x"}, FormatError)
        << "the digit count is refused before the suffix";

    const std::size_t max = BigNumber::MAX_TEXT_DIGITS;
    struct Case {
        std::string Text;
        bool Accepted;
    };
    // The limit counts digits on both sides of the point, zeros at the front included, but not the
    // sign, the point or the suffix. "0." with 998 zeros and a 1 has 1000 digits and passes; one
    // more zero is refused.
    const Case cases[] = {
        {std::string(max, '9'), true},
        {"-" + std::string(max, '9'), true},
        {"+" + std::string(max - 1, '0') + "7", true},
        {"0." + std::string(max - 2, '0') + "1K", true},
        {std::string(max + 1, '9'), false},
        {"-" + std::string(max + 1, '9'), false},
        {std::string(max + 1, '0'), false},
        {"0." + std::string(max - 1, '0') + "1K", false},
        {std::string(max + 1, '1') + "." + "5", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigNumber::IsValidBigNumber(c.Text), c.Accepted) << c.Text.size() << " characters";
        if (!c.Accepted) {
            EXPECT_THROW(BigNumber{c.Text}, FormatError) << c.Text.size() << " characters";
        }
    }
    try {
        // One digit before the point, 1000 zeros and the last 1 make the 1002 digits named in the
        // message.
        BigNumber value("0." + std::string(max, '0') + "1");
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "Amount text has 1002 digits, more than 1000") << "the text is not echoed";
    }
    EXPECT_EQ(BigNumber(std::string(max, '9')).Value(), Pow10(static_cast<unsigned>(max)) - 1);
    // 10^-999 thousands is far below 1, so the accepted text yields 0 and not an error.
    EXPECT_EQ(BigNumber("0." + std::string(max - 2, '0') + "1K").Value(), 0);
}

// The refused texts cover all three kinds of failure: the empty text and 5X raise ArgumentError,
// 1. and -1.5K FormatError, and 1zz OverflowError.
TEST(BigNumberParseTest, IsValidBigNumberTurnsEveryFailureIntoFalse) {
    for (const char* text : {"0", "-7", "1.5K", "12ab", " 3 "})
        EXPECT_TRUE(BigNumber::IsValidBigNumber(text)) << text;
    for (const char* text : {"", " ", "1.", "-1.5K", "5X", "1zz", "nan"})
        EXPECT_FALSE(BigNumber::IsValidBigNumber(text)) << text;
}

TEST(BigNumberParseTest, DisplayedTextReadsBack) {
    for (const BigInteger& v : {BigInteger(0), BigInteger(999), BigInteger(1234), BigInteger(999999),
                                Pow10(15) * 7, Pow10(100) * 3, Pow10(300)}) {
        const std::string shown = BigNumber(v).ToString();
        ASSERT_TRUE(BigNumber::IsValidBigNumber(shown)) << shown;
        // Within the rounding of the display (three significant digits).
        const BigNumber back(shown);
        // Allows an error of one percent without leaving integers. 1234 shows as 1.23K and reads
        // back as 1230, and 4 * 100 is below 1234. For 0 the match must be exact.
        EXPECT_LE(boost::multiprecision::abs(back.Value() - v) * 100, v) << shown;
    }
}

// The rounding comes first and can change whole digits: 16777216 ends as 16777220. Cutting
// afterwards goes toward zero, so -2.5 gives -2 and -0.9 gives 0.
TEST(BigNumberFloatTest, FloatRuleRoundsToSevenDigitsThenTruncates) {
    struct Case {
        float Value;
        BigInteger Result;
    };
    const Case cases[] = {
        {2.5f, 2},
        {0.9f, 0},
        {-2.5f, -2},
        {-0.9f, 0},
        {3.0f, 3},
        {1e10f, BigInteger(10'000'000'000LL)},
        // 16777216 has eight digits: seven significant ones keep 1677722.
        {16777216.0f, 16777220},
        // Exact ties at the seventh digit go to the even digit.
        {12345675.0f, 12345680},
        {12345665.0f, 12345660},
        // Rounding may carry into a new digit: 1.9999998e7 becomes 2.000000e7.
        {19999998.0f, 20000000},
        {0.99999994f, 0},
        {9.9999997e-5f, 0},
        {7.9e28f, 79 * Pow10(27)},
    };
    for (const Case& c : cases) EXPECT_EQ(BigNumber::FromFloat(c.Value).Value(), c.Result) << c.Value;
    // The accepted range ends between 7.9e28 and 8e28 for both signs. Infinity and NaN raise the
    // same error as a value that is too large.
    for (float f :
         {8e28f, -8e28f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(BigNumber::FromFloat(f), OverflowError) << f;
}

// Here the float is first written as text and then parsed, so the parser's limits apply. -3 passes
// as a signed whole number, while -2.5 fails because no sign is taken before a fraction.
TEST(BigNumberFloatTest, FloatTextRuleRejectsWhatTheParserRejects) {
    struct Case {
        float Value;
        BigInteger Result;
    };
    // Shortest text: 16777216 stays whole here, unlike the float rule.
    for (const Case& c : {Case{2.5f, 2}, Case{-3.0f, -3}, Case{16777216.0f, 16777216},
                          Case{1234567.0f, 1234567}, Case{0.0001f, 0}, Case{-0.0f, 0}, Case{123.456f, 123}})
        EXPECT_EQ(BigNumber::FromFloatText(c.Value).Value(), c.Result) << c.Value;
    for (float f : {1e10f, 1e7f, -2.5f, 1e-5f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(BigNumber::FromFloatText(f), FormatError) << f;
}

TEST(BigNumberArithmeticTest, ExactIntegerOperations) {
    const BigNumber big(Pow10(40));
    EXPECT_EQ((big + 1).ToPlainString(), "1" + std::string(39, '0') + "1");
    EXPECT_EQ((big - big - 1).Value(), -1);
    EXPECT_EQ((big * big).Value(), Pow10(80));
    EXPECT_EQ((big / Pow10(39)).Value(), 10);
    // Truncation toward zero, not floor.
    EXPECT_EQ((BigNumber(-7) / 2).Value(), -3);
    EXPECT_EQ((BigNumber(7) / -2).Value(), -3);
    EXPECT_EQ((5 + BigNumber(3)).Value(), 8);
    EXPECT_EQ((5 - BigNumber(3)).Value(), 2);
    EXPECT_EQ((10 / BigNumber(3)).Value(), 3);
    EXPECT_EQ((BigNumber(4) * 3).Value(), 12);
    // Mixes a 64-bit value with an unsigned operand; 2^40 * 2 must give 2^41 without being cut to
    // 32 bits.
    EXPECT_EQ((BigNumber(std::int64_t{1} << 40) * 2u).Value(), BigInteger(1) << 41);
    EXPECT_THROW(BigNumber(1) / 0, DivideByZeroError);
    // A default BigNumber is zero, so dividing by it fails just like dividing by a literal 0.
    EXPECT_THROW(BigNumber(1) / BigNumber(), DivideByZeroError);
}

// The float operand is cut to a whole number before the operation, not the result after it: 1000 *
// 2.5 is 1000 * 2, and a factor of 0.9 wipes the amount out. A fractional rate can't be applied
// this way.
TEST(BigNumberArithmeticTest, FloatOperandsAreMadeWholeFirst) {
    const BigNumber gold(1000);
    EXPECT_EQ(gold * 2.5f, BigNumber(2000));
    EXPECT_EQ(2.5f * gold, BigNumber(2000));
    EXPECT_EQ(gold * 0.9f, BigNumber(0));
    EXPECT_EQ(gold + 1.9f, BigNumber(1001));
    EXPECT_EQ(gold - 1.9f, BigNumber(999));
    EXPECT_EQ(gold / 2.0f, BigNumber(500));
    // 0.5 is cut to 0 before the division, so a nonzero float can still end in a division by zero.
    EXPECT_THROW(gold / 0.5f, DivideByZeroError);
    EXPECT_THROW(gold * 1e29f, OverflowError);
}

TEST(BigNumberArithmeticTest, ComparisonMinMaxAndHash) {
    const BigNumber a(5), b("1K");
    EXPECT_TRUE(a < b && b > a && a <= a && a >= a && a != b && a == BigNumber("5"));
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    EXPECT_EQ(a.CompareTo(BigNumber(5)), 0);
    EXPECT_EQ(BigNumber::Min(a, b), a);
    EXPECT_EQ(BigNumber::Max(a, b), b);
    EXPECT_TRUE(BigNumber(-1) < 0);
    // Equal values must hash alike however they were made. 1000 and 1K are one entry and the two
    // 10^50 another, so four inputs leave two.
    std::unordered_set<BigNumber> seen{BigNumber("1000"), BigNumber("1K"), BigNumber(Pow10(50)),
                                       BigNumber(Pow10(50))};
    EXPECT_EQ(seen.size(), 2u);
    // MaxValue is a named amount of 33 nines and no bound on the type, which holds 10^400 in a
    // test above.
    EXPECT_EQ(BigNumber::MaxValue().Value(), Pow10(33) - 1);
    EXPECT_EQ(BigNumber::MaxValue().ToPlainString(), std::string(33, '9'));
}

// Both texts are parsed before the operation. The plain helpers return the shortened text and the
// Raw ones all digits: 1000 - 2500 gives -1.5K or -1500.
TEST(BigNumberTextHelpersTest, ParseBothSidesThenOperate) {
    EXPECT_EQ(BigNumber::Add("1.5K", "500"), "2K");
    EXPECT_EQ(BigNumber::AddRaw("1.5K", "500"), "2000");
    EXPECT_EQ(BigNumber::Subtract("1K", "2500"), "-1.5K");
    EXPECT_EQ(BigNumber::SubtractRaw("1K", "2500"), "-1500");
    // 1aa is 10^15 and 999T is 9.99 * 10^14. Comparing the texts or only their leading numbers
    // would give the opposite answer.
    EXPECT_TRUE(BigNumber::IsGreaterThan("1aa", "999T"));
    EXPECT_FALSE(BigNumber::IsLessThan("1K", "1000"));
    EXPECT_TRUE(BigNumber::IsEqual("1K", "1000"));
    EXPECT_EQ(BigNumber::Compare("1", "2"), -1);
    // Unlike IsValidBigNumber, these helpers let the parser's exceptions through to the caller.
    EXPECT_THROW(BigNumber::Add("x", "1"), FormatError);
}

}  // namespace
}  // namespace deepvein
