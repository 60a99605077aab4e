#pragma once
// The mini-game kinds whose progress is saved, stored by member name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deepvein {

/// A mini-game kind.
enum class GameType : std::int32_t { GemMatch = 0, CartRace = 1, OreSort = 2, DeepDive = 3 };

/// Member names in value order.
inline constexpr std::array<std::string_view, 4> GAME_TYPE_NAMES = {"GemMatch", "CartRace", "OreSort",
                                                                    "DeepDive"};

/// The member name of a kind ("GemMatch"); an undefined value prints as its number.
inline std::string GameTypeName(GameType inKind) {
    const auto index = static_cast<std::size_t>(inKind);
    return index < GAME_TYPE_NAMES.size() ? std::string(GAME_TYPE_NAMES[index])
                                          : std::to_string(static_cast<std::int32_t>(inKind));
}

/// The kind of a member name (exact letter case) or of a number text; none for other texts.
std::optional<GameType> ParseGameType(std::string_view inText);

}  // namespace deepvein
