/*
 * Follows the game's static data from its source to the file the game loads. ExpandSource replaces
 * "include" and "generate" entries by rows, PackDocument turns the text into a marked bzip2 file,
 * and CheckPackage and CheckDocument list what is wrong by table, row, field and message. Tests
 * that need a valid document to damage take SmallDocument, change it in a few places and look for
 * the expected problem; the generator tests compare rows with fixed amounts and counts. The
 * shipped source goes through the whole path once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/EngineFixture.h"
#include "tools/statics/StaticsCheck.h"
#include "tools/statics/StaticsGenerator.h"
#include "tools/statics/StaticsPackage.h"

namespace deepvein::tools {
namespace {

// Reads one file of the shipped source, and also serves ExpandSource as the reader for "include"
// names. It throws on a missing file, so that a test stops with the name instead of going on with
// empty text.
std::string ReadSource(const std::string& inName) {
    std::ifstream in(std::string(DEEPVEIN_STATICS_SOURCE_DIR) + "/" + inName, std::ios::binary);
    if (!in) throw std::runtime_error("missing " + inName);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small playable document: the shipped locale rows and short generated tables.
Json SmallDocument() {
    // The tables are tied to one another: two shaft steps need three unlock rows, as the row after
    // the last shaft has to exist too. The tests below rely on these numbers, such as the
    // milestones 3 and 5, so a change here moves their expected values.
    const Json source = Json::parse(R"({"data":{
      "systems":{"version":1,"data":[{"key":"a","value":"1"}]},
      "locale":{"version":1,"include":"locale.json"},
      "boost_level":{"version":1,"generate":{"types":1,"levels":2}},
      "step_unlock":{"version":1,"generate":{"steps":3,
        "shaft_unlock_cost":{"base":500,"growth":14},"shaft_manager_cost":{"base":1000,"growth":12},
        "elevator_manager_cost":{"base":1500,"growth":12},"warehouse_manager_cost":{"base":1500,"growth":12}}},
      "shaft_upgrade":{"version":1,"generate":{"steps":2,"levels":6,"step_richness":10,"step_cost_factor":12,
        "milestones":[3,5],"milestone_bonus":2,"cnt_max":6,"capacity":{"base":10,"growth":1.05},
        "work_seconds":{"base":5,"growth":0.99,"min":2},"upgrade_cost":{"base":60,"growth":1.09},
        "move_spd":{"base":1.0,"per_milestone":0.1}}},
      "elevator_upgrade":{"version":1,"generate":{"levels":4,"milestones":[2],"milestone_bonus":2,"cnt_max":1,
        "capacity":{"base":40,"growth":1.08},"work_seconds":{"base":4,"growth":0.99,"min":1.5},
        "upgrade_cost":{"base":100,"growth":1.1},"move_spd":{"base":1.0,"per_milestone":0.1}}},
      "warehouse_upgrade":{"version":1,"generate":{"levels":4,"milestones":[2],"milestone_bonus":2,"cnt_max":3,
        "capacity":{"base":20,"growth":1.08},"work_seconds":{"base":4,"growth":0.99,"min":1.5},
        "upgrade_cost":{"base":100,"growth":1.1},"move_spd":{"base":1.0,"per_milestone":0.1}}}}})");
    return ExpandSource(source, ReadSource);
}

// Gives a reference into the document, so that changes to a row take effect there. A table that
// does not exist would be created as null and hold no rows.
Json& Rows(Json& ioDocument, const char* inTable) {
    return ioDocument["data"][inTable]["data"];
}

// Finds the first row whose field equals inValue, where a number does not match the same digits as
// text. When none fits it throws, so a case with a mistyped key stops the test instead of damaging
// nothing.
Json& RowWhere(Json& ioDocument, const char* inTable, const char* inKey, const Json& inValue) {
    for (Json& row : Rows(ioDocument, inTable))
        if (row[inKey] == inValue) return row;
    throw std::runtime_error("no such row");
}

std::string Joined(const std::vector<StaticsProblem>& inProblems) {
    std::string text;
    for (const auto& problem : inProblems) text += problem.ToString() + "\n";
    return text;
}

// Table and field must match exactly, row and message only in part. An empty row part therefore
// matches any row, but an empty field matches only a problem without a field.
bool Has(const std::vector<StaticsProblem>& inProblems, const std::string& inTable,
         const std::string& inRowPart, const std::string& inField, const std::string& inMessagePart) {
    for (const auto& p : inProblems) {
        if (p.Table == inTable && p.Row.find(inRowPart) != std::string::npos && p.Field == inField &&
            p.Message.find(inMessagePart) != std::string::npos)
            return true;
    }
    return false;
}

// Amounts below 1000 come out as whole numbers, larger ones with zeros after the third digit.
// Rounding may carry into a new digit: 999.6 gives 1000 and 9996 gives 10000, while 1235.1 lies
// just above halfway and goes up to 1240.
TEST(StaticsAmountTextTest, RoundsToThreeSignificantDigitsAsPlainDigits) {
    const std::pair<long double, const char*> cases[] = {
        {0, "0"},       {2.4L, "2"},       {999.4L, "999"}, {999.6L, "1000"},
        {1234, "1230"}, {1235.1L, "1240"}, {9996, "10000"}, {1.5e20L, "150000000000000000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(AmountText(value), text) << static_cast<double>(value);
    EXPECT_THROW(AmountText(-1), SourceError);
    EXPECT_THROW(AmountText(std::numeric_limits<long double>::infinity()), SourceError);
}

TEST(StaticsGeneratorTest, GeneratesRowsForEveryStepAndLevelWithMilestones) {
    const Json document = SmallDocument();
    const Json& shafts = document["data"]["shaft_upgrade"]["data"];
    // Two steps of six levels. The rows of step 1 come first, so index 6 is step 2, level 1.
    ASSERT_EQ(shafts.size(), 12u);
    EXPECT_FALSE(document["data"]["shaft_upgrade"].contains("generate"));
    EXPECT_EQ(shafts[0]["id"], "shaft_1_1");
    EXPECT_EQ(shafts[0]["capacity"], "10");
    EXPECT_EQ(shafts[0]["mining_spd"], "2");
    EXPECT_EQ(shafts[6]["id"], "shaft_2_1");
    EXPECT_EQ(shafts[6]["capacity"], "100") << "the next shaft is ten times richer";
    // The base price of 60 times the step_cost_factor of 12.
    EXPECT_EQ(shafts[6]["upgrade_cost"], "720");
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) counts.push_back(shafts[i]["cnt"].get<int>());
    // One miner joins at each of the milestones 3 and 5, which stays below the cnt_max of 6.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    const Json& unlocks = document["data"]["step_unlock"]["data"];
    ASSERT_EQ(unlocks.size(), 3u);
    EXPECT_EQ(unlocks[0]["shaft_unlock_cost"], "0");
    EXPECT_EQ(unlocks[1]["shaft_unlock_cost"], "500");
    // The milestone at level 2 adds one here, as cnt_max is 3; the elevator has the same milestone
    // but a cnt_max of 1.
    EXPECT_EQ(document["data"]["warehouse_upgrade"]["data"][3]["cnt"], 2);
    EXPECT_EQ(document["data"]["elevator_upgrade"]["data"][3]["cnt"], 1) << "capped by cnt_max";
    EXPECT_EQ(document["data"]["boost_level"]["data"].size(), 2u);
    EXPECT_GT(document["data"]["locale"]["data"].size(), 20u);
}

// The rise multiplies the growth factor itself after each step. From 100 with growth 10 and rise 2
// the factors are 10, 20 and 40, which gives 1000, 20000 and 800000; with rise 0.5 they are 10, 5
// and 2.5, so the curve flattens and ends at 12500. Without a rise the factor stays 10.
TEST(StaticsGeneratorTest, ARiseMakesEachStepsGrowthSteeperThanTheLast) {
    // Unlock prices of steps 2 to 5 (the first shaft is free), and the shaft upgrade prices of
    // levels 1 to 4, for a curve with and without a rise.
    struct Case {
        const char* Curve;
        std::vector<std::string> Unlocks;
        std::vector<std::string> Upgrades;
    };
    const Case cases[] = {
        {R"({"base":100,"growth":10})",
         {"100", "1000", "10000", "100000"},
         {"100", "1000", "10000", "100000"}},
        {R"({"base":100,"growth":10,"rise":2})",
         {"100", "1000", "20000", "800000"},
         {"100", "1000", "20000", "800000"}},
        {R"({"base":100,"growth":10,"rise":0.5})",
         {"100", "1000", "5000", "12500"},
         {"100", "1000", "5000", "12500"}},
    };
    for (const Case& c : cases) {
        const Json curve = Json::parse(c.Curve);
        // Richness, cost factor, milestone bonus and the other growths are 1, so that nothing but
        // the curve moves the prices compared.
        Json source = Json::parse(R"({"data":{
          "step_unlock":{"generate":{"steps":5,"shaft_manager_cost":{"base":1,"growth":1},
            "elevator_manager_cost":{"base":1,"growth":1},"warehouse_manager_cost":{"base":1,"growth":1}}},
          "shaft_upgrade":{"generate":{"steps":1,"levels":4,"step_richness":1,"step_cost_factor":1,
            "milestones":[],"milestone_bonus":1,"cnt_max":1,"capacity":{"base":10,"growth":1},
            "work_seconds":{"base":1,"growth":1,"min":1},"move_spd":{"base":1,"per_milestone":0}}}}})");
        source["data"]["step_unlock"]["generate"]["shaft_unlock_cost"] = curve;
        source["data"]["shaft_upgrade"]["generate"]["upgrade_cost"] = curve;
        Json document = ExpandSource(source, ReadSource);
        std::vector<std::string> unlocks;
        for (const Json& row : Rows(document, "step_unlock"))
            if (row["step"].get<int>() > 1) unlocks.push_back(row["shaft_unlock_cost"].get<std::string>());
        std::vector<std::string> upgrades;
        for (const Json& row : Rows(document, "shaft_upgrade"))
            upgrades.push_back(row["upgrade_cost"].get<std::string>());
        EXPECT_EQ(unlocks, c.Unlocks) << c.Curve;
        EXPECT_EQ(upgrades, c.Upgrades) << c.Curve;
    }
}

TEST(StaticsGeneratorTest, BrokenSourcesNameTableAndParameter) {
    // The reader stands in for files: object.json holds an object where rows are due, and any
    // other name gives an empty array.
    auto expand = [](const char* inSource) {
        return ExpandSource(Json::parse(inSource), [](const std::string& inName) -> std::string {
            if (inName == "object.json") return R"({"key":"x"})";
            return "[]";
        });
    };
    // Some sources lack more than one parameter, yet a single one is expected in the message: with
    // only "steps" given for the shafts it is step_richness. The order in which the generator asks
    // for its parameters therefore shows in these cases.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"data":{"shaft_upgrade":{"generate":{"steps":2}}}})",
         "shaft_upgrade: \"step_richness\" is missing"},
        {R"({"data":{"elevator_upgrade":{"generate":{"levels":0}}}})", "\"levels\" must be a whole number"},
        {R"({"data":{"locale":{"generate":{}}}})", "locale: this table cannot be generated"},
        {R"({"data":{"step_unlock":{"generate":{"steps":2,"shaft_unlock_cost":{"base":1,"growth":2,"rise":0}}}}})",
         "step_unlock.shaft_unlock_cost: \"rise\" must be above zero"},
        {R"({"data":{"step_unlock":{"generate":{"steps":2,"shaft_unlock_cost":{"base":1,"growth":2,"rise":"x"}}}}})",
         "step_unlock.shaft_unlock_cost: \"rise\" must be a number"},
        {R"({"data":{"locale":{"include":"object.json"}}})", "must hold an array of rows"},
        {R"({"data":[]})", "needs a \"data\" object"},
    };
    for (const auto& [source, message] : cases) {
        try {
            expand(source);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted " << source;
        } catch (const SourceError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(StaticsPackageTest, PackedDocumentsCarryTheMarkerAndReadBackAsTheGameReadsThem) {
    // The Korean key shows that text beyond ASCII survives the packing byte for byte.
    const std::string text = R"({"data":{"systems":{"data":[{"key":"광부","value":"1"}]}}})";
    std::vector<std::uint8_t> packed = PackDocument(text);
    ASSERT_GT(packed.size(), 4u);
    EXPECT_TRUE(std::equal(PACKAGE_MARKER.begin(), PACKAGE_MARKER.end(), packed.begin()));
    EXPECT_EQ(UnpackDocument(packed), text);
    // Wipes the marker; that the text still comes back shows the reader skips these bytes and does
    // not compare them.
    std::fill(packed.begin(), packed.begin() + 4, 0);
    EXPECT_EQ(UnpackDocument(packed), text) << "any four bytes may stand at the start";
}

class StaticsCheckTest : public dv::test::EngineTest {};

TEST_F(StaticsCheckTest, TheShippedSourceIsSoundAndBigEnough) {
    const Json document = ExpandSource(Json::parse(ReadSource("statics.json")), ReadSource);
    // Checked in its packed form, so packing and unpacking are covered along with the rows.
    const auto problems = CheckPackage(PackDocument(document.dump()));
    EXPECT_TRUE(problems.empty()) << Joined(problems);

    std::map<int, int> levelsPerStep;
    BigNumber highestCost;
    for (const Json& row : document["data"]["shaft_upgrade"]["data"]) {
        ++levelsPerStep[row["step"].get<int>()];
        const std::string costText = row["upgrade_cost"].get<std::string>();
        const BigNumber cost(costText);
        if (cost > highestCost) highestCost = cost;
    }
    ASSERT_GE(levelsPerStep.size(), 30u);
    for (const auto& [step, levels] : levelsPerStep) EXPECT_GE(levels, 200) << "step " << step;
    EXPECT_GE(document["data"]["elevator_upgrade"]["data"].size(), 800u);
    EXPECT_GE(document["data"]["warehouse_upgrade"]["data"].size(), 800u);
    // One unlock row more than there are shaft steps: the check asks for the row of the step after
    // the last shaft as well.
    EXPECT_EQ(document["data"]["step_unlock"]["data"].size(), levelsPerStep.size() + 1);
    EXPECT_GT(highestCost, BigNumber("1000000000000000000000000000000"))
        << "late costs reach two-letter suffixes";
}

// The damage moves inward from case to case: the size of the file, the compression, the JSON text,
// then the shape of the document. PackDocument takes any text, so sound packages with useless
// content can be made with it.
TEST_F(StaticsCheckTest, DamagedFilesGiveAClearProblem) {
    const std::vector<std::uint8_t> good = PackDocument(SmallDocument().dump());
    const std::string plain = R"({"data":{}})";
    // The bytes ff and fe occur nowhere in UTF-8. The JSON around them is well formed, so the
    // refusal rests on the encoding alone.
    const std::string badUtf8 = "{\"data\":{\"x\":\"\xff\xfe\"}}";
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        const char* Message;
    };
    // The nested case opens 50,000 arrays inside one locale field, far past the 16 levels allowed,
    // and still has to end in an ordinary problem.
    const Case cases[] = {
        {"three bytes", {good.begin(), good.begin() + 3}, "fewer than four"},
        {"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}, "bzip2"},
        {"not bzip2", {plain.begin(), plain.end()}, "not a sound bzip2 stream"},
        {"not JSON", PackDocument("gold and ore"), "is not JSON text"},
        {"not UTF-8", PackDocument(badUtf8), "is not JSON text"},
        {"an array", PackDocument("[1,2]"), "not an object"},
        {"no data", PackDocument(R"({"revision":1})"), "the game would wait for good"},
        {"nested too deep",
         PackDocument(R"({"data":{"locale":{"data":[{"key":"1","en_US":)" + std::string(50'000, '[') +
                      std::string(50'000, ']') + "}]}}}"),
         "the document is JSON nested deeper than 16 levels"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckPackage(c.Bytes);
        ASSERT_FALSE(problems.empty()) << c.Name;
        EXPECT_NE(Joined(problems).find(c.Message), std::string::npos) << c.Name << ":\n" << Joined(problems);
    }
}

TEST_F(StaticsCheckTest, BrokenDocumentsAreReportedByTableRowAndField) {
    struct Case {
        const char* Name;
        void (*Break)(Json&);
        const char* Table;
        const char* Row;
        const char* Field;
        const char* Message;
    };
    // Row and message tell where the check notices the damage, which can be another place than
    // where it was done: with elevator level 2 erased the problem stands at level 3, as "gap:
    // levels 2 to 2", and with the shaft row at index 3, which is level 4, erased it stands at
    // level 5.
    const Case cases[] = {
        {"duplicate locale key", [](Json& d) { Rows(d, "locale")[1]["key"] = Rows(d, "locale")[0]["key"]; },
         "locale", "row 2", "key", "repeats row 1"},
        {"table as array",
         [](Json& d) {
             d["data"]["boost_level"] = Json::array({Json{{"id", "b"}}});
         },
         "boost_level", "", "", "is a JSON array"},
        {"level gap", [](Json& d) { Rows(d, "elevator_upgrade").erase(1); }, "elevator_upgrade", "level 3",
         "level", "gap: levels 2 to 2"},
        {"shaft level gap", [](Json& d) { Rows(d, "shaft_upgrade").erase(3); }, "shaft_upgrade",
         "step 1, level 5", "level", "gap"},
        {"cost falls", [](Json& d) { RowWhere(d, "warehouse_upgrade", "level", 3)["upgrade_cost"] = "5"; },
         "warehouse_upgrade", "level 3", "upgrade_cost", "does not rise"},
        {"miners leave", [](Json& d) { RowWhere(d, "shaft_upgrade", "id", "shaft_1_6")["cnt"] = 1; },
         "shaft_upgrade", "step 1, level 6", "cnt", "falls from 3 to 1"},
        {"text missing", [](Json& d) { RowWhere(d, "locale", "key", "10011")["ja_JP"] = "null"; }, "locale",
         "key 10011", "ja_JP", "text missing"},
        {"bad amount", [](Json& d) { RowWhere(d, "shaft_upgrade", "id", "shaft_2_2")["capacity"] = "12xyz"; },
         "shaft_upgrade", "id shaft_2_2", "capacity", "does not parse"},
        {"amount as number",
         [](Json& d) { RowWhere(d, "step_unlock", "step", 2)["shaft_unlock_cost"] = 500; }, "step_unlock",
         "step 2", "shaft_unlock_cost", "reads as zero"},
        {"missing next step", [](Json& d) { Rows(d, "step_unlock").erase(2); }, "step_unlock", "step 3", "",
         "is missing"},
        {"missing game key", [](Json& d) { Rows(d, "locale").erase(0); }, "locale", "key 10004", "",
         "is missing"},
        {"placeholder lost", [](Json& d) { RowWhere(d, "locale", "key", "10006")["pt"] = "{0}d"; }, "locale",
         "key 10006", "pt", "other placeholders"},
        {"missing step",
         [](Json& d) {
             // Step 2 keeps its rows, so step 1 is a hole below the highest step and not just the
             // end of a shorter table.
             auto& rows = Rows(d, "shaft_upgrade");
             rows.erase(
                 std::remove_if(rows.begin(), rows.end(), [](const Json& r) { return r["step"] == 1; }),
                 rows.end());
         },
         "shaft_upgrade", "step 1", "", "has no rows"},
        {"zero rate", [](Json& d) { RowWhere(d, "shaft_upgrade", "id", "shaft_1_2")["mining_spd"] = "0"; },
         "shaft_upgrade", "step 1, level 2", "mining_spd", "would never end"},
        {"amount too long",
         [](Json& d) {
             // One digit more than the longest text allowed: 1001 against 1000.
             RowWhere(d, "shaft_upgrade", "id", "shaft_2_2")["capacity"] =
                 std::string(BigNumber::MAX_TEXT_DIGITS + 1, '7');
         },
         "shaft_upgrade", "id shaft_2_2", "capacity", "1001 digits, more than 1000"},
        {"huge shaft step",
         [](Json& d) { RowWhere(d, "shaft_upgrade", "id", "shaft_2_2")["step"] = 50'000'000; },
         "shaft_upgrade", "id shaft_2_2", "step", "50000000 is outside the steps 1 to 1000"},
        {"shaft step zero", [](Json& d) { RowWhere(d, "shaft_upgrade", "id", "shaft_2_2")["step"] = "0"; },
         "shaft_upgrade", "id shaft_2_2", "step", "0 is outside the steps 1 to 1000"},
        {"step beyond a long number",
         [](Json& d) { RowWhere(d, "shaft_upgrade", "id", "shaft_2_2")["step"] = std::string(30, '9'); },
         "shaft_upgrade", "id shaft_2_2", "step", "is outside the steps 1 to 1000"},
        {"huge unlock step", [](Json& d) { RowWhere(d, "step_unlock", "step", 3)["step"] = 1001; },
         "step_unlock", "step 1001", "step", "1001 is outside the steps 1 to 1000"},
    };
    for (const Case& c : cases) {
        // A fresh document per case, so that no damage carries over to the next.
        Json document = SmallDocument();
        c.Break(document);
        const auto problems = CheckDocument(document);
        // Other problems may stand beside the expected one: moving unlock step 3 to 1001, for
        // example, also leaves step 3 without a row.
        EXPECT_TRUE(Has(problems, c.Table, c.Row, c.Field, c.Message)) << c.Name << ":\n" << Joined(problems);
    }
    // The counter-check: undamaged, the document has no problems, so those found above come from
    // the damage.
    const auto clean = CheckDocument(SmallDocument());
    EXPECT_TRUE(clean.empty()) << Joined(clean);
}

TEST_F(StaticsCheckTest, ValuesBeyondWhatTheGameHandlesAreReportedAndTheEdgesPass) {
    struct Case {
        const char* Table;
        const char* Key;
        Json KeyValue;
        const char* Field;
        Json Edge;    // the last value the game takes
        Json Beyond;  // the first one it refuses
        const char* Message;
    };
    // The rows are chosen so that an edge value breaks no other rule: shaft_1_6 is the last level
    // of its step, so no later row falls back from 25 miners, and a price of 0 stands in
    // shaft_1_1, where the next level still costs more. Counts and speeds may come as numbers or
    // as text, as the 25 and the "25" show.
    const Case cases[] = {
        {"shaft_upgrade", "id", "shaft_1_6", "cnt", 25, 26, "26 is outside the miners 1 to 25"},
        {"warehouse_upgrade", "level", 4, "cnt", "25", "100000", "100000 is outside the miners 1 to 25"},
        {"elevator_upgrade", "level", 1, "move_spd", 250.0, 250.5,
         "250.5 is outside the walk speeds 1 to 250"},
        {"elevator_upgrade", "level", 1, "move_spd", 1.0, 0.5, "0.5 is outside the walk speeds 1 to 250"},
        {"warehouse_upgrade", "level", 1, "move_spd", "1", 1e308, "is outside the walk speeds 1 to 250"},
        {"warehouse_upgrade", "level", 1, "move_spd", 12.0, "fast", "fast is not a number (reads as 0)"},
        {"boost_level", "id", "boost_1_1", "level", 10000, 1099511627776LL,
         "1099511627776 is outside the levels"},
        {"boost_level", "id", "boost_1_1", "type", 3, 4, "4 is outside the boost types 1 to 3"},
        {"shaft_upgrade", "id", "shaft_2_6", "capacity", std::string(33, '9'), std::string(34, '9'),
         "has 34 digits, more than the 33 loads may have"},
        {"step_unlock", "step", 3, "warehouse_manager_cost", std::string(249, '9'), std::string(250, '9'),
         "has 250 digits, more than the 249 prices may have"},
        {"shaft_upgrade", "id", "shaft_1_1", "upgrade_cost", "0", "-5", "-5 is below zero"},
        {"systems", "key", "a", "offline_max_seconds", "0", "-100", "-100 is outside the seconds 0 to 86400"},
        {"systems", "key", "a", "offline_max_seconds", "86400", "1e300",
         "1e300 is outside the seconds 0 to 86400"},
        {"systems", "key", "a", "offline_max_seconds", "7200", "soon", "soon is not a number"},
    };
    for (const Case& c : cases) {
        // Both sides of a limit are tried: the edge must give no problem whatever, the value
        // beyond it the named one.
        for (const bool beyond : {false, true}) {
            Json document = SmallDocument();
            Json& row = RowWhere(document, c.Table, c.Key, c.KeyValue);
            // A systems row's limit is on the value under its key.
            const bool isSystems = std::string_view(c.Table) == "systems";
            // Must follow the search above, which finds the row by its old key "a". The check
            // reports such a row with the new key as the field.
            if (isSystems) row["key"] = c.Field;
            row[isSystems ? "value" : c.Field] = beyond ? c.Beyond : c.Edge;
            const auto problems = CheckDocument(document);
            if (beyond)
                EXPECT_TRUE(Has(problems, c.Table, "row", c.Field, c.Message)) << c.Message << ":\n"
                                                                               << Joined(problems);
            else
                EXPECT_TRUE(problems.empty()) << c.Table << " " << c.Field << " at its edge:\n"
                                              << Joined(problems);
        }
    }
}

TEST_F(StaticsCheckTest, OneRowOfAHugeStepIsReportedAndTheCheckEnds) {
    // 66 bytes that once made the game's tables index fifty million steps.
    const auto problems =
        CheckPackage(PackDocument(R"({"data":{"shaft_upgrade":{"data":[{"id":"a","step":50000000}]}}})"));
    EXPECT_TRUE(
        Has(problems, "shaft_upgrade", "row 1 (id a)", "step", "50000000 is outside the steps 1 to 1000"))
        << Joined(problems);
    // The refused row does not count as a step, so the table is left without one.
    EXPECT_TRUE(Has(problems, "shaft_upgrade", "", "", "has no rows for any step")) << Joined(problems);
    EXPECT_LT(problems.size(), 20u) << "no problem per step below the huge one:\n" << Joined(problems);
}

// Two kinds of damage at once: the first row is repeated at the end, and key 10013 is renamed
// away. The failed parse must not hide the missing key.
TEST_F(StaticsCheckTest, AParseFailureOfTheGameIsReportedToo) {
    Json document = SmallDocument();
    RowWhere(document, "locale", "key", "10013")["key"] = "unused";
    Rows(document, "locale").push_back(Rows(document, "locale")[0]);
    const auto problems = CheckDocument(document);
    EXPECT_TRUE(Has(problems, "(document)", "", "", "the game's parse fails")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "locale", "key 10013", "", "is missing")) << "the rows are still checked";
}

}  // namespace
}  // namespace deepvein::tools
