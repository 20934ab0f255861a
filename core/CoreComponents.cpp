#include "core/CoreComponents.h"

#include "core/AlphaLoading.h"
#include "core/AudioManager2.h"
#include "core/ButtonController.h"
#include "core/ButtonSound.h"
#include "core/ImageDownloader.h"
#include "core/NetworkConnectionStatus.h"
#include "core/PlaySoundWhenEnabled.h"
#include "core/PlayWhenEnabled.h"
#include "core/SceneLoading.h"
#include "core/SettingController.h"
#include "core/Toast.h"
#include "core/ToastHolder.h"
#include "core/ToastManager.h"
#include "engine/ComponentTypes.h"
#include "engine/EngineComponents.h"

namespace tap {

void registerCoreComponents() {
    static const bool registered = [] {
        eng::registerEngineComponents();
        eng::ComponentTypes::add<tap::AlphaLoading>("AlphaLoading");
        eng::ComponentTypes::add<tap::AudioManager2>("AudioManager2");
        eng::ComponentTypes::add<tap::ButtonController>("ButtonController");
        eng::ComponentTypes::add<tap::ButtonSound>("ButtonSound");
        eng::ComponentTypes::add<tap::ImageDownloader>("ImageDownloader");
        eng::ComponentTypes::add<tap::NetworkConnectionStatus>("NetworkConnectionStatus");
        eng::ComponentTypes::add<tap::PlaySoundWhenEnabled>("PlaySoundWhenEnabled");
        eng::ComponentTypes::add<tap::PlayWhenEnabled>("PlayWhenEnabled");
        eng::ComponentTypes::add<tap::SceneLoading>("SceneLoading");
        SettingController::registerType();
        eng::ComponentTypes::add<tap::Toast>("Toast");
        eng::ComponentTypes::add<tap::ToastHolder>("ToastHolder");
        eng::ComponentTypes::add<tap::ToastManager>("ToastManager");
        return true;
    }();
    (void)registered;
}

} // namespace tap
