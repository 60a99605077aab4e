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
    return static_cast<GameType>(number);
}

GameProgressManager::GameProgressManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                                         std::shared_ptr<IStorageStrategy> inStorageStrategy)
    : _store(PREFIX, std::move(inKeyProvider), std::move(inStorageStrategy)) {}

void GameProgressManager::Initialize() {
    try {
        _progress = Json::object();
        const Json stored = _store.Get(ENTRY_KEY, Json::object());
        for (const auto& [name, member] : stored.items()) {
            try {
                const auto kind = ParseGameType(name);
                if (!kind) continue;  // not a kind of this game: dropped from the next save
                _progress[GameTypeName(*kind)] = member.is_object() ? member : Json::object();
            } catch (const std::exception& e) {
                dv::Log::Error(std::string(LOG_TAG) + " Error loading game progress: " + e.what());
            }
        }
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in Initialize: " + e.what());
        Clear();
    }
}

void GameProgressManager::SaveData() {
    try {
        _store.Set(ENTRY_KEY, _progress);
        _store.SaveChanges();
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in SaveData: " + e.what());
    }
}

void GameProgressManager::Clear() {
    _progress = Json::object();
    SaveData();
    OnDataChanged.Raise();
}

Json& GameProgressManager::KindObject(GameType inKind) {
    Json& object = _progress[GameTypeName(inKind)];
    if (!object.is_object()) object = Json::object();
    return object;
}

}  // namespace deepvein
