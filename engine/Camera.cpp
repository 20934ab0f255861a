/*
 * Converts between screen pixels and world units for an orthographic view, and keeps the list that
 * the main camera is picked from. Enabling appends a camera to that list and disabling takes it
 * out, so list order is enable order. The list is shared by all engines in the process, which is
 * why a lookup has to compare engines. Both conversions read the screen size, the object's
 * position and the half height afresh on each call, so nothing has to be refreshed after a resize
 * or a move.
 */
#include "engine/Camera.h"

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Input.h"
#include "engine/Log.h"

#include <cmath>
#include <vector>

namespace eng {
namespace {

// Enabled cameras of every engine, in the order they were enabled, so that the
// main camera is found without walking the scene.
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

} // namespace

void Camera::registerType() {
    // The comma expression calls add for its effect and yields true; a static's initialiser runs
    // once, so repeated calls register nothing more.
    static const bool registered = (ComponentTypes::add<Camera>("Camera"), true);
    (void)registered;
}

Camera* Camera::main(const Engine& engine) {
    // A ref can read null and a listed camera can belong to another engine, so both are tested
    // before the camera counts.
    for (const Ref<Camera>& ref : enabledCameras())
        if (Camera* c = ref.get(); c && &c->engine() == &engine && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::onEnable() { enabledCameras().emplace_back(this); }

void Camera::onDisable() {
    // Refs that have gone null are dropped in the same sweep, so they do not pile up.
    std::erase_if(enabledCameras(), [this](const Ref<Camera>& ref) { return !ref || ref.get() == this; });
}

Vec2 Camera::screenSize() const {
    const Input& input = engine().input();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

float Camera::aspect() const {
    const Vec2 screen = screenSize();
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

Vec3 Camera::position() const { return object().worldPosition(); }

Vec3 Camera::screenToWorld(Vec2 px, float depth) const {
    const Vec2 screen = screenSize();
    const Vec3 at = position();
    // Without a screen the divisions below would be by zero, so the point straight ahead of the
    // camera is returned.
    if (screen.x <= 0 || screen.y <= 0) return {at.x, at.y, at.z + depth};
    const float halfHeight = size_, halfWidth = size_ * aspect();
    // Pixels become -1..1 across the view, then world units. With size 5 on a 200 x 100 screen the
    // half extents are 10 and 5, so pixel (150, 50) lies 5 units right of the camera and level
    // with it.
    return {at.x + (px.x / screen.x * 2 - 1) * halfWidth, at.y + (px.y / screen.y * 2 - 1) * halfHeight,
            at.z + depth};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Vec2 screen = screenSize();
    const Vec3 at = position();
    const float halfHeight = size_, halfWidth = size_ * aspect();
    // A view of no extent (size 0, or a screen of width 0) would divide by zero; the screen centre
    // stands for every point then.
    if (halfHeight == 0 || halfWidth == 0) return {screen.x / 2, screen.y / 2};
    return {((world.x - at.x) / halfWidth + 1) / 2 * screen.x, ((world.y - at.y) / halfHeight + 1) / 2 * screen.y};
}

void Camera::readFields(const FieldReader& fields) {
    const JsonNode size = fields.node()["size"];
    if (!size.exists()) return;
    if (size.isNumber() && std::isfinite(size.asFloat()) && size.asFloat() > 0)
        size_ = size.asFloat();
    else
        Log::warning("Camera size of {} in {} must be a number above 0, not {}", object().path(),
                     fields.templatePath(), size.compactText());
}

} // namespace eng
