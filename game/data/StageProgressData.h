#pragma once
// Stage progress of one mini-game kind, kept in the game-progress entry.
#include <cstdint>
#include <map>
#include <vector>

#include "game/common/FieldTable.h"
#include "game/data/LocalTicks.h"

namespace deepvein {

/// Cleared stages, best scores and best stars of one mini-game kind.
struct StageProgressData {
    std::vector<std::int32_t> ClearedStages;
    std::map<std::int32_t, std::int32_t> StageScores;
    std::map<std::int32_t, std::int32_t> StageStars;
    /// Local time in ticks when the record was made.
    std::int64_t LastPlayTimeTicks = LocalTicks::Now();

    static constexpr auto Fields() {
        return FieldTable(Field("ClearedStages", &StageProgressData::ClearedStages),
                          Field("StageScores", &StageProgressData::StageScores),
                          Field("StageStars", &StageProgressData::StageStars),
                          Field("LastPlayTimeTicks", &StageProgressData::LastPlayTimeTicks));
    }
};

}  // namespace deepvein
