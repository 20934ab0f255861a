/*
 * Sizes and places one canvas tree in two recursive passes, both of which skip an inactive object
 * with its whole subtree.
 */
#include "engine/UiLayout.h"

#include "engine/ContentSizeFitter.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace eng {
namespace {

// The first match that is active and enabled; a disabled one does not hide a later one.
template <class T>
T* activeComponent(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

void fitFromLeaves(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& child : o.children()) fitFromLeaves(*child);
    if (ContentSizeFitter* fitter = activeComponent<ContentSizeFitter>(o)) fitter->fit();
}

// Works on the parent before its children, since a group may change the rectangles that the
// recursion visits next.
void arrangeFromRoot(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* rt = o.get<RectTransform>()) rt->refreshAnchor();
    if (LayoutGroup* group = activeComponent<LayoutGroup>(o)) group->arrange();
    for (const auto& child : o.children()) arrangeFromRoot(*child);
}

} // namespace

Vec2 preferredSize(const SceneObject& element) {
    if (const LayoutGroup* group = activeComponent<LayoutGroup>(element)) return group->preferredSize();
    Vec2 size{};
    for (const auto& c : element.components())
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
            const Vec2 s = g->preferredSize();
            // Widest and tallest may come from different graphics: 100x20 and 60x40 give 100x40.
            size = {std::max(size.x, s.x), std::max(size.y, s.y)};
        }
    return size;
}

void layoutTree(SceneObject& root) {
    fitFromLeaves(root);
    arrangeFromRoot(root);
}

} // namespace eng
