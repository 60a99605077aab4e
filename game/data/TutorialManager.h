#pragma once
// Holds the tutorial flags in memory and moves them to and from its secure store.
#include <functional>
#include <memory>

#include "game/data/LocalTutorialData.h"
#include "game/data/RecordStore.h"

namespace deepvein {

/// The tutorial flags, kept under "tutorial_data" in the "TUTORIAL_DATA" store; a first
/// start or a damaged entry gives all flags off.
class TutorialManager : public RecordStore<LocalTutorialData> {
public:
    /// Starts every message of the manager; the store prefix and entry key follow.
    static constexpr const char* LOG_TAG = "[TutorialManager]";
    static constexpr const char* PREFIX = "TUTORIAL_DATA";
    static constexpr const char* ENTRY_KEY = "tutorial_data";

    TutorialManager(std::shared_ptr<IEncryptionKeyProvider> inKeyProvider,
                    std::shared_ptr<IStorageStrategy> inStorageStrategy)
        : RecordStore({LOG_TAG, PREFIX, ENTRY_KEY}, LocalTutorialData(), std::move(inKeyProvider),
                      std::move(inStorageStrategy)) {}

    /// The record itself; callers may change it and leave it to the next save.
    LocalTutorialData& GetTutorialData() { return Record(); }
    /// Runs the action on the record and reports a change (no action: nothing happens).
    void UpdateTutorialData(const std::function<void(LocalTutorialData&)>& inUpdateAction) {
        Update(inUpdateAction);
    }
};

}  // namespace deepvein
