#pragma once
// The elevator's operator walks the shaft column without knowing the manager
// that builds it; the shaft manager implements this.
#include <cstddef>

namespace deepvein {

class MinerSite;

/// The column of shafts the elevator's operator serves, top first.
class IShaftColumn {
public:
    virtual ~IShaftColumn() = default;
    /// Shafts in the column, open and closed.
    virtual std::size_t ShaftCount() const = 0;
    /// The shaft at a place in the column, or null once it is gone.
    virtual MinerSite* ShaftSite(std::size_t inIndex) const = 0;
};

}  // namespace deepvein
