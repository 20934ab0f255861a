#include "core/ImageUtils.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"

#include <cmath>

namespace tap {

void ImageUtils::FitHeightToSprite(eng::Image* image) {
    if (!image || !image->sprite()) return;
    eng::RectTransform* rect = image->rectTransform();
    if (!rect) return;
    const eng::Vec2 bounds = image->sprite()->size();
    // No width gives an aspect of 0 (or none at all for 0 x 0): nothing to follow.
    if (bounds.x == 0) return;
    const eng::Vec2 size = rect->sizeDelta();
    const float height = size.x * bounds.y / bounds.x;
    // A sprite with no pixels per unit has infinite bounds; never write that into the layout.
    if (!std::isfinite(height)) return;
    rect->setSizeDelta({size.x, height});
}

} // namespace tap
