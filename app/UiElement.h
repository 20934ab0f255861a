#pragma once
#include "engine/Vec.h"

namespace eng {
class Engine;
class RectTransform;
class SceneObject;
} // namespace eng

namespace app {

// A UI element centred on its anchor point (the middle of its parent unless set), for scenes
// built in code.
eng::RectTransform* element(eng::Engine& engine, const char* name, eng::SceneObject* parent, eng::Vec2 position,
                            eng::Vec2 size, eng::Vec2 anchor = {0.5f, 0.5f});

} // namespace app
