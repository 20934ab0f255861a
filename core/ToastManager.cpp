/*
 * Takes a toast object from the pool, or instantiates one, puts it under the current holder and
 * starts its showing. The toast later calls backToCache, which frees the object for the next call.
 * Without a holder or a template nothing is shown.
 */
#include "core/ToastManager.h"

#include "core/Toast.h"
#include "core/ToastHolder.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Template.h"

#include <utility>

namespace tap {

void ToastManager::showToast(const std::string& text, bool /*flag*/, std::function<void()> onDone) {
    ToastHolder* holder = ToastHolder::Instance.get();
    if (!holder) {
        eng::Log::error("Can not find toast holder. Please add one");
        return;
    }
    eng::SceneObject* toast = pool_.Get();
    if (!toast) {
        toast = CreateToastObject();
        if (!toast) return;
        // A new object enters the pool as in use, so that backToCache can release it like a reused
        // one.
        pool_.AddUsed(toast);
    }
    // A reused toast was switched off when it finished.
    toast->setActive(true);
    toast->setParent(&holder->object());
    // Set after the parent, since the object may come from another holder.
    toast->setLocalScale({1, 1, 1});
    toast->setWorldPosition({0, 0, 0});
    Toast* component = toast->get<Toast>();
    if (!component) {
        eng::Log::error("Toast template has no Toast component; \"{}\" not shown", text);
        return;
    }
    component->showToast(*this, text, std::move(onDone));
}

void ToastManager::backToCache(eng::SceneObject& toast) { pool_.Release(&toast); }

eng::SceneObject* ToastManager::CreateToastObject() {
    const auto toastTemplate = engine().content().loadTemplate("Toast");
    if (!toastTemplate) {
        eng::Log::error("Toast template missing: toast not shown");
        return nullptr;
    }
    return toastTemplate->instantiate(engine());
}

} // namespace tap
