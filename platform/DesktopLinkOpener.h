#pragma once
#include "platform/LinkOpener.h"

#include <sys/types.h>

#include <vector>

namespace platform {

// Opens links with xdg-open, started directly with its arguments (never through a shell), or
// only logs them when `launchBrowser` is off (headless runs).
class DesktopLinkOpener : public LinkOpener {
public:
    explicit DesktopLinkOpener(bool launchBrowser) : launchBrowser_(launchBrowser) {}
    ~DesktopLinkOpener() override;
    DesktopLinkOpener(const DesktopLinkOpener&) = delete;
    DesktopLinkOpener& operator=(const DesktopLinkOpener&) = delete;

protected:
    void launch(std::string_view url) override;

private:
    // Collects browsers' launchers that have exited, so none is left a zombie.
    void reap();

    bool launchBrowser_;
    std::vector<pid_t> children_;
};

} // namespace platform
