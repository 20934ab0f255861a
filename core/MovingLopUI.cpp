/*
 * Looks the rectangle up on each call and rewrites only its anchored x.
 */
#include "core/MovingLopUI.h"

#include "engine/RectTransform.h"

namespace tap {

void MovingLopUI::placeAt(float x) {
    auto* rect = get<eng::RectTransform>();
    if (!rect) return;
    rect->setAnchoredPosition({x, rect->anchoredPosition().y});
}

} // namespace tap
