#pragma once
// The facilities a script or the autoplayer names: "shaft N", "elevator", "warehouse".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/records/FacilityType.h"

namespace deepvein {

class BaseFacility;
class Shaft;

/// A facility named by script arguments.
struct FacilityTarget {
    FacilityType Type = FacilityType::None;
    /// The shaft's step; 1 for the elevator and the warehouse.
    int Step = 1;
    /// "shaft 3", "elevator", "warehouse".
    std::string Name() const;
};

/// Reads a target from inArgs starting at inFirst; returns how many words it took (0 when bad,
/// with outProblem saying why).
int ParseFacilityTarget(const std::vector<std::string>& inArgs, std::size_t inFirst,
                        FacilityTarget& outTarget, std::string& outProblem);

/// The live facility of the target, or null with the reason (no mine, no such shaft).
BaseFacility* FindFacility(const FacilityTarget& inTarget, std::string& outWhyNot);

/// The live shafts of the mine in column order; empty without a mine.
std::vector<Shaft*> LiveShafts();

/// The running engine's first live component of type T (including inactive ones when
/// asked), never one made by asking. The runner asks every frame: the answer is kept until
/// the tree changes, so a frame that changed nothing does not search every component.
template <class T, bool INCLUDE_INACTIVE = false>
T* LiveOfType() {
    struct Found {
        dv::Handle<T> Component;
        std::uint64_t Version = UINT64_MAX;
    };
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Found& found = engine->Store<Found>();
    if (found.Version != engine->HierarchyVersion()) {
        found.Component = engine->FindObjectOfType<T>(INCLUDE_INACTIVE);
        found.Version = engine->HierarchyVersion();
    }
    return found.Component.Get();
}

}  // namespace deepvein
