/*
 * Stands in for a banner: load results go out as signals, while show and hide only record the call
 * and set a wish that isVisible() combines with the load state.
 */
#include "platform/BannerAd.h"

#include <algorithm>
#include <cmath>

namespace platform {

BannerAd::BannerAd(eng::Engine& engine, std::string unitId, BannerSize size, AdScript script, AdCallLog log)
    : StandInAd(engine, "banner", std::move(unitId), script, std::move(log)), size_(size) {}

std::shared_ptr<BannerAd> BannerAd::create(eng::Engine& engine, std::string unitId, BannerSize size, AdScript script,
                                           AdCallLog log) {
    return std::shared_ptr<BannerAd>(new BannerAd(engine, std::move(unitId), size, script, std::move(log)));
}

BannerSize BannerAd::adaptiveSize(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    // A 1080 x 1920 screen gives 169, under its limit of 288; 1920 x 1080 gives 300, cut to 162.
    const int shaped = static_cast<int>(std::lround(screenWidth * 50.0 / 320.0));
    // Kept at 50 or more because std::clamp needs its upper bound not below its lower.
    const int tallest = std::max(50, static_cast<int>(std::lround(screenHeight * 0.15)));
    return {screenWidth, std::clamp(shaped, 50, tallest)};
}

void BannerAd::load() {
    startLoad([this](bool filled) {
        if (filled)
            onLoaded.emit();
        else
            onFailedToLoad.emit("No ad to show");
    });
}

void BannerAd::show() {
    record("show");
    wanted_ = true;
}

void BannerAd::hide() {
    record("hide");
    wanted_ = false;
}

} // namespace platform
