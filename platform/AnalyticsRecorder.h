#pragma once
#include "platform/JsonLineAnalytics.h"

#include <string>
#include <vector>

namespace platform {

// Analytics for tests: keeps every event as the JSON line the desktop would write.
class AnalyticsRecorder : public JsonLineAnalytics {
public:
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

protected:
    void writeLine(std::string line) override { lines_.push_back(std::move(line)); }

private:
    std::vector<std::string> lines_;
};

} // namespace platform
