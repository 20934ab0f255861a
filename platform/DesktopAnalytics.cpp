/*
 * Appends each event to a file that is opened when the first one arrives. A missing folder, a
 * failed open or a failed write sets `broken_`, which is never cleared, so later events return at
 * once without logging again.
 */
#include "platform/DesktopAnalytics.h"

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace platform {

DesktopAnalytics::DesktopAnalytics(std::filesystem::path dataFolder) {
    if (dataFolder.empty()) {
        eng::Log::info("No data folder: analytics events are not written");
        broken_ = true;
        return;
    }
    file_ = dataFolder / kFileName;
}

void DesktopAnalytics::writeLine(std::string line) {
    if (broken_) return;
    if (!out_.is_open()) {
        // Append mode keeps the events of earlier runs.
        if (eng::ensureFolder(file_.parent_path())) out_.open(file_, std::ios::binary | std::ios::app);
        if (!out_.is_open()) {
            eng::Log::error("Cannot open {}: analytics events are not written", file_.string());
            broken_ = true;
            return;
        }
    }
    // Flushed per line so that a run that ends abruptly keeps what it sent.
    out_ << line << '\n' << std::flush;
    if (!out_) {
        eng::Log::error("Cannot write {}: analytics events are not written", file_.string());
        broken_ = true;
    }
}

} // namespace platform
