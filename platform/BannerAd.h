#pragma once
#include "engine/Signal.h"
#include "platform/StandInAd.h"

namespace platform {

struct BannerSize {
    int width = 0;
    int height = 0;
};

// The first network's banner: the full screen width, anchored at the bottom of the screen.
// Shown only once loaded; hiding keeps it loaded.
class BannerAd : public StandInAd {
public:
    static std::shared_ptr<BannerAd> create(eng::Engine& engine, std::string unitId, BannerSize size, AdScript script,
                                            AdCallLog log);
    // The adaptive size for the full width of a screen in its current orientation: the standard
    // 320 x 50 shape, at least 50 pixels high and at most 15% of the screen height.
    static BannerSize adaptiveSize(int screenWidth, int screenHeight);

    void load();
    void show();
    void hide();
    // Loaded and asked to show.
    bool isVisible() const { return wanted_ && isLoaded(); }
    int widthInPixels() const { return size_.width; }
    int heightInPixels() const { return size_.height; }

    eng::Signal<> onLoaded;
    eng::Signal<const std::string&> onFailedToLoad;

private:
    BannerAd(eng::Engine& engine, std::string unitId, BannerSize size, AdScript script, AdCallLog log);

    BannerSize size_;
    bool wanted_ = false;
};

} // namespace platform
