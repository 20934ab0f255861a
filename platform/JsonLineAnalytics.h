#pragma once
#include "platform/Analytics.h"

#include <string>

namespace platform {

// Analytics that writes each call as one line of compact JSON, members in a fixed order:
//   {"event":"initialize"}
//   {"event":"design","name":"Ads:ShowAds:NotMain","value":1}
//   {"event":"progression","status":"Complete","name":"song_index_3","score":1200}
//   {"event":"ad","action":"Show","adType":"Interstitial","network":"first","placement":"unit"}
// A design event without a value has no "value" member; a whole value is written without a point.
class JsonLineAnalytics : public Analytics {
public:
    void initialize() override;
    void designEvent(std::string_view name, std::optional<double> value = std::nullopt) override;
    void progressionEvent(ProgressionStatus status, std::string_view name, int score) override;
    void adEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) override;

protected:
    virtual void writeLine(std::string line) = 0;
};

} // namespace platform
