/*
 * Moves references between a free list and a used list; a handed-out object comes back through
 * takeFromUsed or ReleaseAll. Get takes from the front and releases append, so the object free the
 * longest is reused first.
 */
#include "core/ObjectPool.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace tap {

eng::SceneObject* ObjectPool::Get() {
    while (!freeList_.empty()) {
        eng::Ref<eng::SceneObject> next = freeList_.front();
        freeList_.erase(freeList_.begin());
        eng::SceneObject* obj = next.get();
        // A skipped entry has already left the free list, so dead objects are dropped here for
        // good.
        if (!obj || obj->destroyQueued()) continue;
        usedList_.push_back(next);
        obj->setActive(true);
        return obj;
    }
    return nullptr;
}

void ObjectPool::AddUsed(eng::SceneObject* obj) { usedList_.emplace_back(obj); }

bool ObjectPool::takeFromUsed(eng::SceneObject* obj) {
    auto it = std::find_if(usedList_.begin(), usedList_.end(),
                           [obj](const eng::Ref<eng::SceneObject>& r) { return r.get() == obj; });
    // The null test matters: an entry whose object is gone also yields null and would match.
    if (!obj || it == usedList_.end()) {
        eng::Log::debug("Pool release of an object that is not handed out ignored");
        return false;
    }
    usedList_.erase(it);
    freeList_.emplace_back(obj);
    return true;
}

void ObjectPool::Release(eng::SceneObject* obj, bool active) {
    if (takeFromUsed(obj)) obj->setActive(active);
}

void ObjectPool::Release(eng::SceneObject* obj) { takeFromUsed(obj); }

void ObjectPool::ReleaseAll() {
    for (auto& used : usedList_) {
        if (eng::SceneObject* obj = used.get()) obj->setActive(false);
        // Dead references move over too and count in freeCount until Get discards them.
        freeList_.push_back(used);
    }
    usedList_.clear();
}

void ObjectPool::DestroyAll() {
    for (auto* list : {&usedList_, &freeList_}) {
        for (auto& entry : *list)
            if (eng::SceneObject* obj = entry.get()) obj->engine().destroyNow(obj);
        list->clear();
    }
}

} // namespace tap
