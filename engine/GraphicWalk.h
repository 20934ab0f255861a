#pragma once
#include "engine/DrawList.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace eng {

// Visits the graphics of a canvas tree in drawing order (an object's own graphics,
// then its children, siblings in order), skipping inactive objects, disabled
// graphics and graphics without a rectangle. Each visit carries the clip that the
// viewports of the scroll views above it put on it, in screen pixels.
class GraphicWalk {
public:
    using Clip = std::optional<PixelRect>;

    template <class Visit>
    static void run(const SceneObject& root, Visit&& visit) {
        GraphicWalk walk;
        walk.walk(root, std::nullopt, visit);
    }

    static PixelRect intersect(const PixelRect& a, const PixelRect& b) {
        const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    static bool contains(const PixelRect& r, Vec2 px) {
        return px.x >= r.x && px.x <= r.x + r.width && px.y >= r.y && px.y <= r.y + r.height;
    }

private:
    template <class Visit>
    void walk(const SceneObject& o, Clip clip, Visit& visit) {
        if (!o.activeInHierarchy()) return;
        const std::size_t marked = viewports_.size();
        for (const auto& c : o.components())
            if (const auto* view = dynamic_cast<const ScrollView*>(c.get()); view && view->isActiveAndEnabled())
                if (const RectTransform* vp = view->viewport()) viewports_.push_back(&vp->object());
        if (std::find(viewports_.begin(), viewports_.end(), &o) != viewports_.end())
            if (const auto* rt = o.get<RectTransform>())
                clip = clip ? intersect(*clip, rt->pixelRect()) : rt->pixelRect();
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled() && g->rectTransform())
                visit(*g, clip);
        for (const auto& child : o.children()) walk(*child, clip, visit);
        viewports_.resize(marked);
    }

    // Viewport objects of the scroll views on the path from the root; only
    // compared, never followed.
    std::vector<const SceneObject*> viewports_;
};

} // namespace eng
