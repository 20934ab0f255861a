#pragma once
#include "engine/Ref.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class Component;
class SceneObject;

// Calls components' lifecycle steps in the order the game relies on: wake inside
// instantiate / add, enable and disable inside setActive, start before the first
// step, steps in wake order, destroy deferred to the end of the frame.
class Lifecycle {
public:
    Lifecycle() = default;
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Wakes and enables every component below the roots that may wake now,
    // lower wake priority first, then in hierarchy order.
    void activateTrees(const std::vector<SceneObject*>& roots);
    // Disables every enabled component below `root` (it or an ancestor was hidden).
    void deactivateTree(SceneObject& root);
    void componentAdded(Component& c);
    void componentEnabledChanged(Component& c);

    void runStarts();
    void runFixedSteps();
    void runSteps();
    void runLateSteps();
    void appPause(bool paused);

    void queueDestroy(SceneObject& o);
    void queueDestroy(Component& c);
    // Runs the queued destroys, including those queued while running them.
    void processDestroys();
    // Disable and destroy steps for the whole tree, then its handles read empty.
    void tearDown(SceneObject& root);
    void tearDown(Component& c);
    // Keeps an object taken out of the tree until freeBuried(): code of its own
    // components, or a teardown walking it, may still be running when it goes.
    void bury(std::unique_ptr<SceneObject> object);
    // Frees the buried objects; only where no lifecycle step is running.
    void freeBuried();

    std::size_t awakeCount() const { return wakeOrder_.size() - tombstones_; }

private:
    template <typename F>
    void forEachStarted(F&& f);
    void wake(Component& c);
    void enable(Component& c);
    void queueStart(Component& c);
    void forget(Component& c);
    void compact();

    std::vector<Component*> wakeOrder_;
    std::size_t tombstones_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<SceneObject>> buried_;
};

} // namespace eng
