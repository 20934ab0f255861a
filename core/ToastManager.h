#pragma once
#include "core/IToastCache.h"
#include "core/ObjectPool.h"
#include "core/Singleton.h"

#include <functional>
#include <string>

namespace tap {

// Shows toasts under the current screen's ToastHolder, reusing finished toast objects.
class ToastManager : public Singleton<ToastManager>, public IToastCache {
public:
    // `flag` is not used. onDone runs once the toast has finished, never when it could
    // not be shown.
    void showToast(const std::string& text, bool flag, std::function<void()> onDone);
    void backToCache(eng::SceneObject& toast) override;
    // A new copy of the "Toast" template; nullptr when it is missing.
    eng::SceneObject* CreateToastObject();

protected:
    // Replaces the Singleton's wake, which would register this manager: one placed in a
    // scene must not take over from the kept one, so registering is left to Instance.
    void onWake() override {}

private:
    // Made with the manager, so it is there before any wake.
    ObjectPool pool_;
};

} // namespace tap
