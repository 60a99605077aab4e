/*
 * Holds the foreman balance numbers in function-local statics, each filled on its first call and
 * then handed out by const reference. The foreman record looks its values up with at(), which
 * throws on a missing key, so a new rank needs entries in all three tables and a new boost type a
 * row in the boost table.
 */
#include "game/records/ForemanConstants.h"

namespace deepvein {

const std::map<EForemanRank, float>& ForemanConstants::EffectDuration() {
    static const std::map<EForemanRank, float> table{
        {EForemanRank::Junior, 60.f}, {EForemanRank::Senior, 180.f}, {EForemanRank::Executive, 600.f}};
    return table;
}

const std::map<EForemanRank, float>& ForemanConstants::Cooldown() {
    static const std::map<EForemanRank, float> table{
        {EForemanRank::Junior, 300.f}, {EForemanRank::Senior, 900.f}, {EForemanRank::Executive, 3000.f}};
    return table;
}

const std::map<std::pair<EForemanRank, EForemanBoostType>, float>& ForemanConstants::BoostMultiplier() {
    static const auto table = [] {
        struct Row {
            EForemanBoostType Type;
            float Junior, Senior, Executive;
        };
        const Row rows[] = {
            {EForemanBoostType::WalkingSpeedBoost, 3.f, 5.f, 7.f},
            {EForemanBoostType::LoadingSpeedBoost, 3.f, 5.f, 8.f},
            {EForemanBoostType::MovementSpeedBoost, 2.f, 4.f, 6.f},
            {EForemanBoostType::MiningSpeedBoost, 3.f, 5.f, 7.f},
            {EForemanBoostType::LoadExpansion, 3.f, 5.f, 8.f},
            {EForemanBoostType::CostReduction, 0.4f, 0.7f, 0.8f},
        };
        std::map<std::pair<EForemanRank, EForemanBoostType>, float> t;
        // Spreads each row over three keys, one per rank, so 6 rows give 18 entries; {Senior,
        // MovementSpeedBoost} reads 4.
        for (const Row& row : rows) {
            t[{EForemanRank::Junior, row.Type}] = row.Junior;
            t[{EForemanRank::Senior, row.Type}] = row.Senior;
            t[{EForemanRank::Executive, row.Type}] = row.Executive;
        }
        return t;
    }();
    return table;
}

}  // namespace deepvein
