#pragma once
// Writes what happens in the mine to the run's trace: miners' states, the player's
// and the facilities' gold, upgrades, foremen hired and boosts started, shafts
// bought, reward boxes and where the view comes to rest after a scroll. It watches the game rather than being
// called by it, so the mine's code stays free of the runner; gold changes are seen as the data facade reports
// them, the rest once a frame.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BigNumber.h"

namespace deepvein {

class BaseMiner;
class GameDataManager;

/// The mine's trace events; lives across scenes on its own object.
class MineTrace : public dv::Component {
public:
    /// Puts the watch on a persistent object of the current engine (once).
    static void Install();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Seen {
        BigNumber Gold;
        int Level = 0;
    };
    // Map, type and step: what a record's key text says, without making the text every frame.
    using FacilityId = std::tuple<int, int, int>;
    void Watch(GameDataManager* inFacade);
    void OnDataChanged();
    void WatchMiners();
    void WatchForemen();
    void WatchRewardBoxes();
    void WatchCamera();

    dv::Handle<GameDataManager> _facade;
    dv::EventToken _token{};
    bool _baseline = false;
    BigNumber _gold;
    std::map<FacilityId, Seen> _facilities;
    std::set<FacilityId> _foremen;
    std::set<FacilityId> _activeForemen;
    struct WatchedMiner {
        dv::Handle<BaseMiner> Miner;
        const BaseMiner* Address = nullptr;
    };
    std::vector<WatchedMiner> _miners;
    std::unordered_set<const BaseMiner*> _watched;
    // The tree's version when the miners were last looked over: new miners come only with a change.
    std::uint64_t _minersSeenAt = UINT64_MAX;
    std::map<FacilityId, bool> _boxes;
    const void* _camera = nullptr;  // the main camera watched, to notice a new scene's
    float _cameraY = 0;             // its y in the last frame
    float _cameraRestY = 0;         // where it last came to rest
};

}  // namespace deepvein
