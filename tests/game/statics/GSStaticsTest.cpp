/*
 * Feeds small JSON documents to the one shared set of static tables and checks what the lookups
 * return afterwards. Parse fills the tables named under "data", and the tests read them back by
 * level, step, id or key. The instance keeps its state from one parse to the next, so several
 * tests parse twice to show what is replaced, kept or reset. Three outcomes are told apart: a
 * parse that runs the callback, a quiet return without it, and an exception that leaves the
 * remaining tables untouched.
 */
#include "game/statics/GSStatics.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// Joins text rather than Json values, so the argument must be the complete JSON value of "data".
// Malformed text throws here, before the tables are touched.
Json Doc(const char* inDataJson) {
    return Json::parse(std::string("{\"data\":") + inDataJson + "}");
}

// The id is built from step and level, so ShaftRow(1, 3) is "s1_3" and two rows differ in id as
// long as they differ in either number. The cost is passed as text because an amount given as a
// JSON number reads as zero.
Json ShaftRow(int inStep, int inLevel, const char* inCost = "10") {
    return Json{{"id", "s" + std::to_string(inStep) + "_" + std::to_string(inLevel)},
                {"step", inStep},
                {"level", inLevel},
                {"upgrade_cost", inCost}};
}

// Wraps rows in the version and data shape that a table must have; the version is what later shows
// up in Versions.
Json Table(Json inRows, int inVersion = 1) {
    return Json{{"version", inVersion}, {"data", std::move(inRows)}};
}

class GSStaticsTest : public dv::test::EngineTest {
protected:
    GSStatics& Statics() { return *GSStatics::Instance(); }

    // Parses and tells whether the callback ran; errors propagate to the test.
    bool Parse(const Json& inDocument, bool inIsStreamingAndCache = true) {
        // The callback writes to a local by reference, which works because it runs before Parse
        // returns. When Parse throws, the flag is lost with the stack frame, so a test that needs
        // both facts has to keep a flag of its own.
        bool called = false;
        Statics().Parse(inDocument, inIsStreamingAndCache, [&called] { called = true; });
        return called;
    }
};

TEST_F(GSStaticsTest, IsOneLazilyMadeInstanceWithEmptyTables) {
    GSStatics* statics = GSStatics::Instance();
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(GSStatics::Instance(), statics);
    EXPECT_EQ(statics->Owner()->Name(), "[SINGLETON] GSStatics");
    EXPECT_TRUE(statics->Owner()->SurvivesSceneLoad());
    EXPECT_TRUE(statics->Locale.empty());
    EXPECT_FALSE(statics->Versions.has_value());
    // With no rows loaded the highest step is already 5. A shaft table can raise it, but smaller
    // steps leave it as it is.
    EXPECT_EQ(statics->MAX_STEP, 5);
    EXPECT_EQ(statics->GetUpgradeStatic(FacilityType::Elevator, 1, 0), nullptr);
}

// Covers one row of each known table in a single document, mixing numbers and numeric texts, then
// reads them back through both the public maps and the lookups.
TEST_F(GSStaticsTest, ParsesEveryTableInDocumentOrderAndRecordsVersions) {
    Json data = Json::object();
    data["systems"] = Table(Json::array({Json{{"key", "speed"}, {"value", "2.5"}}}), 3);
    data["locale"] = Table(Json::array({Json{{"key", "10004"}, {"en_US", "Done"}}}), 7);
    data["boost_level"] = Table(Json::array({Json{{"id", "b1"}, {"type", 2}, {"level", "4"}}}));
    data["step_unlock"] = Table(Json::array({Json{{"id", "u2"},
                                                  {"step", 2},
                                                  {"shaft_unlock_cost", "1.5K"},
                                                  {"shaft_manager_cost", "10"},
                                                  {"elevator_manager_cost", "20"},
                                                  {"warehouse_manager_cost", "30"}}}));
    data["shaft_upgrade"] = Table(Json::array({ShaftRow(1, 1)}), 9);
    data["elevator_upgrade"] = Table(Json::array(
        {Json{{"level", 1}, {"cnt", 1}, {"move_spd", 1.5}, {"capacity", "40"}, {"transport_spd", "10"}}}));
    data["warehouse_upgrade"] = Table(Json::array({Json{{"level", 1}, {"cnt", 2}}}));
    // A bare array would make a known row table fail. Under a name the parser doesn't know it has
    // to be skipped, so that a document with additional tables still loads.
    data["unknown_table"] = Json::array({1, 2});
    Json document{{"revision", 12}, {"data", data}};

    EXPECT_TRUE(Parse(document));
    GSStatics& s = Statics();
    EXPECT_EQ(s.Systems.at("speed"), "2.5");
    EXPECT_EQ(s.Locale.at("10004")->en_US, "Done");
    EXPECT_EQ(s.BoostLevels.at("b1")->level, 4);
    // The suffix K multiplies by a thousand: 1.5 * 1000 = 1500.
    EXPECT_EQ(s.GetStepUnlockStatic(2)->shaft_unlock_cost, BigNumber(1500));
    EXPECT_EQ(s.GetShaftUpgrade(1, 1)->id, "s1_1");
    // Step 99 exists nowhere, yet the row is found: for elevators and warehouses the lookup goes
    // by level and ignores the step argument.
    const auto elevator = s.GetUpgradeStatic(FacilityType::Elevator, 1, 99);
    ASSERT_NE(elevator, nullptr);
    EXPECT_FLOAT_EQ(elevator->move_spd, 1.5f);
    EXPECT_EQ(elevator->capacity, BigNumber(40));
    EXPECT_EQ(s.GetUpgradeStatic(FacilityType::Warehouse, 1, 0)->cnt, 2);
    EXPECT_EQ(s.GetUpgradeStatic(FacilityType::None, 1, 1), nullptr);
    ASSERT_TRUE(s.Versions.has_value());
    // The keys are type names with a prefix, not the table names of the document: "systems" with
    // version 3 is recorded as "GameServer.SystemsStatic". Code that compares versions must use
    // this form.
    EXPECT_EQ(s.Versions->at("GameServer.SystemsStatic"), 3);
    EXPECT_EQ(s.Versions->at("GameServer.LocaleStatic"), 7);
    EXPECT_EQ(s.Versions->at("GameServer.ShaftUpgradeStatic"), 9);
    EXPECT_EQ(s.Versions->at("GameServer.WarehouseUpgradeStatic"), 1);
    EXPECT_EQ(s.Revision, 0) << "the streaming load never reads the revision";
}

TEST_F(GSStaticsTest, RevisionIsReadOnlyWithoutStreamingAndFallsToZeroWhenUnreadable) {
    // The first document gives the revision as text, which is converted: "42" becomes 42.
    EXPECT_TRUE(Parse(Json::parse(R"({"revision":"42","data":{}})"), false));
    EXPECT_EQ(Statics().Revision, 42);
    // The revision is read before the data is looked for. This document therefore replaces 42 with
    // 0, because "x7" is no number, although the parse then stops without running the callback.
    EXPECT_FALSE(Parse(Json::parse(R"({"revision":"x7"})"), false)) << "no data: no callback";
    EXPECT_EQ(Statics().Revision, 0);
    // A streaming parse ignores the 5 and leaves the 0 of the previous document in place.
    EXPECT_TRUE(Parse(Json::parse(R"({"revision":5,"data":{}})"), true));
    EXPECT_EQ(Statics().Revision, 0);
}

// A document with no usable "data" object counts as nothing to load, not as an error. Exceptions
// are kept for faults inside the tables, so a caller that waits for the callback can't rely on an
// exception to learn that it won't come.
TEST_F(GSStaticsTest, DocumentsWithoutADataObjectReturnQuietlyWithoutTheCallback) {
    bool called = false;
    Statics().Parse(nullptr, true, [&called] { called = true; });
    EXPECT_FALSE(called);
    for (const char* text : {R"({})", R"({"data":null})", R"({"data":[1]})", R"({"data":"x"})", R"(null)"})
        EXPECT_FALSE(Parse(Json::parse(text))) << text;
    // Versions has no value until a parse finds a data object, so having one tells that some
    // document got that far.
    EXPECT_FALSE(Statics().Versions.has_value());
}

TEST_F(GSStaticsTest, ShaftStepIndexHoldsOnlyTheStepsThatHaveRows) {
    Json rows = Json::array();
    for (int step : {1, 2, 3, 7}) rows.push_back(ShaftRow(step, 1));
    rows.push_back(ShaftRow(0, 1));  // kept, but in no step list
    rows.push_back(ShaftRow(-2, 1));
    ASSERT_TRUE(Parse(Doc(Json{{"shaft_upgrade", Table(rows)}}.dump().c_str())));
    GSStatics& s = Statics();
    // The larger of the initial 5 and the highest step 7.
    EXPECT_EQ(s.MAX_STEP, 7);
    // Four rows with positive steps plus the two with steps 0 and -2, which stay in the table of
    // rows even though no step lookup reaches them.
    EXPECT_EQ(s.ShaftUpgrades.size(), 6u);
    std::vector<int> indexed;
    for (const auto& [step, list] : s.ShaftUpgradeList) indexed.push_back(step);
    EXPECT_EQ(indexed, (std::vector<int>{1, 2, 3, 7}));
    for (int step : {1, 2, 3, 7}) {
        ASSERT_NE(s.GetShaftUpgradesForStep(step), nullptr) << step;
        EXPECT_EQ(s.GetShaftUpgradesForStep(step)->size(), 1u) << step;
        EXPECT_EQ(s.GetShaftUpgrade(step, 1)->step, step);
    }
    // A step without rows gives a null pointer and not an empty list, both in the gaps 4 to 6 and
    // outside the range. Callers must check before they ask for the size.
    for (int step : {-2, 0, 4, 5, 6, 8}) {
        EXPECT_EQ(s.GetShaftUpgradesForStep(step), nullptr) << step;
        EXPECT_EQ(s.GetShaftUpgrade(step, 1), nullptr) << step;
    }

    // The second document raises the highest step from 7 to 12, while the lists are rebuilt from
    // its rows alone.
    ASSERT_TRUE(Parse(Doc(Json{{"shaft_upgrade", Table(Json::array({ShaftRow(12, 1)}))}}.dump().c_str())));
    EXPECT_EQ(s.MAX_STEP, 12);
    EXPECT_EQ(s.ShaftUpgradeList.size(), 1u);
    EXPECT_EQ(s.GetShaftUpgradesForStep(1), nullptr) << "the new document replaced the shaft table";

    ASSERT_TRUE(Parse(Doc(Json{{"shaft_upgrade", Table(Json::array({ShaftRow(2, 1)}))}}.dump().c_str())));
    EXPECT_EQ(s.MAX_STEP, 12) << "never lowered";
    EXPECT_EQ(s.ShaftUpgradeList.size(), 1u);
    EXPECT_EQ(s.GetShaftUpgrade(2, 1)->id, "s2_1");
}

// The index must grow with the number of rows and not with the step numbers, since a single row
// can name any step.
TEST_F(GSStaticsTest, AHugeStepNumberCostsOneListNotOnePerStepBelowIt) {
    // A 66-byte document once made fifty million empty lists.
    ASSERT_TRUE(Parse(Json::parse(R"({"data":{"shaft_upgrade":{"data":[{"id":"a","step":50000000}]}}})")));
    GSStatics& s = Statics();
    EXPECT_EQ(s.ShaftUpgradeList.size(), 1u);
    EXPECT_EQ(s.MAX_STEP, 50'000'000);
    // The row has no "level", which reads as 0, so level 0 is the one that finds it.
    ASSERT_NE(s.GetShaftUpgrade(50'000'000, 0), nullptr);
    EXPECT_EQ(s.GetShaftUpgrade(50'000'000, 0)->id, "a");
}

TEST_F(GSStaticsTest, ReadingTheDocumentTextRefusesNestingDeeperThanTheTablesHold) {
    // The real shape: document, tables, table, rows, row, tagged amount.
    const Json read = GSStatics::ReadDocument(
        R"({"data":{"shaft_upgrade":{"data":[{"id":"a","step":1,"level":1,"capacity":{"_type":"BigNumber","value":"9"}}]}}})");
    // The deepest regular value, a tagged amount, sits six levels down, well within the limit of
    // 16.
    ASSERT_TRUE(Parse(read));
    EXPECT_EQ(Statics().GetShaftUpgrade(1, 1)->capacity, BigNumber(9));

    // The brackets go into a text field of an otherwise normal document, so the depth is the one
    // thing wrong with it. Reading has to stop at the limit instead of following all 50,000
    // levels.
    const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    try {
        (void)GSStatics::ReadDocument(R"({"data":{"locale":{"data":[{"key":"1","en_US":)" + deep + "}]}}}");
        ADD_FAILURE() << "a document nested 50,000 deep was read";
    } catch (const StaticsError& e) {
        EXPECT_STREQ(e.what(), "[GSStatics] the document is JSON nested deeper than 16 levels");
    }
    // Text that is cut off raises the JSON library's own exception, not StaticsError, so a caller
    // of ReadDocument has two kinds to handle.
    EXPECT_THROW((void)GSStatics::ReadDocument("{\"data\":"), Json::parse_error);
}

TEST_F(GSStaticsTest, StepListsAreSortedByLevelAndLookupsFindTheLevel) {
    // The levels arrive as 3, 1, 2 so that document order can't pass for sorted order.
    const Json rows = Json::array({ShaftRow(1, 3, "300"), ShaftRow(1, 1, "100"), ShaftRow(1, 2, "200")});
    ASSERT_TRUE(Parse(Doc(Json{{"shaft_upgrade", Table(rows)}}.dump().c_str())));
    const auto* list = Statics().GetShaftUpgradesForStep(1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->level, 1);
    EXPECT_EQ((*list)[1]->level, 2);
    EXPECT_EQ((*list)[2]->level, 3);
    // The two lookups take their numbers in opposite order: level then step here, step then level
    // in GetShaftUpgrade. Both are plain ints, so the compiler won't notice a swap. This call asks
    // for level 2 of step 1, which costs 200.
    EXPECT_EQ(Statics().GetUpgradeStatic(FacilityType::Shaft, 2, 1)->upgrade_cost, BigNumber(200));
    EXPECT_EQ(Statics().GetShaftUpgrade(1, 4), nullptr);
    EXPECT_EQ(Statics().GetShaftUpgrade(1, 0), nullptr);
}

// Levels 1, 3 and 6 sit at positions 0, 1 and 2. Taking level - 1 as the position would answer
// level 2 with the row of level 3, and a search for the first level not below 2 would do the same.
// The lookup has to confirm that the level it found is the one asked for.
TEST_F(GSStaticsTest, ALevelMissingBetweenTwoRowsHasNoRowNotTheNextOne) {
    const Json rows = Json::array({ShaftRow(1, 1, "100"), ShaftRow(1, 3, "300"), ShaftRow(1, 6, "600")});
    ASSERT_TRUE(Parse(Doc(Json{{"shaft_upgrade", Table(rows)}}.dump().c_str())));
    for (int level : {2, 4, 5}) {
        EXPECT_EQ(Statics().GetShaftUpgrade(1, level), nullptr) << level;
        EXPECT_EQ(Statics().GetUpgradeStatic(FacilityType::Shaft, level, 1), nullptr) << level;
    }
    EXPECT_EQ(Statics().GetShaftUpgrade(1, 3)->upgrade_cost, BigNumber(300));
    EXPECT_EQ(Statics().GetShaftUpgrade(1, 6)->upgrade_cost, BigNumber(600));
}

// Rows keyed by level, id or step overwrite each other, so the last one wins. Systems and locale
// differ: there a repeated key makes the parse fail.
TEST_F(GSStaticsTest, LaterRowsReplaceEarlierOnesInKeyedTables) {
    ASSERT_TRUE(
        Parse(Doc(R"({"elevator_upgrade":{"data":[{"level":4,"cnt":1},{"level":4,"cnt":9},{"level":5}]},
                              "boost_level":{"data":[{"id":"b","level":1},{"id":"b","level":2}]},
                              "step_unlock":{"data":[{"step":3,"id":"first"},{"step":3,"id":"second"}]}})")));
    GSStatics& s = Statics();
    EXPECT_EQ(s.GetUpgradeStatic(FacilityType::Elevator, 4, 0)->cnt, 9);
    EXPECT_EQ(s.GetUpgradeStatic(FacilityType::Elevator, 6, 0), nullptr) << "one above the last level";
    EXPECT_EQ(s.BoostLevels.at("b")->level, 2);
    EXPECT_EQ(s.GetStepUnlockStatic(3)->id, "second");
}

// Amount fields and plain number fields treat odd input differently. An amount is taken from a
// text or a tagged object, and a JSON number silently becomes zero. A plain number may also come
// as text, and text that can't be read becomes zero instead of an error.
TEST_F(GSStaticsTest, AmountsAreReadOnlyFromTextsAndNumbersInTextFieldsAreLenient) {
    ASSERT_TRUE(Parse(Doc(R"({"warehouse_upgrade":{"data":[
        {"level":1,"upgrade_cost":150,"capacity":"150","transport_spd":"1.5K","cnt":"x"},
        {"level":2,"upgrade_cost":{"_type":"BigNumber","value":"12"},"cnt":"3","move_spd":"2.5"}]}})")));
    const auto first = Statics().GetUpgradeStatic(FacilityType::Warehouse, 1, 0);
    EXPECT_EQ(first->upgrade_cost, BigNumber(0)) << "a JSON number in an amount field reads as zero";
    EXPECT_EQ(first->capacity, BigNumber(150));
    EXPECT_EQ(first->transport_spd, BigNumber(1500));
    // The count "x" is unreadable and gives 0, whereas a malformed text in an amount field such as
    // "12x3" makes the whole parse fail.
    EXPECT_EQ(first->cnt, 0);
    const auto second = Statics().GetUpgradeStatic(FacilityType::Warehouse, 2, 0);
    EXPECT_EQ(second->upgrade_cost, BigNumber(12));
    EXPECT_EQ(second->cnt, 3);
    EXPECT_FLOAT_EQ(second->move_spd, 2.5f);
}

// The four costs are 1 to 4, so a mix-up of two fields would show in the result.
TEST_F(GSStaticsTest, ManagerCostFollowsTheFacilityKind) {
    ASSERT_TRUE(
        Parse(Doc(R"({"step_unlock":{"data":[{"step":1,"shaft_unlock_cost":"1","shaft_manager_cost":"2",
                              "elevator_manager_cost":"3","warehouse_manager_cost":"4"}]}})")));
    const auto row = Statics().GetStepUnlockStatic(1);
    EXPECT_EQ(row->GetManagerCost(FacilityType::Shaft), BigNumber(2));
    EXPECT_EQ(row->GetManagerCost(FacilityType::Elevator), BigNumber(3));
    EXPECT_EQ(row->GetManagerCost(FacilityType::Warehouse), BigNumber(4));
    // A kind without a manager falls back to the unlock cost of the shaft, not to zero.
    EXPECT_EQ(row->GetManagerCost(FacilityType::None), BigNumber(1));
}

TEST_F(GSStaticsTest, CurrentAndNextStepUnlockFollowTheInstalledStepSource) {
    ASSERT_TRUE(Parse(Doc(R"({"step_unlock":{"data":[{"step":1},{"step":2},{"step":3}]}})")));
    // Without an installed source the current step is 1.
    EXPECT_EQ(Statics().GetStepUnlockStatic()->step, 1);
    EXPECT_EQ(Statics().GetNextStepUnlockStatic()->step, 2);
    int current = 2;
    // The source is called at each lookup and its result isn't stored, so assigning to the
    // captured variable is enough to move the current step from 2 to 3.
    Statics().SetCurrentShaftStepSource([&current] { return current; });
    EXPECT_EQ(Statics().GetNextStepUnlockStatic()->step, 3);
    current = 3;
    EXPECT_EQ(Statics().GetStepUnlockStatic()->step, 3);
    EXPECT_EQ(Statics().GetNextStepUnlockStatic(), nullptr);
}

TEST_F(GSStaticsTest, SystemValuesInTextAndNumberForm) {
    ASSERT_TRUE(Parse(Doc(R"({"systems":{"data":[{"key":"rate","value":"1.25"},{"key":"word","value":"abc"},
                              {"key":"nothing","value":null}]}})")));
    GSStatics& s = Statics();
    EXPECT_EQ(s.GetSystemValue("word", "dflt"), "abc");
    EXPECT_EQ(s.GetSystemValue("absent", "dflt"), "dflt");
    // A key whose value is null is present with an empty text, so the default isn't used. Only a
    // key that is absent gets the default.
    EXPECT_EQ(s.GetSystemValue("nothing", "dflt"), "");
    EXPECT_FLOAT_EQ(s.GetSystemValue("rate", 9.0f), 1.25f);
    EXPECT_FLOAT_EQ(s.GetSystemValue("absent", 2.5f), 2.5f);
    // The same rule holds for numbers: "abc" is present but unreadable, which gives 0 and not the
    // default 2.5.
    EXPECT_FLOAT_EQ(s.GetSystemValue("word", 2.5f), 0.0f);
}

TEST_F(GSStaticsTest, SystemsAndLocaleWithoutMembersStayEmptyWhileOtherTablesMustBeObjects) {
    ASSERT_TRUE(
        Parse(Doc(R"({"systems":{"data":[{"key":"a","value":"1"}]},"locale":{"data":[{"key":"k"}]}})")));
    // An empty array and a plain text hold no rows, and these two tables accept them. The first
    // parse filled both, so the checks below show that clearing comes before the new content is
    // looked at.
    ASSERT_TRUE(Parse(Doc(R"({"systems":[],"locale":"plain"})")));
    EXPECT_TRUE(Statics().Systems.empty()) << "cleared even though the new table is unusable";
    EXPECT_TRUE(Statics().Locale.empty());
    // The row tables accept null, and an object whose "data" isn't an array, as having no rows.
    // Numbers, texts and arrays in place of the table make them fail.
    ASSERT_TRUE(
        Parse(Doc(R"({"systems":{},"locale":7,"elevator_upgrade":null,"boost_level":{"data":"none"}})")));
}

// Documents the parse must reject; "before" is filled, "after" keeps what an earlier parse left.
struct BrokenDocument {
    // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
    const char* Name;
    // One member of the data object, written as "table":value without outer braces or commas,
    // because it is spliced between two others.
    const char* Data;
};

class GSStaticsBrokenTest : public GSStaticsTest, public ::testing::WithParamInterface<BrokenDocument> {};

TEST_P(GSStaticsBrokenTest, FailsAtOnceKeepingEarlierTablesAndSkippingTheCallback) {
    // Leaves the row "old" behind, whose survival shows that the later parse didn't reach this
    // table.
    ASSERT_TRUE(Parse(Doc(R"({"boost_level":{"data":[{"id":"old"}]}})")));
    // The order of the members matters: a good table, the broken one, then another good table.
    // Tables are filled as they are met and nothing is rolled back, so the first is new and the
    // last is still old after the failure.
    const std::string data = std::string(R"({"step_unlock":{"data":[{"step":1}]},)") + GetParam().Data +
                             R"(,"boost_level":{"data":[{"id":"new"}]}})";
    bool called = false;
    // Calls Parse on the instance directly, since the helper's own flag would be out of reach
    // after the exception.
    EXPECT_ANY_THROW(Statics().Parse(Doc(data.c_str()), true, [&called] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_NE(Statics().GetStepUnlockStatic(1), nullptr) << "the table before the error is filled";
    EXPECT_TRUE(Statics().BoostLevels.contains("old")) << "the table after the error keeps its content";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, GSStaticsBrokenTest,
    ::testing::Values(
        BrokenDocument{"DuplicateLocaleKey", R"("locale":{"data":[{"key":"10004"},{"key":"10004"}]})"},
        BrokenDocument{"LocaleRowWithoutKey", R"("locale":{"data":[{"en_US":"x"}]})"},
        BrokenDocument{"LocaleAsFilledArray", R"("locale":[{"key":"10004"}])"},
        BrokenDocument{"SystemsRowWithoutValue", R"("systems":{"data":[{"key":"a"}]})"},
        BrokenDocument{"SystemsRowWithoutKey", R"("systems":{"data":[{"value":"a"}]})"},
        BrokenDocument{"DuplicateSystemsKey",
                       R"("systems":{"data":[{"key":"a","value":"1"},{"key":"a","value":"2"}]})"},
        BrokenDocument{"WarehouseTableAsArray", R"("warehouse_upgrade":[])"},
        BrokenDocument{"ShaftTableAsPlainValue", R"("shaft_upgrade":5)"},
        BrokenDocument{"ShaftRowWithoutId", R"("shaft_upgrade":{"data":[{"step":1,"level":1}]})"},
        BrokenDocument{"BadAmountText", R"("elevator_upgrade":{"data":[{"level":1,"capacity":"12x3"}]})"},
        BrokenDocument{"RowThatIsNotAnObject", R"("elevator_upgrade":{"data":[7]})"}),
    [](const auto& inInfo) { return std::string(inInfo.param.Name); });

TEST_F(GSStaticsTest, BrokenTablesSayWhichTableRowAndKey) {
    struct Case {
        const char* Data;
        const char* Message;
    };
    // Rows are counted from 1 in the messages. A null key or id counts as missing. Keys are
    // compared as text, so the number 7 in the first row and "7" in the second collide, and the
    // message names row 2, where the repeat was found.
    const Case cases[] = {
        // The keyed tables: systems and locale.
        {R"({"systems":{"data":[{"key":"a","value":"1"},{"value":"2"}]}})",
         R"([GSStatics] systems: row 2 has no "key")"},
        {R"({"systems":{"data":[{"key":null,"value":"1"}]}})", R"([GSStatics] systems: row 1 has no "key")"},
        {R"({"systems":{"data":[{"key":"a"}]}})", R"([GSStatics] systems: row 1 has no "value")"},
        {R"({"systems":{"data":[{"key":7,"value":"1"},{"key":"7","value":"2"}]}})",
         R"([GSStatics] systems: row 2: key "7" is already present)"},
        {R"({"systems":[{"key":"a","value":"1"}]})",
         R"([GSStatics] systems: the table is an array, not {"version", "data"})"},
        {R"({"locale":{"data":[{"key":"10004"},{"en_US":"x"}]}})",
         R"([GSStatics] locale: row 2 has no "key")"},
        {R"({"locale":{"data":[{"key":"10004"},{"key":"1"},{"key":"10004"}]}})",
         R"([GSStatics] locale: row 3: key "10004" is already present)"},
        {R"({"locale":[{"key":"10004"}]})",
         R"([GSStatics] locale: the table is an array, not {"version", "data"})"},
        // The tables of rows.
        {R"({"boost_level":[]})",
         R"([GSStatics] boost_level: the table is an array, not {"version", "data"})"},
        {R"({"step_unlock":5})",
         R"([GSStatics] step_unlock: the table is a number, not {"version", "data"})"},
        {R"({"warehouse_upgrade":"x"})",
         R"([GSStatics] warehouse_upgrade: the table is a string, not {"version", "data"})"},
        {R"({"shaft_upgrade":{"data":[{"id":"a","step":1},{"step":1,"level":1}]}})",
         R"([GSStatics] shaft_upgrade: row 2 has no "id")"},
        {R"({"boost_level":{"data":[{"id":null}]}})", R"([GSStatics] boost_level: row 1 has no "id")"},
        {R"({"elevator_upgrade":{"data":[{"level":1},7]}})",
         "[GSStatics] elevator_upgrade: row 2 is not an object"},
        {R"({"boost_level":{"data":["b"]}})", "[GSStatics] boost_level: row 1 is not an object"},
    };
    for (const Case& c : cases) {
        try {
            Parse(Doc(c.Data));
            // Records the failure without leaving the test, so the remaining cases still run. The
            // exact comparison below fixes the wording, so a changed message has to be changed
            // here as well.
            ADD_FAILURE() << c.Data << " must fail";
        } catch (const StaticsError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message) << c.Data;
        }
    }
}

TEST_F(GSStaticsTest, BoostLevelGivenAsArrayFailsNamingTheTable) {
    try {
        Parse(Doc(R"({"boost_level":[{"id":"b"}]})"));
        FAIL() << "the parse must fail";
    } catch (const StaticsError& error) {
        // Looks for the table name alone and leaves the rest of the wording open.
        EXPECT_NE(std::string(error.what()).find("boost_level"), std::string::npos) << error.what();
    }
}

TEST_F(GSStaticsTest, ABadAmountNamesTableAndRow) {
    try {
        Parse(Doc(
            R"({"shaft_upgrade":{"data":[{"id":"a","step":1},{"id":"b","step":1,"upgrade_cost":"-1.5K"}]}})"));
        FAIL() << "the parse must fail";
    } catch (const StaticsError& error) {
        // The amount's own complaint is kept and the table and row are put with it, so the message
        // tells both where the value stands and what is wrong with it.
        const std::string message = error.what();
        EXPECT_NE(message.find("shaft_upgrade: row 2"), std::string::npos) << message;
        EXPECT_NE(message.find("Invalid number format"), std::string::npos) << message;
    }
    // Row 1 was stored before row 2 failed. A table that fails midway is neither emptied nor
    // restored.
    EXPECT_EQ(Statics().ShaftUpgrades.size(), 1u) << "the table being read may be partly filled";

    // An amount far longer than any balance needs is a bad value too.
    Json row = ShaftRow(1, 1, "1");
    // One digit past the limit: 1000 + 1 = 1001 nines, the smallest length that must be refused.
    row["capacity"] = std::string(BigNumber::MAX_TEXT_DIGITS + 1, '9');
    try {
        Parse(Doc(Json{{"shaft_upgrade", Table(Json::array({row}))}}.dump().c_str()));
        FAIL() << "the parse must fail";
    } catch (const StaticsError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("shaft_upgrade: row 1"), std::string::npos) << message;
        EXPECT_NE(message.find("1001 digits, more than 1000"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace deepvein
