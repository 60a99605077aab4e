/*
 * Fills the static tables from a JSON document and answers lookups on them. Parse goes through the
 * members of "data" and hands each known table to one of two readers: keyed tables refuse a
 * repeated key, row tables let the later row replace the earlier. Both readers get their rows from
 * TableRows, which also notes the table's version. Shaft rows are indexed a second time by step
 * and sorted by level, which the shaft lookups depend on. Lookups of rows give null when nothing
 * matches.
 */
#include "game/statics/GSStatics.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "game/common/CommonExtensions.h"
#include "game/data/GameDataManager.h"
#include "game/records/FacilityType.h"

namespace deepvein {

namespace {

constexpr const char* ROW_NAMESPACE = "GameServer.";

// The text of a token as the document's readers see it: strings as they are, other values as JSON.
std::string Text(const Json& inToken) {
    return JsonDecoderExtensions::TokenText(inToken);
}

// "version" and "revision" may be integers or texts holding one.
std::optional<int> WholeNumber(const Json& inToken) {
    const std::string text = Text(inToken);
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars does not accept a leading plus, so it is skipped: "+12" gives 12. The whole text
    // must be used up, so "12a" and "1.5" give nothing, and neither does a number too large for
    // int.
    if (begin != end && *begin == '+') ++begin;
    auto [last, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || last != end || begin == end) return std::nullopt;
    return value;
}

// The pointer leads into the document and is good only as long as that lives. A member holding
// JSON null gives a pointer to that null, not a null pointer; IsNone treats the two alike.
const Json* Member(const Json& inObject, const char* inName) {
    if (!inObject.is_object()) return nullptr;
    auto it = inObject.find(inName);
    return it == inObject.end() ? nullptr : &*it;
}

bool IsNone(const Json* inToken) {
    return inToken == nullptr || inToken->is_null();
}

std::string RowPlace(const std::string& inTable, std::size_t inIndex) {
    // Rows are counted from 1 in messages, so index 0 reads "row 1".
    return "[GSStatics] " + inTable + ": row " + std::to_string(inIndex + 1);
}

// The keyed tables (systems, locale): an empty table, an empty array or a plain value has no
// rows; a filled array is the wrong shape.
bool HasKeyedRows(const Json& inTable, const std::string& inName) {
    if (inTable.is_null() || (!inTable.is_object() && !inTable.is_array()) || inTable.empty()) return false;
    if (!inTable.is_object())
        throw StaticsError("[GSStatics] " + inName + R"(: the table is an array, not {"version", "data"})");
    return true;
}

// A system setting: its key's text and its value's, a null value read as empty.
std::pair<std::string, std::string> SystemEntry(const Json& inRow, std::size_t inIndex) {
    const Json* value = Member(inRow, "value");
    if (value == nullptr) throw StaticsError(RowPlace("systems", inIndex) + " has no \"value\"");
    // ParseKeyedTable has already made sure the row has a key, so the result of Member is used
    // without a check.
    return {Text(*Member(inRow, "key")), value->is_null() ? std::string() : Text(*value)};
}

// A locale row, under the key it decodes.
std::pair<std::string, std::shared_ptr<LocaleStatic>> LocaleEntry(const Json& inRow,
                                                                  std::size_t /*inIndex*/) {
    auto row = std::make_shared<LocaleStatic>();
    row->DecodeFromJson(inRow);
    // Copied, because the row keeps its own key as well.
    std::string key = row->key;
    return {std::move(key), std::move(row)};
}

}  // namespace

Json GSStatics::ReadDocument(std::string_view inText) {
    try {
        return JsonDecoderExtensions::ParseJsonText(inText);
    } catch (const JsonDecoderExtensions::JsonDepthError& error) {
        throw StaticsError(std::string("[GSStatics] the document is ") + error.what());
    }
}

void GSStatics::Parse(const Json* inNode, bool inIsStreamingAndCache,
                      const std::function<void()>& inCallback) {
    if (IsNone(inNode)) return;
    const Json* data = Member(*inNode, "data");
    if (!inIsStreamingAndCache) {
        // Read before the check for data, so a document with a revision but no tables still
        // updates Revision. A missing or null revision keeps the old number; one that is not a
        // whole number gives 0.
        if (const Json* revision = Member(*inNode, "revision"); !IsNone(revision))
            Revision = WholeNumber(*revision).value_or(0);
        if (data == nullptr) return;
    } else if (IsNone(data)) {
        return;
    }
    if (!data->is_object()) return;
    // TableRows writes through Versions without a check, so it must exist before the first table
    // is read. Versions from earlier documents stay.
    if (!Versions) Versions.emplace();

    // No table needs another one while it is read, so their order in the document does not matter.
    // Unknown names are skipped.
    for (const auto& [name, table] : data->items()) {
        if (name == "systems") {
            ParseKeyedTable(table, "systems", "SystemsStatic", Systems, SystemEntry);
        } else if (name == "locale") {
            ParseKeyedTable(table, "locale", "LocaleStatic", Locale, LocaleEntry);
        } else if (name == "boost_level") {
            ParseStaticFromArray(table, "BoostLevelStatic", BoostLevels);
        } else if (name == "step_unlock") {
            ParseLevelTable(table, "StepUnlockStatic", StepUnlocks, &StepUnlockStatic::step);
        } else if (name == "shaft_upgrade") {
            // Emptied before the rows are read: if the table turns out broken, the index does not
            // go on offering rows of the previous document. The index is rebuilt only after the
            // whole table has been read.
            ShaftUpgradeList.clear();
            ParseStaticFromArray(table, "ShaftUpgradeStatic", ShaftUpgrades);
            BuildShaftStepIndex();
        } else if (name == "elevator_upgrade") {
            ParseLevelTable(table, "ElevatorUpgradeStatic", ElevatorUpgrades, &ElevatorUpgradeStatic::level);
            // Run after the table is complete, so a row replaced by a later one of the same level
            // is not prepared.
            for (auto& [level, row] : ElevatorUpgrades) row->SetDatas();
        } else if (name == "warehouse_upgrade") {
            ParseLevelTable(table, "WarehouseUpgradeStatic", WarehouseUpgrades,
                            &WarehouseUpgradeStatic::level);
            for (auto& [level, row] : WarehouseUpgrades) row->SetDatas();
        }
    }
    if (inCallback) inCallback();
}

const Json* GSStatics::TableRows(const Json& inTable, const std::string& inRowType) {
    const Json* version = Member(inTable, "version");
    // A missing or unreadable version leaves the number recorded before. With row type
    // "LocaleStatic" and version "3", Versions["GameServer.LocaleStatic"] becomes 3, even if the
    // table has no rows.
    if (!IsNone(version))
        if (auto number = WholeNumber(*version)) (*Versions)[ROW_NAMESPACE + inRowType] = *number;
    const Json* rows = Member(inTable, "data");
    return rows != nullptr && rows->is_array() ? rows : nullptr;
}

template <class TValue, class FEntry>
void GSStatics::ParseKeyedTable(const Json& inTable, const std::string& inName, const std::string& inRowType,
                                std::unordered_map<std::string, TValue>& outTable, FEntry&& inEntry) {
    // Cleared before the shape check, so a null or empty table in the document empties the stored
    // one. If a row throws, the rows before it stay in.
    outTable.clear();
    if (!HasKeyedRows(inTable, inName)) return;
    const Json* rows = TableRows(inTable, inRowType);
    if (rows == nullptr) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Json& row = (*rows)[i];
        // A row that is not an object has no members, so it is reported here too, as lacking a
        // key.
        if (IsNone(Member(row, "key"))) throw StaticsError(RowPlace(inName, i) + " has no \"key\"");
        auto [key, value] = inEntry(row, i);
        // The key is copied into the table, not moved, because the message still needs it when the
        // insertion is refused.
        if (!outTable.emplace(key, std::move(value)).second)
            throw StaticsError(RowPlace(inName, i) + ": key \"" + key + "\" is already present");
    }
}

namespace {

// Tables other than "systems" and "locale" must be objects; anything else is the wrong shape.
void RequireTableObject(const Json& inTable, const std::string& inName) {
    // Stricter than the keyed tables: even an empty array is refused here. Null does not get this
    // far, as ParseRowTable returns on it first.
    if (!inTable.is_object()) {
        throw StaticsError(
            "[GSStatics] " + inName + ": the table is " +
            (inTable.is_array() ? std::string("an array") : "a " + std::string(inTable.type_name())) +
            R"(, not {"version", "data"})");
    }
}

// Gives the document's name of a table for error messages. A row type not listed falls through to
// the last name, so a new row table needs its own line here.
std::string TableName(const std::string& inRowType) {
    if (inRowType == "BoostLevelStatic") return "boost_level";
    if (inRowType == "ShaftUpgradeStatic") return "shaft_upgrade";
    if (inRowType == "StepUnlockStatic") return "step_unlock";
    if (inRowType == "ElevatorUpgradeStatic") return "elevator_upgrade";
    return "warehouse_upgrade";
}

// Decodes a row, naming the table and row when an amount or the row itself is bad.
template <class TRow>
std::shared_ptr<TRow> DecodeRow(const Json& inElement, const std::string& inTable, std::size_t inIndex) {
    auto row = std::make_shared<TRow>();
    try {
        row->DecodeFromJson(inElement);
    } catch (const std::exception& error) {
        // Asked only after decoding has failed, to replace the decoder's error with a plainer one
        // when the row was no object at all.
        if (!inElement.is_object()) throw StaticsError(RowPlace(inTable, inIndex) + " is not an object");
        throw StaticsError(RowPlace(inTable, inIndex) + ": " + error.what());
    }
    return row;
}

}  // namespace

template <class TKey, class TRow, class FEntry>
void GSStatics::ParseRowTable(const Json& inTable, const std::string& inRowType,
                              std::unordered_map<TKey, std::shared_ptr<TRow>>& outTable, FEntry&& inEntry) {
    // Cleared before the null check, so a table given as null ends up empty.
    outTable.clear();
    if (inTable.is_null()) return;
    const std::string name = TableName(inRowType);
    RequireTableObject(inTable, name);
    const Json* rows = TableRows(inTable, inRowType);
    if (rows == nullptr) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        auto [key, row] = inEntry((*rows)[i], name, i);
        // Assignment lets the last row win: of two rows for level 3, the second is kept.
        // ParseKeyedTable throws in the same case.
        outTable[key] = std::move(row);
    }
}

template <class TRow>
void GSStatics::ParseStaticFromArray(const Json& inTable, const std::string& inRowType,
                                     Table<TRow>& outTable) {
    ParseRowTable(inTable, inRowType, outTable,
                  [](const Json& inElement, const std::string& inName, std::size_t inIndex) {
                      // A row that is not an object is let through, so that DecodeRow can report
                      // it as such instead of as a missing id.
                      if (inElement.is_object() && IsNone(Member(inElement, "id")))
                          throw StaticsError(RowPlace(inName, inIndex) + " has no \"id\"");
                      auto row = DecodeRow<TRow>(inElement, inName, inIndex);
                      std::string id = row->id;
                      return std::pair{std::move(id), std::move(row)};
                  });
}

// inKey picks the int member that serves as the key. TOwner is separate from TRow because a
// pointer to an inherited member has the base class in its type; with one parameter for both,
// deduction would fail for such a row.
template <class TRow, class TOwner>
void GSStatics::ParseLevelTable(const Json& inTable, const std::string& inRowType, LevelTable<TRow>& outTable,
                                int TOwner::*inKey) {
    ParseRowTable(inTable, inRowType, outTable,
                  [inKey](const Json& inElement, const std::string& inName, std::size_t inIndex) {
                      auto row = DecodeRow<TRow>(inElement, inName, inIndex);
                      const int level = (*row).*inKey;
                      return std::pair{level, std::move(row)};
                  });
}

void GSStatics::BuildShaftStepIndex() {
    for (auto& [id, row] : ShaftUpgrades) {
        row->SetDatas();
        // Only ever raised: rows down to step 3 leave it at 5, step 8 makes it 8, and a later
        // document ending at step 6 leaves it at 8.
        MAX_STEP = std::max(MAX_STEP, row->step);
    }
    // Only the steps present: one row of a huge step must not make a list for every step below it.
    for (auto& [id, row] : ShaftUpgrades)
        if (row->step >= 1) ShaftUpgradeList[row->step].push_back(row);
    for (auto& [step, rows] : ShaftUpgradeList)
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
}

std::shared_ptr<BaseUpgradeStatic> GSStatics::GetUpgradeStatic(FacilityType inMinerType, int inLevel,
                                                               int inStep) const {
    switch (inMinerType) {
        case FacilityType::Warehouse: {
            auto it = WarehouseUpgrades.find(inLevel);
            return it == WarehouseUpgrades.end() ? nullptr : it->second;
        }
        case FacilityType::Elevator: {
            auto it = ElevatorUpgrades.find(inLevel);
            return it == ElevatorUpgrades.end() ? nullptr : it->second;
        }
        case FacilityType::Shaft:
            // The callee takes step before level, the reverse of this method. Both are ints, so
            // the compiler would not notice a swap.
            return GetShaftUpgrade(inStep, inLevel);
        default:
            return nullptr;
    }
}

std::shared_ptr<ShaftUpgradeStatic> GSStatics::GetShaftUpgrade(int inStep, int inLevel) const {
    const ShaftList* rows = GetShaftUpgradesForStep(inStep);
    if (rows == nullptr) return nullptr;
    // The list is in level order: the first row of the level wins.
    auto it = std::lower_bound(rows->begin(), rows->end(), inLevel,
                               [](const auto& inRow, int inWanted) { return inRow->level < inWanted; });
    // The search stops at the first level not below the wanted one, so equality must still be
    // tested: with levels 1, 2 and 4, asking for 3 stops at 4 and gives null, and asking for 5
    // reaches the end and gives null.
    return it != rows->end() && (*it)->level == inLevel ? *it : nullptr;
}

// The list belongs to ShaftUpgradeList, so the pointer must not be kept across a Parse that brings
// a new shaft table.
const GSStatics::ShaftList* GSStatics::GetShaftUpgradesForStep(int inStep) const {
    auto it = ShaftUpgradeList.find(inStep);
    return it == ShaftUpgradeList.end() ? nullptr : &it->second;
}

std::shared_ptr<StepUnlockStatic> GSStatics::GetStepUnlockStatic(int inStep) const {
    auto it = StepUnlocks.find(inStep);
    return it == StepUnlocks.end() ? nullptr : it->second;
}

int GSStatics::CurrentShaftStep() const {
    // A source set by the caller comes first and its answer is used unchecked.
    if (_currentShaftStep) return _currentShaftStep();
    // The game data, once it has been set up; never made from here.
    if (GameDataManager* data = GameDataManager::Existing(); data && data->FacilityManager())
        return data->GetCurrentShaftStep(MAP_ID);
    return 1;
}

std::shared_ptr<StepUnlockStatic> GSStatics::GetStepUnlockStatic() const {
    return GetStepUnlockStatic(CurrentShaftStep());
}

std::shared_ptr<StepUnlockStatic> GSStatics::GetNextStepUnlockStatic() const {
    // With step 5 current this looks up step 6, and gives null when the table has no such row, so
    // callers must be ready for null at the deepest step.
    return GetStepUnlockStatic(CurrentShaftStep() + 1);
}

std::string GSStatics::GetSystemValue(const std::string& inTargetKey,
                                      const std::string& inDefaultValue) const {
    auto it = Systems.find(inTargetKey);
    return it == Systems.end() ? inDefaultValue : it->second;
}

float GSStatics::GetSystemValue(const std::string& inTargetKey, float inDefaultValue) const {
    auto it = Systems.find(inTargetKey);
    // The default stands in only for an absent key. A setting whose value was null is present with
    // empty text, so it goes through ToFloat instead.
    return it == Systems.end() ? inDefaultValue : CommonExtensions::ToFloat(it->second);
}

// The reference points into this row, so the caller must hold the row for as long as it uses the
// cost. Kinds other than the three listed get the shaft's unlock cost.
const BigNumber& StepUnlockStatic::GetManagerCost(FacilityType inFacilityType) const {
    switch (inFacilityType) {
        case FacilityType::Shaft:
            return shaft_manager_cost;
        case FacilityType::Elevator:
            return elevator_manager_cost;
        case FacilityType::Warehouse:
            return warehouse_manager_cost;
        default:
            return shaft_unlock_cost;
    }
}

}  // namespace deepvein
