#pragma once
// Per-mini-game progress: one free-form JSON object per kind, kept in one entry.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/data/GameType.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/data/RecordStore.h"

namespace deepvein {

/// The progress entry to and from JSON: members that do not name a kind are dropped,
/// a kind whose member is not an object gets an empty one.
struct GameProgressCodec {
    static Json Encode(const Json& inProgress) { return inProgress; }
    static Json Decode(const Json& inStored, const std::function<void(const std::string&)>& inError);
};

/// Progress objects by kind name, kept under "game_progress" in the "GAME_PROGRESS" store.
class GameProgressManager : public RecordStore<Json, GameProgressCodec> {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[GameProgressManager]";
    static constexpr const char* PREFIX = "GAME_PROGRESS";
    static constexpr const char* ENTRY_KEY = "game_progress";

    GameProgressManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                        std::shared_ptr<IStorageStrategy> inStorageStrategy)
        : RecordStore({LOG_TAG, PREFIX, ENTRY_KEY}, Json::object(), std::move(inKeyProvider),
                      std::move(inStorageStrategy)) {}

    /// The kind's object as a T (a new T when it is empty or cannot be converted).
    template <class T>
    T GetGameData(GameType inKind);
    /// Replaces the kind's object by the record and reports a change.
    template <class T>
    void SaveGameData(GameType inKind, const T& inData);
    /// The kind's member converted to T, or the default when there is no such member.
    template <class T>
    T GetGameValue(GameType inKind, const std::string& inKey, T inDefaultValue);
    /// Sets the kind's member to the value's JSON form and reports a change.
    template <class T>
    void SetGameValue(GameType inKind, const std::string& inKey, const T& inValue);

    /// The progress objects by kind name, as they will be saved.
    const Json& Progress() const { return Record(); }

private:
    /// The kind's object, made empty (and kept) when missing.
    Json& KindObject(GameType inKind);
};

template <class T>
T GameProgressManager::GetGameData(GameType inKind) {
    try {
        const Json& object = KindObject(inKind);
        T data{};
        if (!object.empty()) JsonDecoderExtensions::DecodeFromJsonAutomatic(data, object);
        return data;
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error converting game data: " + e.what());
        return T{};
    }
}

template <class T>
void GameProgressManager::SaveGameData(GameType inKind, const T& inData) {
    try {
        KindObject(inKind) = JsonDecoderExtensions::EncodeToJson(inData);
        OnDataChanged.Raise();
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error saving game data: " + e.what());
    }
}

template <class T>
T GameProgressManager::GetGameValue(GameType inKind, const std::string& inKey, T inDefaultValue) {
    try {
        const Json& object = KindObject(inKind);
        const auto member = object.find(inKey);
        if (member == object.end()) return inDefaultValue;
        auto value = JsonDecoderExtensions::ConvertJsonValue<T>(*member);
        return value ? std::move(*value) : inDefaultValue;
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error getting game value: " + e.what());
        return inDefaultValue;
    }
}

template <class T>
void GameProgressManager::SetGameValue(GameType inKind, const std::string& inKey, const T& inValue) {
    try {
        KindObject(inKind)[inKey] = JsonDecoderExtensions::detail::ToJsonValue(inValue);
        OnDataChanged.Raise();
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error setting game value: " + e.what());
    }
}

}  // namespace deepvein
