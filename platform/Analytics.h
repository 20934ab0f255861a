#pragma once
#include <optional>
#include <string_view>

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, FailedShow };
enum class AdType { Interstitial, RewardedVideo };

// The analytics service: design events, progression events and ad events.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void initialize() = 0;
    // "FreePlay:PlaySong:12"; "Ads:ShowAds:NotMain" with the value 1.
    virtual void designEvent(std::string_view name, std::optional<double> value = std::nullopt) = 0;
    // "song_index_3" with the score reached.
    virtual void progressionEvent(ProgressionStatus status, std::string_view name, int score) = 0;
    virtual void adEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) = 0;
};

} // namespace platform
