/*
 * Expands a source document by replacing a table's "include" or "generate" member with a "data"
 * array of rows. ExpandSource walks the tables; Generate picks a row builder by table name, and
 * the builders read their inputs through Params, work amounts out with Curve and write them as
 * digit strings through AmountText. The arithmetic stays in long double and is rounded only as a
 * value enters a row, so rounding errors do not build up from level to level.
 */
#include "tools/statics/StaticsGenerator.h"

#include <cmath>
#include <vector>

namespace deepvein::tools {

namespace {

using Json = nlohmann::ordered_json;

// Reads a parameter with a readable message when it is missing or of the wrong kind.
class Params {
public:
    // Keeps a reference to the node, so the JSON must outlive this object and every Child made
    // from it. The location text grows with each Child, giving messages such as
    // "shaft_upgrade.capacity".
    Params(const Json& inNode, std::string inWhere) : _node(inNode), _where(std::move(inWhere)) {
        if (!_node.is_object()) throw SourceError(_where + ": \"generate\" must be an object");
    }
    long double Number(const std::string& inName) const {
        const Json& value = Member(inName);
        if (!value.is_number()) throw SourceError(_where + ": \"" + inName + "\" must be a number");
        return value.get<long double>();
    }
    long double Positive(const std::string& inName) const {
        const long double value = Number(inName);
        // Written as a negation so that NaN would be refused along with zero and negative numbers.
        if (!(value > 0)) throw SourceError(_where + ": \"" + inName + "\" must be above zero");
        return value;
    }
    int Count(const std::string& inName) const {
        const Json& value = Member(inName);
        // The kind is tested first because get would throw its own error on text, and the range is
        // tested as long long before the value narrows to int.
        if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 100000)
            throw SourceError(_where + ": \"" + inName + "\" must be a whole number from 1 to 100000");
        return value.get<int>();
    }
    std::vector<int> Levels(const std::string& inName) const {
        const Json& value = Member(inName);
        if (!value.is_array()) throw SourceError(_where + ": \"" + inName + "\" must be an array of levels");
        std::vector<int> levels;
        for (const Json& level : value) {
            // Levels must strictly rise, so [10, 10] is refused and one level cannot count as two
            // milestones. An empty array is accepted and means no milestones.
            if (!level.is_number_integer() || (!levels.empty() && level.get<int>() <= levels.back()))
                throw SourceError(_where + ": \"" + inName + "\" must hold rising whole levels");
            levels.push_back(level.get<int>());
        }
        return levels;
    }
    Params Child(const std::string& inName) const { return Params(Member(inName), _where + "." + inName); }
    bool Has(const std::string& inName) const { return _node.contains(inName); }

private:
    const Json& Member(const std::string& inName) const {
        auto it = _node.find(inName);
        if (it == _node.end()) throw SourceError(_where + ": \"" + inName + "\" is missing");
        return *it;
    }
    const Json& _node;
    std::string _where;
};

// A quantity that grows geometrically per level and doubles (or so) at each milestone passed.
// An optional "rise" makes the growth itself grow by that factor per level, so deep steps
// get dearer faster than the step before them.
struct Curve {
    // The value at level 1, where both exponents in At are zero.
    long double Base;
    long double Growth;
    long double Rise = 1;
    static Curve From(const Params& inParams) {
        return {inParams.Positive("base"), inParams.Positive("growth"),
                inParams.Has("rise") ? inParams.Positive("rise") : 1};
    }
    long double At(int inLevel) const {
        const long double n = static_cast<long double>(inLevel - 1);
        // Rise is applied once more at each further level, so its exponent is the sum 0 + 1 + ...
        // + (n - 1). With Base 100, Growth 2 and Rise 1.1, levels 1 to 4 give 100, 200, 440 and
        // 1064.8: the factors between them are 2, 2.2 and 2.42.
        return Base * std::pow(Growth, n) * std::pow(Rise, n * (n - 1) / 2);
    }
};

// A milestone counts from its own level on: with 10 and 25, level 9 has passed none, level 10 one
// and level 25 two.
int MilestonesPassed(const std::vector<int>& inMilestones, int inLevel) {
    int passed = 0;
    for (int milestone : inMilestones)
        if (inLevel >= milestone) ++passed;
    return passed;
}

// Speeds are floats in the document; keep them short and exact in text.
double Speed(long double inValue) {
    // Two decimals are kept, so 1.236 becomes 1.24.
    return std::round(static_cast<double>(inValue) * 100.0) / 100.0;
}

// Rows of one facility kind: shafts pass their step and its richness, the elevator and the warehouse step 0.
Json UpgradeRows(const Params& inParams, int inStep, long double inRichness, long double inCostFactor,
                 const std::string& inIdPrefix, const std::string& inRateField) {
    const int levels = inParams.Count("levels");
    const std::vector<int> milestones = inParams.Levels("milestones");
    const long double bonus = inParams.Positive("milestone_bonus");
    const int cntMax = inParams.Count("cnt_max");
    const Curve capacity = Curve::From(inParams.Child("capacity"));
    const Curve cost = Curve::From(inParams.Child("upgrade_cost"));
    const Params work = inParams.Child("work_seconds");
    // Rise is left at its default here, so work time is purely geometric. A growth below 1
    // shortens the work at each level until the "min" value stops it.
    const Curve workSeconds{work.Positive("base"), work.Positive("growth")};
    const long double workFloor = work.Positive("min");
    const Params move = inParams.Child("move_spd");
    const long double moveBase = move.Positive("base");
    // Read with Number rather than Positive, so zero is allowed and keeps the speed constant.
    const long double movePerMilestone = move.Number("per_milestone");

    Json rows = Json::array();
    for (int level = 1; level <= levels; ++level) {
        const int passed = MilestonesPassed(milestones, level);
        // The bonus compounds: a curve value of 100 with richness 2, bonus 2 and two milestones
        // passed gives 100 * 2 * 4 = 800.
        const long double load =
            capacity.At(level) * inRichness * std::pow(bonus, static_cast<long double>(passed));
        // The floor is above zero, which also keeps the division for the rate below well defined.
        const long double seconds = std::max(workFloor, workSeconds.At(level));
        Json row = Json::object();
        row["id"] = inIdPrefix + std::to_string(level);
        // Step 0 marks a table without steps, so the member is left out instead of being written
        // as 0.
        if (inStep > 0) row["step"] = inStep;
        row["level"] = level;
        // One at the start and one more per milestone, up to cnt_max.
        row["cnt"] = std::min(cntMax, 1 + passed);
        row["move_spd"] = Speed(moveBase + movePerMilestone * passed);
        row["capacity"] = AmountText(load);
        // The rate uses the unrounded load: 800 over 4 seconds is "200". It is held at 1 or more
        // because AmountText would turn anything below 0.5 into "0".
        row[inRateField] = AmountText(std::max<long double>(1, load / seconds));
        row["upgrade_cost"] = AmountText(cost.At(level) * inCostFactor);
        rows.push_back(std::move(row));
    }
    return rows;
}

Json ShaftRows(const Params& inParams) {
    const int steps = inParams.Count("steps");
    const long double richness = inParams.Positive("step_richness");
    const long double costFactor = inParams.Positive("step_cost_factor");
    Json rows = Json::array();
    for (int step = 1; step <= steps; ++step) {
        // Step 1 has power 0 and so keeps the plain curves; with a richness of 3, step 3 carries 9
        // times the load. Every step shares the same curves and milestones and differs only in
        // these two factors.
        const long double power = static_cast<long double>(step - 1);
        Json stepRows = UpgradeRows(inParams, step, std::pow(richness, power), std::pow(costFactor, power),
                                    "shaft_" + std::to_string(step) + "_", "mining_spd");
        for (Json& row : stepRows) rows.push_back(std::move(row));
    }
    return rows;
}

Json StepUnlockRows(const Params& inParams) {
    const int steps = inParams.Count("steps");
    // Read one step behind the manager curves, so its base is the price of step 2, the first one
    // that has to be bought.
    const Curve unlock = Curve::From(inParams.Child("shaft_unlock_cost"));
    const Curve shaftManager = Curve::From(inParams.Child("shaft_manager_cost"));
    const Curve elevatorManager = Curve::From(inParams.Child("elevator_manager_cost"));
    const Curve warehouseManager = Curve::From(inParams.Child("warehouse_manager_cost"));
    Json rows = Json::array();
    for (int step = 1; step <= steps; ++step) {
        Json row = Json::object();
        row["id"] = "step_" + std::to_string(step);
        row["step"] = step;
        // The first shaft is open from the start.
        row["shaft_unlock_cost"] = step == 1 ? std::string("0") : AmountText(unlock.At(step - 1));
        row["shaft_manager_cost"] = AmountText(shaftManager.At(step));
        row["elevator_manager_cost"] = AmountText(elevatorManager.At(step));
        row["warehouse_manager_cost"] = AmountText(warehouseManager.At(step));
        rows.push_back(std::move(row));
    }
    return rows;
}

Json BoostLevelRows(const Params& inParams) {
    const int types = inParams.Count("types");
    const int levels = inParams.Count("levels");
    Json rows = Json::array();
    for (int type = 1; type <= types; ++type) {
        for (int level = 1; level <= levels; ++level) {
            rows.push_back(Json{{"id", "boost_" + std::to_string(type) + "_" + std::to_string(level)},
                                {"type", type},
                                {"level", level}});
        }
    }
    return rows;
}

Json Generate(const std::string& inTable, const Json& inParams) {
    const Params params(inParams, inTable);
    if (inTable == "shaft_upgrade") return ShaftRows(params);
    // Step 0 and factors of 1 leave the curves unscaled.
    if (inTable == "elevator_upgrade") return UpgradeRows(params, 0, 1, 1, "elevator_", "transport_spd");
    if (inTable == "warehouse_upgrade") return UpgradeRows(params, 0, 1, 1, "warehouse_", "transport_spd");
    if (inTable == "step_unlock") return StepUnlockRows(params);
    if (inTable == "boost_level") return BoostLevelRows(params);
    throw SourceError(inTable + ": this table cannot be generated; list its rows in \"data\"");
}

}  // namespace

std::string AmountText(long double inValue) {
    if (!std::isfinite(inValue) || inValue < 0) throw SourceError("amount out of range");
    // The limit is 999.5 because that is where rounding to a whole number would reach a fourth
    // digit.
    if (inValue < 999.5L) return std::to_string(static_cast<long long>(std::llround(inValue)));
    int exponent = static_cast<int>(std::floor(std::log10(inValue)));
    // Scales the value to three digits before the point: 1234567 has exponent 6, is divided by
    // 10^4 and rounds to 123, and four zeros then make "1230000".
    long long mantissa = std::llround(inValue / std::pow(10.0L, static_cast<long double>(exponent - 2)));
    if (mantissa >= 1000) {  // 9995 rounds up to the next power of ten
        mantissa /= 10;
        ++exponent;
    }
    // The zeros are added as text, so an amount may be far larger than a 64-bit integer. The
    // exponent is at least 2 here, so the count of zeros cannot be negative.
    return std::to_string(mantissa) + std::string(static_cast<std::size_t>(exponent - 2), '0');
}

nlohmann::ordered_json ExpandSource(const nlohmann::ordered_json& inSource,
                                    const IncludeReader& inReadInclude) {
    if (!inSource.is_object()) throw SourceError("the source must be a JSON object");
    // Works on a copy, so the caller's source keeps its "include" and "generate" members.
    Json document = inSource;
    auto data = document.find("data");
    if (data == document.end() || !data->is_object()) throw SourceError("the source needs a \"data\" object");
    for (auto& [name, table] : data->items()) {
        if (!table.is_object()) continue;  // left for the check to report
        if (auto include = table.find("include"); include != table.end()) {
            if (!include->is_string()) throw SourceError(name + ": \"include\" must name a file");
            const std::string file = include->get<std::string>();
            Json rows;
            // Only parse errors are reworded with the table and file; whatever the reader throws
            // passes through as it is.
            try {
                rows = Json::parse(inReadInclude(file));
            } catch (const Json::parse_error& error) {
                throw SourceError(name + ": " + file + " is not JSON: " + error.what());
            }
            if (!rows.is_array()) throw SourceError(name + ": " + file + " must hold an array of rows");
            table.erase("include");
            table["data"] = std::move(rows);
        } else if (auto generate = table.find("generate"); generate != table.end()) {
            // The rows are built before the erase because Params refers to the "generate" node
            // while it works.
            Json rows = Generate(name, *generate);
            table.erase("generate");
            table["data"] = std::move(rows);
        }
    }
    return document;
}

}  // namespace deepvein::tools
