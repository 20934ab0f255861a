#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DrawList.h"

namespace eng {

class RectTransform;

// Something a canvas draws in its element's rectangle: images, texts. A raycast
// target catches the pointer (and hides what is below it from clicks).
// Fields every graphic reads from templates: "color" ([r, g, b, a]), "alpha",
// "raycastTarget".
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;

    // Adds this graphic's quads in screen pixels; the UI pass calls it in hierarchy order.
    virtual void draw(DrawList& out) const = 0;
    // Size the content wants (a text's laid-out size); zero when it has no preference.
    virtual Vec2 preferredSize() const { return {0, 0}; }

    void readFields(const FieldReader& fields) override;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace eng
