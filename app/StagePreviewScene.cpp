/*
 * Loads a map template, instantiates it and sets an orthographic-style frame around its singers.
 * The camera comes first and is aimed last, because its size and position depend on the bounds of
 * sprites that exist only after the map is instantiated. singersBounds gathers those bounds with
 * join, and an empty result ends the set-up early.
 */
#include "app/StagePreviewScene.h"

#include "content/Character.h"
#include "content/MapData.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"

#include <algorithm>
#include <optional>

namespace app {
namespace {

// Room around the singers, as a share of the framed size.
constexpr float kMargin = 1.06f;
constexpr float kCameraDepth = -10;

// Works in the plane only: z is dropped and the result has no depth. Boxes spanning x -3 to -1 and
// 1 to 4 join into -3 to 4, with centre 0.5 and width 7.
eng::Bounds join(const eng::Bounds& a, const eng::Bounds& b) {
    const eng::Vec3 lo{std::min(a.min().x, b.min().x), std::min(a.min().y, b.min().y), 0};
    const eng::Vec3 hi{std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y), 0};
    return {(lo + hi) * 0.5f, hi - lo};
}

// The box around the sprites of the map's player, opponent and girlfriend.
std::optional<eng::Bounds> singersBounds(const tap::MapData& map) {
    std::optional<eng::Bounds> framed;
    for (const eng::Ref<tap::Character>& singer : {map.myPlayer, map.opPlayer, map.girlFriendPlayer}) {
        // A singer the map lacks, or one without a sprite, is passed over, so one singer is enough
        // for a frame.
        if (!singer) continue;
        const auto* sprite = singer->object().getInChildren<eng::SpriteRenderer>(true);
        if (!sprite) continue;
        const eng::Bounds b = sprite->worldBounds();
        // The first box is taken as it is; joining it with an empty box at the origin would
        // stretch the frame towards 0, 0.
        framed = framed ? join(*framed, b) : b;
    }
    return framed;
}

} // namespace

void buildStagePreview(eng::Engine& engine, std::string_view mapPath) {
    eng::SceneObject* cameraObject = engine.createObject("Main Camera");
    cameraObject->setLocalPosition({0, 0, kCameraDepth});
    auto* camera = cameraObject->add<eng::Camera>();

    const auto map = engine.content().loadTemplate(mapPath);
    if (!map) {
        eng::Log::error("Stage preview: no map {}", mapPath);
        return;
    }
    eng::SceneObject* root = map->instantiate(engine);
    const auto* data = root ? root->get<tap::MapData>() : nullptr;
    const std::optional<eng::Bounds> framed = data ? singersBounds(*data) : std::nullopt;
    if (!framed) {
        eng::Log::error("Stage preview: map {} has no singers to frame", mapPath);
        return;
    }
    // Fit the singers' box whole, whichever of its sides is the tighter on this screen.
    const float halfHeight = std::max(framed->size.y / 2, framed->size.x / 2 / camera->aspect());
    // The size is half the visible height, so the width is divided by the aspect to compare. A box
    // 12 wide and 6 high at 16:9 needs 3 for its height and 3.375 for its width; 3.375 wins and
    // the margin makes it about 3.58.
    camera->setSize(halfHeight * kMargin);
    cameraObject->setLocalPosition({framed->center.x, framed->center.y, kCameraDepth});
    eng::Log::info("Stage preview of {}", mapPath);
}

void buildStagePreviewScene(eng::Engine& engine) { buildStagePreview(engine, kStagePreviewMap); }

} // namespace app
