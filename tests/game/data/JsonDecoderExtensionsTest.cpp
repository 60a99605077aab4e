/*
 * Checks how records become JSON and come back, along with the depth limit on JSON text, the
 * conversion of single values and the format of dates. A record lists its saved members in a
 * Fields table; encoding writes them in that order, and decoding finds each one by name and
 * converts its token to the member's type. Most unusable values become the default of the target
 * type, and numbers out of range are logged too, whereas a malformed amount throws. Filled
 * supplies the record that the encoding and round-trip tests share.
 */
#include "game/data/JsonDecoderExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace deepvein {
namespace {

using namespace JsonDecoderExtensions;
using namespace std::chrono_literals;

enum class EKind { First = 0, Second = 1, Third = 2 };

struct SampleRecord {
    int Count = 0;
    std::int64_t Ticks = 0;
    float Rate = 1;
    bool Flag = false;
    std::string Name;
    std::optional<std::string> Note;
    BigNumber Gold;
    EKind Kind = EKind::First;

    // Each entry pairs a JSON name with the member it is read from and written to. Renaming an
    // entry loses that value from older text, because a name that is not found leaves its field
    // untouched.
    static constexpr auto Fields() {
        return FieldTable(Field("Count", &SampleRecord::Count), Field("Ticks", &SampleRecord::Ticks),
                          Field("Rate", &SampleRecord::Rate), Field("Flag", &SampleRecord::Flag),
                          Field("Name", &SampleRecord::Name), Field("Note", &SampleRecord::Note),
                          Field("Gold", &SampleRecord::Gold), Field("Kind", &SampleRecord::Kind));
    }
};

struct DerivedRecord : SampleRecord {
    double Ratio = 0;
    DateTime When{};
    BigInteger Big;
    Json Extra;
    std::vector<int> Cleared;
    std::map<int, int> Scores;
    int NotSaved = 0;  // run-time state: not in the table

    // The base record's table goes in front of these entries, so the eight base members are
    // written first and Ratio comes ninth.
    static constexpr auto Fields() {
        return FieldTableWithBase<SampleRecord>(
            Field("Ratio", &DerivedRecord::Ratio), Field("When", &DerivedRecord::When),
            Field("Big", &DerivedRecord::Big), Field("Extra", &DerivedRecord::Extra),
            Field("Cleared", &DerivedRecord::Cleared), Field("Scores", &DerivedRecord::Scores));
    }
};

// Every member gets a value other than its default, so a field lost on the way cannot pass
// unnoticed. NotSaved is set as well: coming back as 0 proves that it was never written.
DerivedRecord Filled() {
    DerivedRecord r;
    r.Count = -12;
    r.Ticks = 638'400'000'000'000'000LL;  // beyond 32 bits and beyond exact doubles
    // As a float, 0.1 is slightly off; widened to a double it would print as 0.10000000149011612,
    // which the encoding test rules out.
    r.Rate = 0.1f;
    r.Flag = true;
    r.Name = "miner";
    r.Note = "hello";
    r.Gold = BigNumber("123456789012345678901234567890");
    r.Kind = EKind::Third;
    r.Ratio = 2.75;
    r.When = DateTime(std::chrono::sys_days(std::chrono::year(2024) / 5 / 1)) + 13h + 45min + 10s + 250ms;
    r.Big = boost::multiprecision::pow(BigInteger(10), 30);
    r.Extra = Json::parse(R"({"a":[1,2]})");
    r.Cleared = {3, 1, 2};
    r.Scores = {{1, 100}, {7, 70}};
    r.NotSaved = 99;
    return r;
}

TEST(JsonEncodeTest, WritesDeclaredFieldsInOrderWithTaggedAmounts) {
    const Json json = EncodeToJson(Filled());
    std::vector<std::string> names;
    // The names come out in the order they were inserted, so Json has to be an order-keeping type;
    // a sorting one would list Big first.
    for (const auto& [name, value] : json.items()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Count", "Ticks", "Rate", "Flag", "Name", "Note", "Gold", "Kind",
                                        "Ratio", "When", "Big", "Extra", "Cleared", "Scores"}));
    // The digits are kept as text because thirty of them do not fit a JSON number without loss,
    // and the tag tells an amount from ordinary text.
    EXPECT_EQ(json["Gold"].dump(), R"({"_type":"BigNumber","value":"123456789012345678901234567890"})");
    EXPECT_EQ(json["Kind"], 2);
    EXPECT_EQ(json["Ticks"].get<std::int64_t>(), 638'400'000'000'000'000LL);
    EXPECT_EQ(json["Rate"].dump(), "0.1") << "a float is written by its shortest text";
    // The 250 milliseconds are written as .25, without trailing zeros.
    EXPECT_EQ(json["When"], "2024-05-01T13:45:10.25");
    // The list keeps its own order and is not sorted. The map's integer keys turn into texts,
    // since names in a JSON object are always text.
    EXPECT_EQ(json["Cleared"].dump(), "[3,1,2]");
    EXPECT_EQ(json["Scores"].dump(), R"({"1":100,"7":70})");

    SampleRecord negative;
    negative.Gold = BigNumber(-5);
    EXPECT_EQ(EncodeToJson(negative)["Gold"]["value"], "-5");
}

TEST(JsonEncodeTest, AbsentTextIsOmittedAndTextOrJsonInputsPassThrough) {
    SampleRecord r;
    r.Note.reset();
    EXPECT_FALSE(EncodeToJson(r).contains("Note"));
    EXPECT_TRUE(EncodeToJson(r).contains("Name")) << "an empty text is a value, not an absent one";

    // Text is parsed and its members stay in the order given, b before a.
    EXPECT_EQ(EncodeToJson(R"({"b":1,"a":2})").dump(), R"({"b":1,"a":2})");
    const Json object = Json::parse(R"({"x":true})");
    EXPECT_EQ(EncodeToJson(object), object);
    // This is valid JSON but not an object, so the encoder itself refuses it; broken text fails
    // earlier, with the parser's own error.
    EXPECT_THROW(EncodeToJson("[1,2]"), std::invalid_argument);
    EXPECT_THROW(EncodeToJson("{broken"), Json::parse_error);
}

// Arrays nested inDepth deep around a value: "[[[1]]]" for 3.
std::string Nested(int inDepth, const std::string& inInner = "1") {
    return std::string(static_cast<std::size_t>(inDepth), '[') + inInner +
           std::string(static_cast<std::size_t>(inDepth), ']');
}

// Objects nested inDepth deep: {"a":{"a":1}} for 2.
std::string NestedObjects(int inDepth) {
    std::string text;
    for (int i = 0; i < inDepth; ++i) text += R"({"a":)";
    return text + "1" + std::string(static_cast<std::size_t>(inDepth), '}');
}

TEST(JsonDepthTest, NestingUpToTheLimitPassesAndDeeperIsRefused) {
    const int max = MAX_JSON_DEPTH;
    struct Case {
        std::string Text;
        bool Refused;
    };
    // A wrapper is a level of its own: one object around max - 1 arrays is exactly at the limit,
    // and around max arrays it is one over. In the rows starting with two backslashes the text is
    // a single escaped backslash, so the quote after it does end the string and the arrays behind
    // it count.
    const Case cases[] = {
        {"1", false},
        {Nested(max), false},
        {Nested(max + 1), true},
        // Objects count like arrays, and so does a mix of both.
        {NestedObjects(max), false},
        {NestedObjects(max + 1), true},
        {R"({"a":)" + Nested(max - 1) + "}", false},
        {R"({"a":)" + Nested(max) + "}", true},
        {R"({"a":{"b":)" + Nested(max - 2) + "}}", false},
        {R"({"a":{"b":)" + Nested(max - 1) + "}}", true},
        // Siblings do not add up: depth is the deepest path, not the count of brackets.
        {"[" + Nested(max - 1) + "," + Nested(max - 1) + "," + Nested(max - 1) + "]", false},
        // Brackets inside strings are text, escaped quotes included.
        {R"({"a":")" + std::string(100, '[') + R"("})", false},
        {R"({"a":"\")" + std::string(100, '{') + R"("})", false},
        {R"(["\\",)" + Nested(max - 1) + "]", false},
        {R"(["\\",)" + Nested(max) + "]", true},
        {Nested(50'000), true},
    };
    for (const Case& c : cases) {
        if (c.Refused)
            EXPECT_THROW(CheckJsonDepth(c.Text), JsonDepthError) << c.Text.substr(0, 80);
        else
            EXPECT_NO_THROW(CheckJsonDepth(c.Text)) << c.Text.substr(0, 80);
    }
    // The second argument replaces the default limit in both directions of the check: 40 levels
    // pass at a limit of 40, and 3 levels are refused at a limit of 2.
    EXPECT_NO_THROW(CheckJsonDepth(Nested(40), 40));
    EXPECT_THROW(CheckJsonDepth(Nested(3), 2), JsonDepthError);
    EXPECT_EQ(ParseJsonText(Nested(max)).dump(), Nested(max));
}

TEST(JsonDepthTest, TheRecordCodecRefusesDeepTextBeforeParsing) {
    // A record text whose member holds 50,000 nested arrays: parsed, it could not be
    // written back or copied without overflowing the stack.
    EXPECT_THROW(EncodeToJson(R"({"Name":)" + Nested(50'000) + "}"), JsonDepthError);
    // The limit holds for whichever JSON type the caller asks for, here the library's standard
    // one.
    EXPECT_THROW(ParseJsonText<nlohmann::json>(Nested(MAX_JSON_DEPTH + 1)), JsonDepthError);
    // The record's own object uses up one level, so a member may nest at most max - 1 deep.
    EXPECT_EQ(EncodeToJson(R"({"Name":)" + Nested(MAX_JSON_DEPTH - 1) + "}")["Name"].dump(),
              Nested(MAX_JSON_DEPTH - 1));
}

TEST(JsonDecodeTest, RoundTripRestoresEveryFieldButEnumerations) {
    const DerivedRecord original = Filled();
    const Json json = EncodeToJson(original);
    DerivedRecord back;
    // Second is neither the default nor the encoded value, which is Third, so any write to this
    // field during decoding would show.
    back.Kind = EKind::Second;
    // Going through text and back proves that the written form is enough, for example that all
    // eighteen digits of Ticks survive.
    DecodeFromJsonAutomatic(back, Json::parse(json.dump()));
    EXPECT_EQ(back.Count, original.Count);
    EXPECT_EQ(back.Ticks, original.Ticks);
    // Exact equality is right here: the shortest text of a float reads back as the same float.
    EXPECT_EQ(back.Rate, original.Rate);
    EXPECT_EQ(back.Flag, original.Flag);
    EXPECT_EQ(back.Name, original.Name);
    EXPECT_EQ(back.Note, original.Note);
    EXPECT_EQ(back.Gold, original.Gold);
    EXPECT_EQ(back.Ratio, original.Ratio);
    EXPECT_EQ(back.When, original.When);
    EXPECT_EQ(back.Big, original.Big);
    EXPECT_EQ(back.Extra, original.Extra);
    EXPECT_EQ(back.Cleared, original.Cleared);
    EXPECT_EQ(back.Scores, original.Scores);
    EXPECT_EQ(back.NotSaved, 0);
    // Enumerations take nothing from JSON: their owners read them explicitly.
    EXPECT_EQ(back.Kind, EKind::Second);
}

TEST(JsonDecodeTest, MissingMembersLeaveFieldsAndNonObjectsThrow) {
    SampleRecord r;
    r.Count = 5;
    r.Name = "kept";
    // Flag is the only known member in the text. The unknown one is passed over, and fields
    // without a member keep what they held, so older saves can still be read.
    DecodeFromJsonAutomatic(r, Json::parse(R"({"Flag":true,"Unknown":1})"));
    EXPECT_EQ(r.Count, 5);
    EXPECT_EQ(r.Name, "kept");
    EXPECT_TRUE(r.Flag);
    // An array and a null are refused loudly; taken as an object without members, they would leave
    // the record unchanged with no sign of trouble.
    EXPECT_THROW(DecodeFromJsonAutomatic(r, Json::array()), std::invalid_argument);
    EXPECT_THROW(DecodeFromJsonAutomatic(r, Json()), std::invalid_argument);
}

TEST(JsonDecodeTest, AmountFieldsTakeTaggedObjectsAndStringsOnly) {
    struct Case {
        const char* Member;
        BigInteger Expected;
    };
    // The field holds 7 before each decode, so an expected 7 means that the token was passed over.
    // An object counts only with the exact BigNumber tag, and in "1.5K" the suffix stands for a
    // thousand, giving 1500.
    const Case cases[] = {
        {R"(500)", 7},  // a JSON number is ignored
        {R"("500")", 500},
        {R"({"_type":"BigNumber","value":"500"})", 500},
        {R"({"_type":"BigNumber","value":"-42"})", -42},
        {R"("1.5K")", 1500},
        {R"({"value":"500"})", 7},
        {R"({"_type":"Other","value":"500"})", 7},
        {R"(null)", 7},
        {R"(true)", 7},
        {R"(["500"])", 7},
    };
    for (const Case& c : cases) {
        SampleRecord r;
        r.Gold = BigNumber(7);
        DecodeFromJsonAutomatic(r, Json::parse(std::string(R"({"Gold":)") + c.Member + "}"));
        EXPECT_EQ(r.Gold.Value(), c.Expected) << c.Member;
    }
    SampleRecord r;
    // Once a token is taken as an amount it has to be readable: bad text and a tag without a value
    // throw instead of leaving the field as it was.
    EXPECT_THROW(DecodeFromJsonAutomatic(r, Json::parse(R"({"Gold":"abc"})")), FormatError);
    EXPECT_THROW(DecodeFromJsonAutomatic(r, Json::parse(R"({"Gold":{"_type":"BigNumber"}})")), ArgumentError);
}

TEST(JsonDecodeTest, TaggedWholeNumberTextsReadAsTheTextTheyWere) {
    // The secure store tags whole-number texts such as an account token.
    SampleRecord r;
    // Read as a number, this would lose its leading zeros and become 123456.
    DecodeFromJsonAutomatic(r, Json::parse(R"({"Name":{"_type":"BigNumber","value":"000123456"}})"));
    EXPECT_EQ(r.Name, "000123456");
    // The tag is unwrapped before the target type is served, so the same form fills an optional
    // text and an integer.
    DecodeFromJsonAutomatic(r, Json::parse(R"({"Note":{"_type":"BigNumber","value":"42"},)"
                                           R"("Count":{"_type":"BigNumber","value":"-42"}})"));
    EXPECT_EQ(r.Note, "42");
    EXPECT_EQ(r.Count, -42);
    // A big integer beyond 64 bits is written as digits, which the store then tags.
    DerivedRecord d = Filled();
    d.Big = boost::multiprecision::pow(BigInteger(10), 40);
    Json json = EncodeToJson(d);
    ASSERT_TRUE(json["Big"].is_string());
    // Wraps the digits as the store would, so the decoder meets a tagged object in a field whose
    // type is not an amount.
    json["Big"] = EncodeBigNumber(BigNumber(json["Big"].get<std::string>()));
    DerivedRecord back;
    DecodeFromJsonAutomatic(back, json);
    EXPECT_EQ(back.Big, d.Big);
    // Without the tag nothing is unwrapped, and a text field takes the object's own JSON text.
    DecodeFromJsonAutomatic(r, Json::parse(R"({"Name":{"other":1}})"));
    EXPECT_EQ(r.Name, R"({"other":1})");
    // Note holds 42 from the step above, so this shows that null clears an optional text, unlike a
    // missing member, which would keep it.
    DecodeFromJsonAutomatic(r, Json::parse(R"({"Note":null})"));
    EXPECT_FALSE(r.Note.has_value());
}

TEST(ConvertJsonValueTest, ConversionTablePerTargetType) {
    auto j = [](const char* inText) { return Json::parse(inText); };
    EXPECT_EQ(ConvertJsonValue<int>(j("42")), 42);
    EXPECT_EQ(ConvertJsonValue<int>(j(R"(" -42 ")")), -42);
    // The whole text has to be a number apart from spaces around it; the leading 12 is not taken
    // on its own. Fractions are not cut to integers either, so 1.5 gives 0 and not 1.
    EXPECT_EQ(ConvertJsonValue<int>(j(R"("12x")")), 0);
    EXPECT_EQ(ConvertJsonValue<int>(j("1.5")), 0);
    EXPECT_EQ(ConvertJsonValue<int>(j("true")), 0);
    // Too large for 32 bits, so the result is 0 and not a wrapped value; the 64-bit target below
    // takes the same digits.
    EXPECT_EQ(ConvertJsonValue<int>(j(R"("99999999999")")), 0);
    EXPECT_EQ(ConvertJsonValue<std::int64_t>(j("99999999999")), 99999999999LL);
    EXPECT_EQ(ConvertJsonValue<std::int64_t>(j(R"("-99999999999")")), -99999999999LL);

    EXPECT_EQ(ConvertJsonValue<float>(j("3")), 3.0f);
    EXPECT_EQ(ConvertJsonValue<float>(j("0.5")), 0.5f);
    EXPECT_EQ(ConvertJsonValue<double>(j(R"("2.25")")), 2.25);
    EXPECT_EQ(ConvertJsonValue<double>(j(R"("fast")")), 0.0);

    EXPECT_EQ(ConvertJsonValue<bool>(j("true")), true);
    // Letter case does not matter, but no other word counts as true, and neither does the number
    // 1.
    EXPECT_EQ(ConvertJsonValue<bool>(j(R"("TRUE")")), true);
    EXPECT_EQ(ConvertJsonValue<bool>(j(R"("yes")")), false);
    EXPECT_EQ(ConvertJsonValue<bool>(j("1")), false);

    EXPECT_EQ(ConvertJsonValue<std::string>(j(R"("abc")")), "abc");
    EXPECT_EQ(ConvertJsonValue<std::string>(j("5")), "5");
    EXPECT_EQ(ConvertJsonValue<std::string>(j("[1,true]")), "[1,true]");

    EXPECT_EQ(ConvertJsonValue<DateTime>(j(R"("2024-05-01 00:00:30")")),
              DateTime(std::chrono::sys_days(std::chrono::year(2024) / 5 / 1)) + 30s);
    EXPECT_EQ(ConvertJsonValue<DateTime>(j(R"("yesterday")")), DateTime{});

    EXPECT_EQ(ConvertJsonValue<BigInteger>(j("12")), 12);
    EXPECT_EQ(ConvertJsonValue<BigInteger>(j(R"("123456789012345678901234567890")")),
              BigNumber("123456789012345678901234567890").Value());
    // Unlike int, a big integer drops the fraction, and it does so towards zero: -2.9 gives -2,
    // where rounding down would give -3.
    EXPECT_EQ(ConvertJsonValue<BigInteger>(j("2.9")), 2);
    EXPECT_EQ(ConvertJsonValue<BigInteger>(j("-2.9")), -2);
    // The suffix that an amount field accepts is not understood here, so the result is 0.
    EXPECT_EQ(ConvertJsonValue<BigInteger>(j(R"("1.5K")")), 0);
    EXPECT_EQ(ConvertJsonValue<BigInteger>(j("true")), 0);

    EXPECT_EQ(ConvertJsonValue<Json>(j(R"({"a":1})")), j(R"({"a":1})"));
    // The empty result tells the decoder to leave the field alone, whereas the other types give
    // back a default that is written.
    EXPECT_FALSE(ConvertJsonValue<EKind>(j("1")).has_value()) << "an enumeration keeps its value";

    EXPECT_EQ(ConvertJsonValue<int>(nullptr), 0);
    EXPECT_EQ(ConvertJsonValue<std::string>(nullptr), "");
    EXPECT_EQ(GetDefaultValue<float>(), 0.0f);
}

TEST(ConvertJsonValueTest, ConversionErrorsAreLoggedAndGiveTheDefault) {
    dv::LogCapture logs;
    // The value is above the 32-bit maximum of 2,147,483,647. The next is below the minimum, and
    // 256 is one more than an 8-bit value holds, so each call adds one error to the log.
    EXPECT_EQ(ConvertJsonValue<int>(Json(3'000'000'000LL)), 0);
    EXPECT_EQ(ConvertJsonValue<int>(Json(-3'000'000'000LL)), 0);
    EXPECT_EQ(ConvertJsonValue<std::uint8_t>(Json(256)), 0);
    const auto errors = logs.Texts(dv::ELogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("Error converting value '3000000000' to type Int32: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[1].find("'-3000000000'"), std::string::npos);

    // A float field takes no value that a save could not write back as itself.
    struct FloatCase {
        const char* Token;
        const char* Type;
        bool Double;
    };
    // 1e63 is a fine double but overflows a float. The texts for infinity and not-a-number are
    // refused even for a double, because JSON has no way to write them as numbers.
    for (const FloatCase& c :
         {FloatCase{"1e63", "Single", false}, FloatCase{"-3.5e38", "Single", false},
          FloatCase{R"("nan")", "Single", false}, FloatCase{R"("-inf")", "Single", false},
          FloatCase{R"("1e39")", "Single", false}, FloatCase{R"("nan")", "Double", true},
          FloatCase{R"("inf")", "Double", true}}) {
        SCOPED_TRACE(c.Token);
        // Lines of the case before must go, or the check for exactly one error would fail from the
        // second case on.
        logs.Clear();
        const Json token = Json::parse(c.Token);
        if (c.Double)
            EXPECT_EQ(ConvertJsonValue<double>(token), 0.0);
        else
            EXPECT_EQ(ConvertJsonValue<float>(token), 0.0f);
        const auto lines = logs.Texts(dv::ELogLevel::Error);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("to type ") + c.Type + ": Value was either too large"),
                  std::string::npos)
            << lines[0];
    }
    // Just below the largest float, about 3.4028e38, so it is still accepted; the double limit
    // lies far above 1e300.
    EXPECT_EQ(ConvertJsonValue<float>(Json::parse("3.4e38")), 3.4e38f);
    EXPECT_EQ(ConvertJsonValue<double>(Json::parse("1e300")), 1e300);

    // Inside a record: the field gets the default, the other fields still decode.
    SampleRecord r;
    r.Count = 5;
    // A member out of range overwrites the 5 with 0, while a missing one would have kept it.
    DecodeFromJsonAutomatic(r, Json::parse(R"({"Count":3000000000,"Flag":true})"));
    EXPECT_EQ(r.Count, 0);
    EXPECT_TRUE(r.Flag);
}

TEST(JsonDateTimeTest, FormatsAndReadsBack) {
    const DateTime when =
        DateTime(std::chrono::sys_days(std::chrono::year(1999) / 12 / 31)) + 23h + 59min + 59s;
    EXPECT_EQ(FormatDateTime(when), "1999-12-31T23:59:59");
    EXPECT_EQ(ParseDateTime("1999-12-31T23:59:59"), when);
    // Offsets are turned into UTC: 08:59:59 on 1 January less nine hours is 23:59:59 on 31
    // December.
    EXPECT_EQ(ParseDateTime("2000-01-01T08:59:59+09:00"), when);
    EXPECT_EQ(ParseDateTime("1999-12-31T23:59:59Z"), when);
    // A date alone means midnight at its start.
    EXPECT_EQ(ParseDateTime("1999-12-31"), when - 23h - 59min - 59s);
    // Impossible months, days and hours are refused and not carried over into the next unit, as
    // are twelve-hour times and dates with slashes.
    for (const char* bad :
         {"", "1999-13-01", "1999-02-30", "1999-12-31T24:00", "1999-12-31 10:00 PM", "12/31/1999"})
        EXPECT_FALSE(ParseDateTime(bad).has_value()) << bad;
}

}  // namespace
}  // namespace deepvein
