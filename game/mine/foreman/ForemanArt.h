#pragma once
// The foremen and the merchant, painted in the style of the miners: chunky
// pixels with a dark outline, pivot at the feet.
#include <memory>

#include "engine/render/Texture.h"

namespace deepvein {

/// Which figure to paint.
enum class EForemanFigure { Shaft, Elevator, Warehouse, Merchant };

/// The pictures of the mine's bosses.
class ForemanArt {
public:
    /// A foreman (white helmet, coloured vest, clipboard) or the merchant (top hat, apron), about 100 x 130.
    static std::shared_ptr<const dv::Sprite> Figure(EForemanFigure inFigure);
};

}  // namespace deepvein
