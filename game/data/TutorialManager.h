#pragma once
// Holds the tutorial flags in memory and moves them to and from its secure store.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "game/data/LocalTutorialData.h"
#include "game/data/SecureCache.h"
#include "game/data/SecureStore.h"

namespace deepvein {

/// The tutorial flags, kept under "tutorial_data" in the "TUTORIAL_DATA" store.
class TutorialManager {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[TutorialManager]";
    static constexpr const char* PREFIX = "TUTORIAL_DATA";
    static constexpr const char* ENTRY_KEY = "tutorial_data";

    TutorialManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                    std::shared_ptr<IStorageStrategy> inStorageStrategy);

    /// Loads the record; a first start or a damaged entry gives all flags off.
    void Initialize();
    /// Encrypts and writes the record; a failure is logged and the record stays in memory.
    void SaveData();
    /// Makes an all-off record current, writes it at once and reports a change.
    void Clear();

    /// The record itself; callers may change it and leave it to the next save.
    LocalTutorialData& GetTutorialData();
    /// Runs the action on the record and reports a change (no action: nothing happens).
    void UpdateTutorialData(const std::function<void(LocalTutorialData&)>& inUpdateAction);

    /// Raised after every change made through this manager.
    dv::Event<> OnDataChanged;

private:
    SecureStore _store;
    SecureCache<LocalTutorialData> _cache;
};

}  // namespace deepvein
