#pragma once
#include "engine/Component.h"
#include "engine/Vec.h"

namespace eng {

// An orthographic camera looking along +z from its object's world position; its
// rotation and scale are not used. The screen is the engine's input screen, in
// pixels with the origin at the bottom left. Template type "Camera", field "size".
class Camera : public Component {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    // The camera enabled first among the active, enabled cameras of this engine;
    // nullptr when there is none.
    static Camera* main(const Engine& engine);

    // Half the height of the view, in world units.
    float size() const { return size_; }
    void setSize(float halfHeight) { size_ = halfHeight; }
    // Screen width / height (1 for a screen without height).
    float aspect() const;
    Vec3 position() const;

    // The world point under a pixel, `depth` units in front of the camera.
    Vec3 screenToWorld(Vec2 px, float depth = 0) const;
    // The pixel a world point shows at.
    Vec2 worldToScreen(Vec3 world) const;

    void readFields(const FieldReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Vec2 screenSize() const;

    float size_ = 5;
};

} // namespace eng
