#pragma once
#include <string_view>

namespace platform {

// Opens web links in the system browser. Only http and https links are opened, since some
// come from downloaded feeds: anything else (file:, javascript:, intent:, ...) is refused and
// logged.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // False when refused.
    bool open(std::string_view url);

    // "http://" or "https://" in any case, then a host; no spaces or control bytes anywhere.
    static bool isOpenable(std::string_view url);

protected:
    // Called with openable links only.
    virtual void launch(std::string_view url) = 0;
};

} // namespace platform
