#include "game/statics/GSStatics.h"

#include <algorithm>
#include <charconv>

#include "game/common/CommonExtensions.h"
#include "game/data/GameDataManager.h"
#include "game/mine/records/FacilityType.h"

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
    if (begin != end && *begin == '+') ++begin;
    auto [last, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || last != end || begin == end) return std::nullopt;
    return value;
}

const Json* Member(const Json& inObject, const char* inName) {
    if (!inObject.is_object()) return nullptr;
    auto it = inObject.find(inName);
    return it == inObject.end() ? nullptr : &*it;
}

bool IsNone(const Json* inToken) {
    return inToken == nullptr || inToken->is_null();
}

std::string RowPlace(const std::string& inTable, std::size_t inIndex) {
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
        if (const Json* revision = Member(*inNode, "revision"); !IsNone(revision))
            Revision = WholeNumber(*revision).value_or(0);
        if (data == nullptr) return;
    } else if (IsNone(data)) {
        return;
    }
    if (!data->is_object()) return;
    if (!Versions) Versions.emplace();

    for (const auto& [name, table] : data->items()) {
        if (name == "systems") {
            ParseSystemStatic(table);
        } else if (name == "locale") {
            ParseLocaleStatic(table);
        } else if (name == "boost_level") {
            ParseStaticFromArray(table, "BoostLevelStatic", BoostLevels);
        } else if (name == "step_unlock") {
            ParseLevelTable(table, "StepUnlockStatic", StepUnlocks, &StepUnlockStatic::step);
        } else if (name == "shaft_upgrade") {
            ShaftUpgradeList.clear();
            ParseStaticFromArray(table, "ShaftUpgradeStatic", ShaftUpgrades);
            BuildShaftStepIndex();
        } else if (name == "elevator_upgrade") {
            ParseLevelTable(table, "ElevatorUpgradeStatic", ElevatorUpgrades, &ElevatorUpgradeStatic::level);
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
    if (!IsNone(version))
        if (auto number = WholeNumber(*version)) (*Versions)[ROW_NAMESPACE + inRowType] = *number;
    const Json* rows = Member(inTable, "data");
    return rows != nullptr && rows->is_array() ? rows : nullptr;
}

void GSStatics::ParseSystemStatic(const Json& inTable) {
    Systems.clear();
    if (!HasKeyedRows(inTable, "systems")) return;
    const Json* rows = TableRows(inTable, "SystemsStatic");
    if (rows == nullptr) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Json& row = (*rows)[i];
        const Json* key = Member(row, "key");
        const Json* value = Member(row, "value");
        if (IsNone(key)) throw StaticsError(RowPlace("systems", i) + " has no \"key\"");
        if (value == nullptr) throw StaticsError(RowPlace("systems", i) + " has no \"value\"");
        const std::string keyText = Text(*key);
        if (!Systems.emplace(keyText, value->is_null() ? std::string() : Text(*value)).second)
            throw StaticsError(RowPlace("systems", i) + ": key \"" + keyText + "\" is already present");
    }
}

void GSStatics::ParseLocaleStatic(const Json& inTable) {
    Locale.clear();
    if (!HasKeyedRows(inTable, "locale")) return;
    const Json* rows = TableRows(inTable, "LocaleStatic");
    if (rows == nullptr) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Json& element = (*rows)[i];
        if (IsNone(Member(element, "key"))) throw StaticsError(RowPlace("locale", i) + " has no \"key\"");
        auto row = std::make_shared<LocaleStatic>();
        row->DecodeFromJson(element);
        const std::string key = row->key;
        if (!Locale.emplace(key, std::move(row)).second)
            throw StaticsError(RowPlace("locale", i) + ": key \"" + key + "\" is already present");
    }
}

namespace {

// Tables other than "systems" and "locale" must be objects; anything else is the wrong shape.
void RequireTableObject(const Json& inTable, const std::string& inName) {
    if (!inTable.is_object()) {
        throw StaticsError(
            "[GSStatics] " + inName + ": the table is " +
            (inTable.is_array() ? std::string("an array") : "a " + std::string(inTable.type_name())) +
            R"(, not {"version", "data"})");
    }
}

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
        if (!inElement.is_object()) throw StaticsError(RowPlace(inTable, inIndex) + " is not an object");
        throw StaticsError(RowPlace(inTable, inIndex) + ": " + error.what());
    }
    return row;
}

}  // namespace

template <class TRow>
void GSStatics::ParseStaticFromArray(const Json& inTable, const std::string& inRowType,
                                     Table<TRow>& outTable) {
    outTable.clear();
    if (inTable.is_null()) return;
    const std::string name = TableName(inRowType);
    RequireTableObject(inTable, name);
    const Json* rows = TableRows(inTable, inRowType);
    if (rows == nullptr) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Json& element = (*rows)[i];
        if (element.is_object() && IsNone(Member(element, "id")))
            throw StaticsError(RowPlace(name, i) + " has no \"id\"");
        auto row = DecodeRow<TRow>(element, name, i);
        const std::string id = row->id;
        outTable[id] = std::move(row);
    }
}

template <class TRow, class TOwner>
void GSStatics::ParseLevelTable(const Json& inTable, const std::string& inRowType, LevelTable<TRow>& outTable,
                                int TOwner::*inKey) {
    outTable.clear();
    if (inTable.is_null()) return;
    const std::string name = TableName(inRowType);
    RequireTableObject(inTable, name);
    const Json* rows = TableRows(inTable, inRowType);
    if (rows == nullptr) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        auto row = DecodeRow<TRow>((*rows)[i], name, i);
        const int key = (*row).*inKey;
        outTable[key] = std::move(row);
    }
}

void GSStatics::BuildShaftStepIndex() {
    for (auto& [id, row] : ShaftUpgrades) {
        row->SetDatas();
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
    return it != rows->end() && (*it)->level == inLevel ? *it : nullptr;
}

const GSStatics::ShaftList* GSStatics::GetShaftUpgradesForStep(int inStep) const {
    auto it = ShaftUpgradeList.find(inStep);
    return it == ShaftUpgradeList.end() ? nullptr : &it->second;
}

std::shared_ptr<StepUnlockStatic> GSStatics::GetStepUnlockStatic(int inStep) const {
    auto it = StepUnlocks.find(inStep);
    return it == StepUnlocks.end() ? nullptr : it->second;
}

int GSStatics::CurrentShaftStep() const {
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
    return GetStepUnlockStatic(CurrentShaftStep() + 1);
}

std::string GSStatics::GetSystemValue(const std::string& inTargetKey,
                                      const std::string& inDefaultValue) const {
    auto it = Systems.find(inTargetKey);
    return it == Systems.end() ? inDefaultValue : it->second;
}

float GSStatics::GetSystemValue(const std::string& inTargetKey, float inDefaultValue) const {
    auto it = Systems.find(inTargetKey);
    return it == Systems.end() ? inDefaultValue : CommonExtensions::ToFloat(it->second);
}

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
