/*
 * Checks a statics document and returns what is wrong with it as a list, so that one run shows
 * many problems at once. A packed file is first unpacked and read as JSON, and a failure there
 * ends the check with a single problem. The document is then looked at twice: first as raw JSON,
 * table by table against a list of rules, then through the game's own parser, where rows are
 * compared with their neighbours. The raw pass comes first because it can still name row numbers
 * and badly written values. The names of the tables found there decide which parsed tables are
 * checked afterwards, so a missing table is reported once and not again for its contents.
 */
#include "tools/statics/StaticsCheck.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "engine/compress/Compress.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/common/CommonExtensions.h"
#include "game/locale/LocaleExtensions.h"
#include "game/server/TimeManager.h"
#include "game/statics/GSStatics.h"
#include "game/statics/StaticLimits.h"
#include "tools/statics/StaticsPackage.h"

namespace deepvein::tools {

namespace {

using Problems = std::vector<StaticsProblem>;

// Chooses the column that identifies a row. Systems and Locale also switch on checks of their own
// in CheckRawTable.
enum class EKind { Systems, Locale, ById, ByStep, ByLevel };

// What the raw pass expects of one table. A new table needs an entry here, or CheckDocument
// reports it as unknown.
struct TableRule {
    const char* Name;
    EKind Kind;
    // Columns holding big numbers. They are checked when present; the raw pass does not report a
    // missing one.
    std::vector<const char*> Amounts;
    // Columns that must be whole numbers, also checked only when present. Those that StaticLimits
    // has a rule for are passed over, since CheckDocument asks StaticLimits about them separately.
    std::vector<const char*> Wholes;
    bool HasSpeed;
};

// Built on the first call and kept, so iterators from separate calls belong to the same vector and
// can be compared. The order here is the order in which missing tables are reported.
const std::vector<TableRule>& Rules() {
    static const std::vector<TableRule> rules = {
        {"systems", EKind::Systems, {}, {}, false},
        {"locale", EKind::Locale, {}, {}, false},
        {"boost_level", EKind::ById, {}, {"type", "level"}, false},
        {"step_unlock",
         EKind::ByStep,
         {"shaft_unlock_cost", "shaft_manager_cost", "elevator_manager_cost", "warehouse_manager_cost"},
         {"step"},
         false},
        {"shaft_upgrade",
         EKind::ById,
         {"mining_spd", "capacity", "upgrade_cost", "transport_spd"},
         {"step", "level", "cnt"},
         true},
        {"elevator_upgrade",
         EKind::ByLevel,
         {"mining_spd", "capacity", "upgrade_cost", "transport_spd"},
         {"level", "cnt"},
         true},
        {"warehouse_upgrade",
         EKind::ByLevel,
         {"mining_spd", "capacity", "upgrade_cost", "transport_spd"},
         {"level", "cnt"},
         true},
    };
    return rules;
}

// Every locale row needs a text that is not empty in each of these columns.
constexpr const char* LANGUAGE_COLUMNS[] = {"ko_KR", "en_US", "ja_JP", "pt"};

// Bounds the walk over steps in CheckParsedTables. Without it one row with a huge step would yield
// a problem for each step below it.
constexpr long long MAX_SANE_STEP = StaticLimits::MAX_STEP;

std::string Text(const Json& inToken) {
    return JsonDecoderExtensions::TokenText(inToken);
}

// Accepts a JSON integer, or a string of digits with at most one sign: "12" and "+12" pass, while
// "", "-", "1.0" and " 5" fail. The size is not looked at, so a very long run of digits passes
// too.
bool IsWholeText(const Json& inToken) {
    if (inToken.is_number_integer()) return true;
    if (!inToken.is_string()) return false;
    // By hand: the standard regex recurses once per character and a long text would overflow.
    std::string_view text = inToken.get_ref<const std::string&>();
    // The sign comes off before the test for emptiness, so a lone "-" is refused.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Counts rows from 1 for the reader: index 2 with id 17 becomes "row 3 (id 17)". A row that is no
// object, or has no key, gets the number alone.
std::string RowLabel(std::size_t inIndex, const Json& inRow, const char* inKeyName) {
    std::string label = "row " + std::to_string(inIndex + 1);
    if (inRow.is_object()) {
        auto key = inRow.find(inKeyName);
        if (key != inRow.end() && !key->is_null())
            label += " (" + std::string(inKeyName) + " " + Text(*key) + ")";
    }
    return label;
}

const char* KeyName(EKind inKind) {
    switch (inKind) {
        case EKind::Systems:
        case EKind::Locale:
            return "key";
        case EKind::ById:
            return "id";
        case EKind::ByStep:
            return "step";
        case EKind::ByLevel:
            return "level";
    }
    return "id";
}

// Takes an amount as a string or as a tagged object with a "value", and adds one problem at most.
// It looks at the form only; CheckParsedTables looks at zero and negative amounts.
void CheckAmount(const Json& inValue, const std::string& inTable, const std::string& inRow,
                 const char* inField, Problems& outProblems) {
    // Returns nothing, so "return add(...)" reports and leaves the function in one statement.
    auto add = [&](std::string inMessage) {
        outProblems.push_back({inTable, inRow, inField, std::move(inMessage)});
    };
    std::string text;
    if (inValue.is_string()) {
        text = inValue.get<std::string>();
    } else if (JsonDecoderExtensions::IsTaggedBigNumber(inValue)) {
        auto value = inValue.find("value");
        if (value == inValue.end()) return add("the tagged amount has no \"value\"");
        text = Text(*value);
    } else if (inValue.is_number()) {
        return add("is the JSON number " + inValue.dump() +
                   ", which the game reads as zero; write it as a string");
    } else {
        return add("is a JSON " + std::string(inValue.type_name()) + ", not an amount text");
    }
    // The amount is built only to see whether the game's own number type accepts the text; the
    // result is thrown away.
    try {
        (void)BigNumber(text);
    } catch (const std::exception& error) {
        add("\"" + text + "\" does not parse: " + error.what());
    }
}

// The rows of one table as they stand in the document: shape, keys and every field.
void CheckRawTable(const TableRule& inRule, const Json& inTable, Problems& outProblems) {
    const std::string table = inRule.Name;
    if (!inTable.is_object()) {
        outProblems.push_back({table, "", "",
                               "is a JSON " + std::string(inTable.type_name()) +
                                   R"(, not an object with "version" and "data")"});
        return;
    }
    // A version that is absent or null is accepted; only one that is there and not whole is a
    // problem.
    if (auto version = inTable.find("version");
        version != inTable.end() && !version->is_null() && !IsWholeText(*version))
        outProblems.push_back({table, "", "version", "is not a whole number"});
    auto rows = inTable.find("data");
    if (rows == inTable.end() || !rows->is_array()) {
        outProblems.push_back({table, "", "data", "is missing or not an array: the table would be empty"});
        return;
    }
    // Does not return here: an empty locale table must still reach the check for required keys at
    // the end.
    if (rows->empty()) outProblems.push_back({table, "", "data", "has no rows"});

    const char* keyName = KeyName(inRule.Kind);
    // Maps a key's text to the index of the row that used it first. The locale check below also
    // reads it to see which keys exist.
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Json& row = (*rows)[i];
        const std::string label = RowLabel(i, row, keyName);
        if (!row.is_object()) {
            outProblems.push_back(
                {table, label, "", "is a JSON " + std::string(row.type_name()) + ", not an object"});
            continue;
        }
        auto key = row.find(keyName);
        if (key == row.end() || key->is_null()) {
            outProblems.push_back({table, label, keyName, "is missing"});
        } else {
            const std::string keyText = Text(*key);
            // emplace keeps the first entry, so later repeats all point to the same row. If rows
            // 2, 5 and 9 share a key, rows 5 and 9 are both reported as repeating row 2.
            auto [at, fresh] = seen.emplace(keyText, i);
            if (!fresh) {
                outProblems.push_back({table, label, keyName,
                                       "\"" + keyText + "\" repeats row " + std::to_string(at->second + 1)});
            }
        }
        if (inRule.Kind == EKind::Systems && !row.contains("value"))
            outProblems.push_back({table, label, "value", "is missing"});
        for (const char* field : inRule.Amounts)
            if (auto value = row.find(field); value != row.end())
                CheckAmount(*value, table, label, field, outProblems);
        // A column with a StaticLimits rule is skipped here so that it is not reported under two
        // wordings.
        for (const char* field : inRule.Wholes) {
            auto value = row.find(field);
            if (value != row.end() && !StaticLimits::Find(table, field) && !IsWholeText(*value))
                outProblems.push_back(
                    {table, label, field, Text(*value) + " is not a whole number (reads as 0)"});
        }
        if (inRule.HasSpeed && !row.contains("move_spd"))
            outProblems.push_back({table, label, "move_spd", "is missing: the miners would not walk"});
        if (inRule.Kind == EKind::Locale) {
            for (const char* column : LANGUAGE_COLUMNS) {
                auto text = row.find(column);
                if (text == row.end() || !text->is_string() ||
                    CommonExtensions::IsNullOrEmpty(text->get<std::string>()))
                    outProblems.push_back({table, label, column, "text missing"});
            }
        }
    }
    // Runs after all rows have been read, because a required key may stand in any of them.
    if (inRule.Kind == EKind::Locale) {
        for (const std::string& key : RequiredLocaleKeys())
            if (!seen.contains(key))
                outProblems.push_back({table, "key " + key, "", "is missing: the game shows this text"});
    }
}

// Every "{digits}" in the text, found by hand for the same reason as IsWholeText.
std::set<std::string> Placeholders(const std::string& inText) {
    // A set, so order and repetition do not count: "{1} of {0}" and "{0}, {1}, {0}" give the same
    // result, and translations may reorder their words.
    std::set<std::string> found;
    for (std::size_t open = inText.find('{'); open != std::string::npos; open = inText.find('{', open + 1)) {
        // Points at the first character after the digits. At least one digit is needed, so "{}" is
        // ignored. The search goes on one character after each brace, so "{{0}" still yields
        // "{0}".
        const std::size_t close = inText.find_first_not_of("0123456789", open + 1);
        if (close != std::string::npos && close > open + 1 && inText[close] == '}')
            found.insert(inText.substr(open, close - open + 1));
    }
    return found;
}

// One facility kind's rows in level order: levels from 1 without gaps, prices that rise,
// miners that never leave, loads and rates a miner can work with.
template <class TRow>
void CheckLevels(const std::string& inTable, const std::string& inPrefix,
                 const std::vector<std::shared_ptr<TRow>>& inRows, bool inIsShaft, Problems& outProblems) {
    // inPrefix carries its own separator: "step 3, " and level 4 give the label "step 3, level 4".
    auto add = [&](int inLevel, const char* inField, std::string inMessage) {
        outProblems.push_back(
            {inTable, inPrefix + "level " + std::to_string(inLevel), inField, std::move(inMessage)});
    };
    // Must come before front() below. The label is the prefix without its last two characters, the
    // comma and space, so "step 3, " becomes "step 3".
    if (inRows.empty()) {
        outProblems.push_back(
            {inTable, inPrefix.empty() ? "" : inPrefix.substr(0, inPrefix.size() - 2), "", "has no rows"});
        return;
    }
    if (inRows.front()->level != 1) add(inRows.front()->level, "level", "the levels start here, not at 1");
    for (std::size_t i = 0; i < inRows.size(); ++i) {
        const TRow& row = *inRows[i];
        if (row.cnt < 1) add(row.level, "cnt", "no miners work at this level");
        if (row.capacity.Sign() <= 0) add(row.level, "capacity", "is zero: a miner would carry nothing");
        if (row.capacity > BigNumber::MaxValue())
            add(row.level, "capacity", "is above the most a miner digs at once");
        // The rate that matters depends on the facility: digging for a shaft, loading for the
        // elevator and warehouse. The other column is not checked for zero.
        const BigNumber& rate = inIsShaft ? row.mining_spd : row.transport_spd;
        if (rate.Sign() <= 0)
            add(row.level, inIsShaft ? "mining_spd" : "transport_spd", "is zero: the work would never end");
        // The checks above concern one row; those below need the row before it. They count on
        // inRows being in level order.
        if (i == 0) continue;
        const TRow& previous = *inRows[i - 1];
        // A repeated level is reported once, and the rest is skipped, as its price cannot be
        // expected to rise. The next row is then compared with this repeat.
        if (row.level == previous.level) {
            add(row.level, "level", "appears twice");
            continue;
        }
        // Level 8 after level 4 is reported as levels 5 to 7 missing. The comparisons below still
        // run across the gap.
        if (row.level != previous.level + 1) {
            add(row.level, "level",
                "gap: levels " + std::to_string(previous.level + 1) + " to " + std::to_string(row.level - 1) +
                    " are missing");
        }
        // Prices must rise at every level, while the number of miners and the capacity may stay
        // level but not fall.
        if (row.upgrade_cost <= previous.upgrade_cost) {
            add(row.level, "upgrade_cost",
                row.upgrade_cost.ToPlainString() + " does not rise above level " +
                    std::to_string(previous.level) + "'s " + previous.upgrade_cost.ToPlainString());
        }
        if (row.cnt < previous.cnt)
            add(row.level, "cnt",
                "falls from " + std::to_string(previous.cnt) + " to " + std::to_string(row.cnt));
        if (row.capacity < previous.capacity) add(row.level, "capacity", "falls below the level before");
    }
}

// An unordered map gives its rows in no useful order, and CheckLevels compares neighbours, so the
// rows are sorted by their own level first.
template <class TRow>
std::vector<std::shared_ptr<TRow>> InLevelOrder(
    const std::unordered_map<int, std::shared_ptr<TRow>>& inTable) {
    std::vector<std::shared_ptr<TRow>> rows;
    for (const auto& [level, row] : inTable) rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
    return rows;
}

// What the game's own tables hold once the document has parsed.
void CheckParsedTables(const GSStatics& inStatics, const std::set<std::string>& inTablesPresent,
                       Problems& outProblems) {
    // Steps beyond the sane range are reported with their rows and left out of the walk.
    int lastStep = 0;
    for (const auto& [step, rows] : inStatics.ShaftUpgradeList)
        if (!rows.empty() && step <= MAX_SANE_STEP) lastStep = std::max(lastStep, step);
    // Stands in for a step without a list, so CheckLevels reports "has no rows" for it. With rows
    // for steps 1 and 3 only, step 2 is reported this way.
    const GSStatics::ShaftList noRows;
    if (inTablesPresent.contains("shaft_upgrade")) {
        for (int step = 1; step <= lastStep; ++step) {
            const auto* listed = inStatics.GetShaftUpgradesForStep(step);
            const auto* rows = listed ? listed : &noRows;
            CheckLevels("shaft_upgrade", "step " + std::to_string(step) + ", ", *rows, true, outProblems);
            // A step's first level must carry more than the first level of the step before. The
            // comparison is skipped when either step has no rows, which is reported already.
            const auto* previous = step > 1 ? inStatics.GetShaftUpgradesForStep(step - 1) : nullptr;
            if (previous && !previous->empty() && !rows->empty() &&
                rows->front()->capacity <= previous->front()->capacity) {
                outProblems.push_back(
                    {"shaft_upgrade", "step " + std::to_string(step) + ", level 1", "capacity",
                     "is not richer than step " + std::to_string(step - 1) + "'s first level"});
            }
        }
        if (lastStep == 0) outProblems.push_back({"shaft_upgrade", "", "", "has no rows for any step"});
    }
    if (inTablesPresent.contains("elevator_upgrade"))
        CheckLevels("elevator_upgrade", "", InLevelOrder(inStatics.ElevatorUpgrades), false, outProblems);
    if (inTablesPresent.contains("warehouse_upgrade"))
        CheckLevels("warehouse_upgrade", "", InLevelOrder(inStatics.WarehouseUpgrades), false, outProblems);

    if (inTablesPresent.contains("step_unlock")) {
        // Every shaft has its prices, and the step after the last one prices the next shaft.
        for (int step = 1; step <= std::max(lastStep + 1, 2); ++step) {
            // With shafts up to step 30 the walk covers steps 1 to 31. With no shaft rows at all
            // it still covers steps 1 and 2.
            const auto row = inStatics.GetStepUnlockStatic(step);
            const std::string label = "step " + std::to_string(step);
            if (!row) {
                outProblems.push_back({"step_unlock", label, "", "is missing"});
                continue;
            }
            const auto previous = inStatics.GetStepUnlockStatic(step - 1);
            // Starts at step 3, because step 1's unlock price is not checked at all and so is no
            // measure for step 2.
            if (step > 2 && previous && row->shaft_unlock_cost <= previous->shaft_unlock_cost)
                outProblems.push_back(
                    {"step_unlock", label, "shaft_unlock_cost", "does not rise above the step before"});
            if (step > 1 && row->shaft_unlock_cost.Sign() <= 0)
                outProblems.push_back(
                    {"step_unlock", label, "shaft_unlock_cost", "is zero: the shaft would be free"});
            // Manager prices are checked from step 1 on. The pairs hold pointers into the row,
            // which stays alive through the shared handle for the whole loop.
            for (const auto& [field, cost] :
                 {std::pair{"shaft_manager_cost", &row->shaft_manager_cost},
                  std::pair{"elevator_manager_cost", &row->elevator_manager_cost},
                  std::pair{"warehouse_manager_cost", &row->warehouse_manager_cost}})
                if (cost->Sign() <= 0) outProblems.push_back({"step_unlock", label, field, "is zero"});
        }
    }

    if (inTablesPresent.contains("locale")) {
        for (const auto& [key, row] : inStatics.Locale) {
            // The English text is the measure. If it has no placeholders, a translation that has
            // one is reported too.
            const std::set<std::string> wanted = Placeholders(row->en_US);
            const std::pair<const char*, const std::string*> others[] = {
                {"ko_KR", &row->ko_KR}, {"ja_JP", &row->ja_JP}, {"pt", &row->pt}};
            for (const auto& [column, text] : others) {
                if (CommonExtensions::IsNullOrEmpty(*text)) continue;  // reported with the row
                if (Placeholders(*text) != wanted)
                    outProblems.push_back(
                        {"locale", "key " + key, column, "has other placeholders than en_US"});
            }
        }
    }
}

}  // namespace

// Leaves out the empty parts: "shaft_upgrade, step 3, level 4, cnt: no miners work at this level",
// or just "locale: is missing".
std::string StaticsProblem::ToString() const {
    std::string where = Table;
    if (!Row.empty()) where += ", " + Row;
    if (!Field.empty()) where += ", " + Field;
    return where + ": " + Message;
}

// Built once, on the first call. The two replacement lists are taken from LocaleExtensions itself,
// so a key added there becomes required here without a change.
const std::vector<std::string>& RequiredLocaleKeys() {
    static const std::vector<std::string> keys = [] {
        // Time texts, the exit confirmation, the gold toast, the load line, language names, particles.
        std::vector<std::string> list = {TimeManager::END,
                                         TimeManager::DAY_AND_HOUR,
                                         TimeManager::DAY_AGO,
                                         TimeManager::HOUR_AND_MINUTE_AGO,
                                         TimeManager::MINUTE_AND_SECOND_AGO,
                                         "10011",
                                         "10012",
                                         "10013",
                                         "18000",
                                         "18516",
                                         "30000",
                                         "LANGUAGE_EN",
                                         "LANGUAGE_TH",
                                         "LANGUAGE_KO",
                                         "LANGUAGE_JA",
                                         "LANGUAGE_ID",
                                         "LANGUAGE_ZH_TRAD",
                                         "LANGUAGE_ZH_SIMP"};
        list.insert(list.end(), LocaleExtensions::REPLACE_TO_NOBASE.begin(),
                    LocaleExtensions::REPLACE_TO_NOBASE.end());
        list.insert(list.end(), LocaleExtensions::REPLACE_TO_BASE.begin(),
                    LocaleExtensions::REPLACE_TO_BASE.end());
        return list;
    }();
    return keys;
}

// Returns an empty list when nothing was found. Only a document without a usable "data" object
// ends the check early, since no table could be looked up in it.
std::vector<StaticsProblem> CheckDocument(const Json& inDocument) {
    Problems problems;
    if (!inDocument.is_object()) {
        problems.push_back(
            {"(document)", "", "", "is a JSON " + std::string(inDocument.type_name()) + ", not an object"});
        return problems;
    }
    auto data = inDocument.find("data");
    if (data == inDocument.end() || !data->is_object()) {
        problems.push_back(
            {"(document)", "", "data", "is missing or not an object: the game would wait for good"});
        return problems;
    }

    // Holds the known tables that are there, even those whose raw check found problems, so their
    // parsed form is checked as well.
    std::set<std::string> present;
    for (const auto& [member, table] : data->items()) {
        const std::string name = member;
        auto rule = std::find_if(Rules().begin(), Rules().end(),
                                 [&name](const TableRule& r) { return name == r.Name; });
        if (rule == Rules().end()) {
            problems.push_back({name, "", "", "is not a table the game knows; it would be skipped"});
            continue;
        }
        present.insert(name);
        CheckRawTable(*rule, table, problems);
    }
    for (const TableRule& rule : Rules())
        if (!present.contains(rule.Name)) problems.push_back({rule.Name, "", "", "is missing"});
    // The ranges the game's loader holds the document to.
    for (const auto& beyond : StaticLimits::OutOfRange(inDocument)) {
        const auto rule = std::find_if(Rules().begin(), Rules().end(),
                                       [&](const TableRule& r) { return beyond.Table == r.Name; });
        // at() throws on a missing member or index, so this relies on OutOfRange naming a row that
        // stands in the document. RowIndex counts from 0; RowLabel adds the 1.
        const Json& row = data->at(beyond.Table).at("data").at(beyond.RowIndex);
        problems.push_back(
            {beyond.Table, RowLabel(beyond.RowIndex, row, rule == Rules().end() ? "id" : KeyName(rule->Kind)),
             beyond.Field, beyond.Message});
    }

    // Parse with the game's own tables; they need an engine to live in.
    std::unique_ptr<dv::Engine> ownEngine;
    // An engine that is already running is used as it is. One made here is held until the function
    // returns, which is after the holder has been destroyed.
    if (dv::Engine::CurrentOrNull() == nullptr) ownEngine = std::make_unique<dv::Engine>();
    dv::SceneObject* holder = dv::SceneObject::Create("[CHECK] GSStatics");
    GSStatics* statics = holder->AddComponent<GSStatics>();
    // Set by the callback given to Parse and read as soon as Parse returns. A parse that would
    // call back later counts as one that does not finish.
    bool finished = false;
    try {
        statics->Parse(inDocument, true, [&finished] { finished = true; });
        if (!finished) problems.push_back({"(document)", "", "", "the game's parse does not finish"});
    } catch (const std::exception& error) {
        problems.push_back({"(document)", "", "", std::string("the game's parse fails: ") + error.what()});
    }
    // Tables that are only partly filled would give misleading problems about gaps and missing
    // rows, so they are compared only after a finished parse.
    if (finished) CheckParsedTables(*statics, present, problems);
    // Reached after a failed parse too, because the exception is caught above. statics must not be
    // used from here on.
    dv::SceneObject::Destroy(holder);
    return problems;
}

// Each stage needs the result of the one before, so a failure in unpacking or reading returns at
// once with one problem under "(file)".
std::vector<StaticsProblem> CheckPackage(const std::vector<std::uint8_t>& inFileBytes) {
    std::string text;
    // Handlers are tried in order: the bzip2 one must stay ahead of the general one, or its more
    // exact wording would be lost.
    try {
        text = UnpackDocument(inFileBytes);
    } catch (const dv::CompressError& error) {
        return {{"(file)", "", "", std::string("is not a sound bzip2 stream: ") + error.what()}};
    } catch (const std::exception& error) {
        return {{"(file)", "", "", error.what()}};
    }
    Json document;
    // Only JSON errors and StaticsError become problems here; an exception of another type passes
    // on to the caller.
    try {
        document = GSStatics::ReadDocument(text);
    } catch (const Json::exception& error) {
        // nlohmann also rejects text that is not UTF-8, so this covers broken encodings too.
        return {{"(file)", "", "", std::string("is not JSON text: ") + error.what()}};
    } catch (const StaticsError& error) {
        return {{"(file)", "", "", error.what()}};
    }
    return CheckDocument(document);
}

}  // namespace deepvein::tools
