/*
 * Ties the name a template writes for a component to the C++ class that is created for it.
 * Everything happens in one function, which has to run before a template using these names is
 * loaded. A new shared component needs both its include and its line here, since add is
 * instantiated with the class itself.
 */
#include "core/CoreComponents.h"

#include "core/AlphaLoading.h"
#include "core/AnimationClipTrigger.h"
#include "core/AnimationTick.h"
#include "core/AnimationTrigger.h"
#include "core/AudioManager2.h"
#include "core/ButtonController.h"
#include "core/ButtonSound.h"
#include "core/CanvasHelper.h"
#include "core/CanvasScaleMatchModifier.h"
#include "core/DoTrigger.h"
#include "core/GameStatic.h"
#include "core/HideWhenDisabled.h"
#include "core/HighScore.h"
#include "core/ImageAnimate.h"
#include "core/ImageDownloader.h"
#include "core/ImageScaleTick.h"
#include "core/LevelController.h"
#include "core/LogicTrigger.h"
#include "core/MovingLoop.h"
#include "core/MovingLopUI.h"
#include "core/NetworkConnectionStatus.h"
#include "core/NumberRunning.h"
#include "core/PlaySoundTrigger.h"
#include "core/PlaySoundWhenEnabled.h"
#include "core/PlayWhenEnabled.h"
#include "core/RotationLoop.h"
#include "core/SceneLoading.h"
#include "core/SettingController.h"
#include "core/ShakeRandom.h"
#include "core/ShowAnimation.h"
#include "core/ShowAnimationTranform.h"
#include "core/TimeCountDown.h"
#include "core/Toast.h"
#include "core/ToastHolder.h"
#include "core/ToastManager.h"
#include "engine/ComponentTypes.h"
#include "engine/EngineComponents.h"

namespace tap {

// May be called repeatedly, for instance by each of several engines in one process: the work hangs
// on a local static, so only the first call registers and the rest fall straight through.
void registerCoreComponents() {
    // The language runs this initialiser once, even if threads race to it; the bool exists only to
    // give the lambda something to initialise.
    static const bool registered = [] {
        // The engine's own types come along with the core ones, so a caller of this function needs
        // no separate call for them.
        eng::registerEngineComponents();
        // The string is what templates contain, so it is data rather than a label: renaming a
        // class leaves it alone, while changing it means changing the templates that use it.
        eng::ComponentTypes::add<tap::AlphaLoading>("AlphaLoading");
        eng::ComponentTypes::add<tap::AnimationClipTrigger>("AnimationClipTrigger");
        eng::ComponentTypes::add<tap::AnimationTick>("AnimationTick");
        eng::ComponentTypes::add<tap::AnimationTrigger>("AnimationTrigger");
        eng::ComponentTypes::add<tap::AudioManager2>("AudioManager2");
        eng::ComponentTypes::add<tap::ButtonController>("ButtonController");
        eng::ComponentTypes::add<tap::ButtonSound>("ButtonSound");
        eng::ComponentTypes::add<tap::CanvasHelper>("CanvasHelper");
        eng::ComponentTypes::add<tap::CanvasScaleMatchModifier>("CanvasScaleMatchModifier");
        // A usable type in its own right: its Trigger() does nothing, so a holder can fire a plain
        // one without effect.
        eng::ComponentTypes::add<tap::DoTrigger>("DoTrigger");
        eng::ComponentTypes::add<tap::GameStatic>("GameStatic");
        eng::ComponentTypes::add<tap::HideWhenDisabled>("HideWhenDisabled");
        eng::ComponentTypes::add<tap::HighScore>("HighScore");
        eng::ComponentTypes::add<tap::ImageAnimate>("ImageAnimate");
        eng::ComponentTypes::add<tap::ImageDownloader>("ImageDownloader");
        eng::ComponentTypes::add<tap::ImageScaleTick>("ImageScaleTick");
        eng::ComponentTypes::add<tap::LevelController>("LevelController");
        eng::ComponentTypes::add<tap::LogicTrigger>("LogicTrigger");
        eng::ComponentTypes::add<tap::MovingLoop>("MovingLoop");
        // The spelling is part of the name and has to match the templates letter for letter, as
        // with "ShowAnimationTranform" below.
        eng::ComponentTypes::add<tap::MovingLopUI>("MovingLopUI");
        eng::ComponentTypes::add<tap::NetworkConnectionStatus>("NetworkConnectionStatus");
        eng::ComponentTypes::add<tap::NumberRunning>("NumberRunning");
        eng::ComponentTypes::add<tap::PlaySoundTrigger>("PlaySoundTrigger");
        eng::ComponentTypes::add<tap::PlaySoundWhenEnabled>("PlaySoundWhenEnabled");
        eng::ComponentTypes::add<tap::PlayWhenEnabled>("PlayWhenEnabled");
        eng::ComponentTypes::add<tap::RotationLoop>("RotationLoop");
        eng::ComponentTypes::add<tap::SceneLoading>("SceneLoading");
        // This class does its own registering, so its template name is not visible in this list.
        SettingController::registerType();
        eng::ComponentTypes::add<tap::ShakeRandom>("ShakeRandom");
        eng::ComponentTypes::add<tap::ShowAnimation>("ShowAnimation");
        eng::ComponentTypes::add<tap::ShowAnimationTranform>("ShowAnimationTranform");
        eng::ComponentTypes::add<tap::TimeCountDown>("TimeCountDown");
        eng::ComponentTypes::add<tap::Toast>("Toast");
        eng::ComponentTypes::add<tap::ToastHolder>("ToastHolder");
        eng::ComponentTypes::add<tap::ToastManager>("ToastManager");
        return true;
    }();
    (void)registered;
}

} // namespace tap
