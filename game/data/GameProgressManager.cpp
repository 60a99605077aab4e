/*
 * Turns kind texts into kinds and tidies the stored progress tree so that its members are JSON
 * objects filed under the text GameTypeName gives.
 */
#include "game/data/GameProgressManager.h"

#include <charconv>

namespace deepvein {

std::optional<GameType> ParseGameType(std::string_view inText) {
    for (std::size_t i = 0; i < GAME_TYPE_NAMES.size(); ++i)
        if (GAME_TYPE_NAMES[i] == inText) return static_cast<GameType>(i);
    std::int32_t number = 0;
    const char* begin = inText.data() + (inText.starts_with('+') ? 1 : 0);
    const char* end = inText.data() + inText.size();
    auto [rest, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || rest != end || begin == end) return std::nullopt;
    // The number is not checked against the known kinds: "2" gives OreSort, while "7" gives an
    // undefined kind that GameTypeName prints as "7" again.
    return static_cast<GameType>(number);
}

Json GameProgressCodec::Decode(const Json& inStored, const std::function<void(const std::string&)>& inError) {
    Json progress = Json::object();
    if (!inStored.is_object()) return progress;
    for (const auto& [name, member] : inStored.items()) {
        try {
            const auto kind = ParseGameType(name);
            if (!kind) continue;  // not a kind of this game: dropped from the next save
            progress[GameTypeName(*kind)] = member.is_object() ? member : Json::object();
        } catch (const std::exception& e) {
            inError(std::string("Error loading game progress: ") + e.what());
        }
    }
    return progress;
}

Json& GameProgressManager::KindObject(GameType inKind) {
    // A missing member is inserted as null here, then replaced by an object below, so callers can
    // write through the returned reference into the record.
    Json& object = Record()[GameTypeName(inKind)];
    if (!object.is_object()) object = Json::object();
    return object;
}

}  // namespace deepvein
