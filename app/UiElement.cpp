/*
 * Creates an object whose two anchors are one point, so the size is its full size, whatever the
 * parent's, and the position its offset from that point.
 */
#include "app/UiElement.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace app {

eng::RectTransform* element(eng::Engine& engine, const char* name, eng::SceneObject* parent, eng::Vec2 position,
                            eng::Vec2 size, eng::Vec2 anchor) {
    eng::SceneObject* o = engine.createObject(name, parent);
    auto* rect = o->add<eng::RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    return rect;
}

} // namespace app
