#pragma once
#include "engine/Vec.h"

namespace eng {

class SceneObject;

// The size an element asks for: its layout group's, else the largest of its active,
// enabled graphics' preferred sizes (per axis); zero when it has neither.
Vec2 preferredSize(const SceneObject& element);

// One layout pass over the active part of a canvas tree: content-size fitters
// from the leaves up (so a fitter sees its children's fitted sizes), then from the
// root down each rectangle keeps its anchored position and each layout group
// places its children.
void layoutTree(SceneObject& root);

} // namespace eng
