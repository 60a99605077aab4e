#pragma once
// The kinds of facility in a mine; saved records hold the numbers.
#include <string_view>

namespace deepvein {

/// Kind of a facility: each shaft, the one elevator, the one warehouse.
enum class FacilityType : int { None = 0, Shaft = 1, Elevator = 2, Warehouse = 3 };

/// The enumeration name ("Shaft"), for logs; unknown numbers give "".
constexpr std::string_view ToString(FacilityType inType) {
    switch (inType) {
        case FacilityType::None:
            return "None";
        case FacilityType::Shaft:
            return "Shaft";
        case FacilityType::Elevator:
            return "Elevator";
        case FacilityType::Warehouse:
            return "Warehouse";
    }
    return "";
}

}  // namespace deepvein
