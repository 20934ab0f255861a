/*
 * Looks up clips and controllers by path, parsing content data only when no live result made from
 * the same data exists. Both kinds go through load, and reading a controller calls back into clip,
 * so controllers and direct callers share the same clip objects.
 */
#include "engine/AnimationLibrary.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/SpriteAtlas.h"

#include <utility>

namespace eng {
namespace {

constexpr std::string_view kAssetPrefix = "res:";

std::string_view withoutAssetPrefix(std::string_view ref) {
    return ref.substr(0, kAssetPrefix.size()) == kAssetPrefix ? ref.substr(kAssetPrefix.size()) : ref;
}

} // namespace

template <class T, class Parse>
std::shared_ptr<const T> AnimationLibrary::load(Cache<T>& cache, std::string_view ref, Parse parse) {
    const std::string_view path = withoutAssetPrefix(ref);
    const std::shared_ptr<const DataAsset> data = content_.loadData(path);
    if (!data) return nullptr;
    // The cache holds only weak pointers: an entry stays in the map after its result is gone, and
    // the next request parses again.
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(std::string(path), Entry<T>{}).first;
    Entry<T>& entry = it->second;
    // `data` is not null here, so an expired source cannot match it.
    if (std::shared_ptr<const T> parsed = entry.parsed.lock(); parsed && entry.source.lock() == data) return parsed;
    std::shared_ptr<const T> parsed = parse(std::string(path), data->json);
    // A failed parse is stored as null, so it is tried again on the next request.
    entry = {data, parsed};
    return parsed;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view path) {
    return load(clips_, path, [this](std::string plainPath, const Json& json) {
        return AnimationClip::fromJson(std::move(plainPath), json,
                                       [this](std::string_view ref) { return resolveSprite(content_, ref); });
    });
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(std::string_view path) {
    return load(controllers_, path, [this](std::string plainPath, const Json& json) {
        return AnimatorController::fromJson(std::move(plainPath), json,
                                            [this](std::string_view clipPath) { return clip(clipPath); });
    });
}

AnimationLibrary& animationLibrary(Engine& engine) {
    if (AnimationLibrary* library = engine.services().get<AnimationLibrary>()) return *library;
    auto library = std::make_shared<AnimationLibrary>(engine.content());
    // The local pointer ends with this function; the share given to the services is what the
    // returned reference relies on.
    engine.services().set(library);
    return *library;
}

} // namespace eng
