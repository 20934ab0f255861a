#pragma once
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <vector>

namespace tap {

// Reusable scene objects. The owner creates them and registers them with AddUsed; the
// pool hands free ones out again and skips any destroyed elsewhere in the meantime.
class ObjectPool {
public:
    // The first free live object, activated and counted as used; none when no free one is left.
    eng::SceneObject* Get();
    void AddUsed(eng::SceneObject* obj);
    // Back to the free list, set active or inactive. An object that is not handed out
    // is ignored, so one object never reaches two owners.
    void Release(eng::SceneObject* obj, bool active);
    // Back to the free list with its activity unchanged.
    void Release(eng::SceneObject* obj);
    // Deactivates every used object and frees them all, in order.
    void ReleaseAll();
    // Destroys every used, then every free object at once.
    void DestroyAll();

    std::size_t freeCount() const { return freeList_.size(); }
    std::size_t usedCount() const { return usedList_.size(); }
    // The objects handed out, in the order they were handed out.
    const std::vector<eng::Ref<eng::SceneObject>>& used() const { return usedList_; }

private:
    bool takeFromUsed(eng::SceneObject* obj);

    std::vector<eng::Ref<eng::SceneObject>> freeList_;
    std::vector<eng::Ref<eng::SceneObject>> usedList_;
};

} // namespace tap
