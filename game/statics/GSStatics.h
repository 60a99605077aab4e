#pragma once
// The static data tables: every balance row of the mine, the locale texts and the
// system settings, parsed once from the shipped document and looked up by facility
// kind, level and step for the rest of the run.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/SingletonMono.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/statics/StaticRows.h"

namespace deepvein {

/// The document breaks a rule of the tables (wrong table shape, missing or repeated key).
class StaticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Component base of the static tables; it has no behaviour of its own.
template <class T>
class BaseGSStatics : public dv::OwnInstance<T> {};

/// The static tables, one instance for the whole run.
class GSStatics final : public BaseGSStatics<GSStatics> {
public:
    static constexpr const char* INSTANCE_NAME = "[SINGLETON] GSStatics";
    /// The one map of the mine (the server data holder's map id is always 1).
    static constexpr int MAP_ID = 1;

    template <class TRow>
    using Table = std::unordered_map<std::string, std::shared_ptr<TRow>>;
    template <class TRow>
    using LevelTable = std::unordered_map<int, std::shared_ptr<TRow>>;
    using ShaftList = std::vector<std::shared_ptr<ShaftUpgradeStatic>>;

    /// The document's JSON text as a value for Parse. Nesting deeper than the tables hold
    /// throws StaticsError; text that is not JSON throws the JSON reader's error.
    static Json ReadDocument(std::string_view inText);

    /// Replaces every table the document names and keeps the others; runs inCallback once the
    /// whole document has been read. A broken table throws at once (StaticsError, or the amount
    /// parser's error): the tables read before it are filled, the callback does not run.
    /// No document, or one without a "data" object, returns quietly without the callback.
    void Parse(const Json* inNode, bool inIsStreamingAndCache, const std::function<void()>& inCallback);
    void Parse(const Json& inNode, bool inIsStreamingAndCache, const std::function<void()>& inCallback) {
        Parse(&inNode, inIsStreamingAndCache, inCallback);
    }

    /// The row of a facility kind at a level (shafts also by step); null when there is none.
    std::shared_ptr<BaseUpgradeStatic> GetUpgradeStatic(FacilityType inMinerType, int inLevel,
                                                        int inStep) const;
    /// The row of a shaft step at a level, or null.
    std::shared_ptr<ShaftUpgradeStatic> GetShaftUpgrade(int inStep, int inLevel) const;
    /// A step's rows in level order; null for a step that has no rows.
    const ShaftList* GetShaftUpgradesForStep(int inStep) const;
    /// The prices of a shaft step, or null.
    std::shared_ptr<StepUnlockStatic> GetStepUnlockStatic(int inStep) const;
    /// The prices of the current (deepest open) shaft step.
    std::shared_ptr<StepUnlockStatic> GetStepUnlockStatic() const;
    /// The prices of the step after the current one: what the next shaft costs.
    std::shared_ptr<StepUnlockStatic> GetNextStepUnlockStatic() const;
    /// A system setting's text, or the default when the key is absent.
    std::string GetSystemValue(const std::string& inTargetKey, const std::string& inDefaultValue) const;
    std::string GetSystemValue(const std::string& inTargetKey, const char* inDefaultValue) const {
        return GetSystemValue(inTargetKey, std::string(inDefaultValue));
    }
    /// A system setting as a number (0 when its text is not one), or the default when absent.
    float GetSystemValue(const std::string& inTargetKey, float inDefaultValue) const;

    /// Overrides where the current shaft step comes from; by default the game data's deepest
    /// shaft of the map, or step 1 before the game data exists.
    void SetCurrentShaftStepSource(std::function<int()> inSource) { _currentShaftStep = std::move(inSource); }

    /// Table version by row type ("GameServer.LocaleStatic"); made by the first parse.
    std::optional<std::unordered_map<std::string, int>> Versions;
    std::unordered_map<std::string, std::string> Systems;
    Table<BoostLevelStatic> BoostLevels;
    LevelTable<StepUnlockStatic> StepUnlocks;
    Table<ShaftUpgradeStatic> ShaftUpgrades;
    LevelTable<ElevatorUpgradeStatic> ElevatorUpgrades;
    LevelTable<WarehouseUpgradeStatic> WarehouseUpgrades;
    Table<LocaleStatic> Locale;
    /// Shaft rows by step, each list in level order; only steps that have rows are here.
    std::map<int, ShaftList> ShaftUpgradeList;
    /// Revision of the document (read only when not streaming and caching).
    int Revision = 0;
    /// The deepest shaft step with rows; never below 5, never lowered.
    int MAX_STEP = 5;

private:
    // Reads a keyed table (systems, locale) into outTable: every row needs a key, no key twice;
    // inEntry(row, index) gives the key and what is kept under it.
    template <class TValue, class FEntry>
    void ParseKeyedTable(const Json& inTable, const std::string& inName, const std::string& inRowType,
                         std::unordered_map<std::string, TValue>& outTable, FEntry&& inEntry);
    // Reads a table of rows ({"version", "data"}) into outTable, replacing what it held;
    // inEntry(row, table name, index) decodes a row and gives the key it is kept under.
    template <class TKey, class TRow, class FEntry>
    void ParseRowTable(const Json& inTable, const std::string& inRowType,
                       std::unordered_map<TKey, std::shared_ptr<TRow>>& outTable, FEntry&& inEntry);
    template <class TRow>
    void ParseStaticFromArray(const Json& inTable, const std::string& inName, Table<TRow>& outTable);
    template <class TRow, class TOwner>
    void ParseLevelTable(const Json& inTable, const std::string& inName, LevelTable<TRow>& outTable,
                         int TOwner::*inKey);
    void BuildShaftStepIndex();
    // Records the table's version and gives its "data" rows, or null when there are none.
    const Json* TableRows(const Json& inTable, const std::string& inRowType);

    int CurrentShaftStep() const;

    std::function<int()> _currentShaftStep;
};

}  // namespace deepvein
