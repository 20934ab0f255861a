/*
 * Turns the active sprite renderers and particle systems into screen-space quads. draw() collects
 * them as Drawables, sorts them and then adds the quads of each in turn, so the list's order is
 * the painting order. A particle system is sorted as one item by its object's depth, so its
 * particles do not interleave with sprites.
 */
#include "engine/WorldPass.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

// One item to sort. Exactly one of the two pointers is set, which tells draw() how to draw it;
// both only borrow the component for the length of one draw() call.
struct Drawable {
    int sortingOrder;
    float z;
    std::uint64_t created;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
};

// The sprite's rectangle of its texture, as texture coordinates (v counts down).
std::array<Vec2, 4> uvsOf(const Sprite& s) {
    // A sprite's y counts up from the texture's bottom, hence the 1 - ... below. In a 256 x 128
    // texture, a 64 x 32 sprite at (64, 32) gets left 0.25, right 0.5, bottom 0.75 and top 0.5.
    const auto w = static_cast<float>(s.texture->width), h = static_cast<float>(s.texture->height);
    if (w <= 0 || h <= 0) return DrawQuad{}.uvs;
    const float left = s.x / w, right = (s.x + s.width) / w;
    const float bottom = 1 - s.y / h, top = 1 - (s.y + s.height) / h;
    return {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
}

// A rectangle of `pose`'s local space, on screen.
DrawQuad quadOf(const Camera& camera, const Pose& pose, Vec2 min, Vec2 max, const Sprite* sprite, Color color) {
    DrawQuad q;
    // Same corner order as uvsOf: bottom left, bottom right, top right, top left. Changing one
    // without the other would turn or mirror the picture.
    const Vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    for (std::size_t i = 0; i < 4; ++i) q.corners[i] = camera.worldToScreen(pose.apply({local[i].x, local[i].y, 0}));
    if (sprite) {
        q.texture = sprite->texture;
        q.uvs = uvsOf(*sprite);
    }
    q.color = color;
    return q;
}

void drawSprite(const Camera& camera, const SpriteRenderer& r, DrawList& out) {
    const Sprite& s = *r.sprite();
    out.add(quadOf(camera, r.object().worldPose(), s.localMin(), s.localMax(), &s, r.color()));
}

void drawParticles(const Camera& camera, const ParticleSystem& system, DrawList& out) {
    // Without a textured sprite the particles still draw, as quads with colour only.
    const Sprite* sprite = system.settings().sprite && system.settings().sprite->texture
                               ? system.settings().sprite.get()
                               : nullptr;
    for (const ParticleSystem::Particle& p : system.particles()) {
        const float half = p.size / 2;
        // Only the particle's position goes in; the emitter object's pose is not applied here.
        Pose at;
        at.position = p.position;
        out.add(quadOf(camera, at, {-half, -half}, {half, half}, sprite, system.colorOf(p)));
    }
}

std::vector<Drawable> drawables(Engine& engine) {
    std::vector<Drawable> found;
    for (Component* c : engine.findAll<Component>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<const SpriteRenderer*>(c)) {
            // A sprite without a texture (made by hand for its bounds) has nothing to show.
            if (r->sprite() && r->sprite()->texture)
                found.push_back({r->sortingOrder(), r->object().worldPosition().z, r->creationIndex(), r, nullptr});
        } else if (auto* p = dynamic_cast<const ParticleSystem*>(c)) {
            if (!p->particles().empty())
                found.push_back(
                    {p->settings().sortingOrder, p->object().worldPosition().z, p->creationIndex(), nullptr, p});
        }
    }
    return found;
}

} // namespace

std::uint64_t WorldPass::nextCreationIndex() {
    // One counter for the whole process, so sprites and emitters share a single order.
    static std::uint64_t next = 0;
    return next++;
}

void WorldPass::draw(Engine& engine, DrawList& out) {
    const Camera* camera = Camera::main(engine);
    if (!camera) return;
    std::vector<Drawable> items = drawables(engine);
    // The camera looks along +z: larger z is farther away and drawn first.
    std::sort(items.begin(), items.end(), [](const Drawable& a, const Drawable& b) {
        // Items with (order, z) of (1, 9), (0, 2) and (0, 5) are painted as (0, 5), (0, 2), (1,
        // 9).
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        // std::sort does not keep the order of equal items, so without this tie-break overlapping
        // items could swap places.
        return a.created < b.created;
    });
    for (const Drawable& d : items) {
        if (d.sprite) drawSprite(*camera, *d.sprite, out);
        else drawParticles(*camera, *d.particles, out);
    }
}

} // namespace eng
