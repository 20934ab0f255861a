#pragma once
#include "platform/JsonLineAnalytics.h"

#include <filesystem>
#include <fstream>

namespace platform {

// Analytics on the desktop: each event appended as a JSON line to "analytics.jsonl" in the
// data folder. Without a data folder, or when the file cannot be written, events are dropped
// with one log line.
class DesktopAnalytics : public JsonLineAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit DesktopAnalytics(std::filesystem::path dataFolder);

protected:
    void writeLine(std::string line) override;

private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool broken_ = false;
};

} // namespace platform
