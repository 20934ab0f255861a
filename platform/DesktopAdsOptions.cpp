/*
 * Turns the option's text into a mode, and the mode with its timings into the script that the ads
 * follow.
 */
#include "platform/DesktopAdsOptions.h"

namespace platform {

std::optional<DesktopAdsOptions::Mode> DesktopAdsOptions::parseMode(std::string_view text) {
    if (text == "fill") return Mode::Fill;
    if (text == "never") return Mode::Never;
    if (text == "fail") return Mode::Fail;
    return std::nullopt;
}

AdScript DesktopAdsOptions::script() const {
    // Fail still fills: the ad loads and only its show fails. Never alone turns loading off.
    return {.fills = mode != Mode::Never,
            .outcome = mode == Mode::Fail ? AdShowOutcome::FailedToShow : AdShowOutcome::RewardThenClosed,
            .loadFrames = loadFrames,
            .showFrames = 1,
            .showSeconds = showSeconds};
}

} // namespace platform
