#pragma once

namespace eng {
class SceneObject;
}

namespace tap {

// Where a finished toast goes back to. Implemented by components, so a toast holds its
// cache weakly and simply stops returning once the cache is gone.
class IToastCache {
public:
    virtual ~IToastCache() = default;
    virtual void backToCache(eng::SceneObject& toast) = 0;
};

} // namespace tap
