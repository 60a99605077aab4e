#pragma once
// Fits the saved facility and foreman records to the loaded static document, once both
// have loaded and before the mine builds: a save written for another document (or
// damaged) must not make the mine build what the document cannot run.
#include <cstddef>

namespace deepvein {

class GameDataManager;
class GSStatics;

/// What fitting the records changed.
struct SavedRecordsFitResult {
    std::size_t DroppedFacilities = 0;
    std::size_t DroppedForemen = 0;
    std::size_t ClampedLevels = 0;
};

/// Drops the records of facilities the document has no rows for (another map, an unknown kind,
/// a step without rows, a second record of one facility) with one line for all, and clamps stored
/// levels into the document's levels of their facility, with a line each.
SavedRecordsFitResult FitSavedRecords(GameDataManager& ioFacade, const GSStatics& inStatics);

}  // namespace deepvein
