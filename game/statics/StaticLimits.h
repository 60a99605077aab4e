#pragma once
// The ranges every value the game reads from the static document must stay in. The
// loader refuses a document beyond them and the statics check reports each value
// beyond them, both from the one table below, so the two never disagree.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BigNumber.h"
#include "game/data/JsonDecoderExtensions.h"

namespace deepvein::StaticLimits {

/// Shaft steps: the mine opens its shafts one by one and the shipped document has 30; a
/// thousand is far beyond play and keeps every walk over the steps short.
inline constexpr int MAX_STEP = 1000;
/// Levels: one per upgrade bought; the shipped elevator ends at 800. Ten thousand keeps
/// Level + 1 and the tables (30 steps of rows) far from int and memory limits.
inline constexpr int MAX_LEVEL = 10000;
/// Miners of one facility: they stand 10 units apart along the walk, and the shortest walk
/// (the warehouse's, 250 units) holds 25 of them.
inline constexpr int MAX_CREW = 25;
/// Walk speed: below 1 one walk of a shaft takes over half a minute; at 250 the 250-unit walks
/// already take the 0.1 s floor a walk never goes under, so faster changes nothing.
inline constexpr double MIN_MOVE_SPEED = 1;
inline constexpr double MAX_MOVE_SPEED = 250;
/// Loads and rates have fewer digits than this: the most a miner digs at once is 10^33 - 1.
inline constexpr int MAX_LOAD_DIGITS = 33;
/// Prices have fewer digits than this: 999.99 of the last suffix the amounts are written with.
inline constexpr int MAX_PRICE_DIGITS = 3 * (BigNumber::MAX_WRITTEN_POWER + 1);
/// Boost types: one per facility kind (shaft, elevator, warehouse).
inline constexpr int MAX_BOOST_TYPE = 3;
/// The systems value capping the seconds of time away that earn, and its default.
inline constexpr const char* OFFLINE_MAX_SECONDS_KEY = "offline_max_seconds";
inline constexpr double DEFAULT_OFFLINE_MAX_SECONDS = 7200;
/// At most a day: the reckoning of time away replays every trip of every miner, so the cap
/// bounds its work; 0 is allowed and pays nothing for time away.
inline constexpr double MAX_OFFLINE_MAX_SECONDS = 86400;

/// How a limited value is written in the document.
enum class EValueKind { Whole, Decimal, Amount };

/// One limited member of a table's rows (for "systems", the value of the row with that key).
struct FieldLimit {
    const char* Table;
    const char* Field;
    EValueKind Kind;
    /// Whole and decimal values lie in [Min, Max]; amounts lie in [Min, 10^Max).
    double Min;
    double Max;
    /// What the numbers count, for messages: "steps", "miners".
    const char* Noun;
};

/// Every limited member of the document.
const std::vector<FieldLimit>& Limits();

/// A value beyond its range: the table, the row's place in its "data" array, the member
/// and what is wrong ("100000 is outside the miners 1 to 25").
struct LimitProblem {
    std::string Table;
    std::size_t RowIndex = 0;
    std::string Field;
    std::string Message;

    /// "shaft_upgrade, row 3, cnt: 100000 is outside the miners 1 to 25"
    std::string ToString() const;
};

/// The problem of one present member against its limit, or an empty message. A member that is
/// not a number where one is wanted is a problem too (the game would read it as 0).
std::string CheckValue(const FieldLimit& inLimit, const Json& inValue);

/// Every value of the document beyond its range. Tables and rows of the wrong shape are left
/// to the tables' own parse; missing members take their defaults and are not reported here.
std::vector<LimitProblem> OutOfRange(const Json& inDocument);

/// The limit of a table's member (for "systems", of the value under that key), or null.
const FieldLimit* Find(std::string_view inTable, std::string_view inField);

/// A decimal value as the game reads it: a JSON number or a text that is wholly one, finite.
std::optional<double> ToDecimal(const Json& inValue);

}  // namespace deepvein::StaticLimits
