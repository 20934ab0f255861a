#pragma once
#include "platform/LinkOpener.h"

#include <string>
#include <vector>

namespace platform {

// Link opener for tests: the links that would have opened, in order.
class FakeLinkOpener : public LinkOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    void launch(std::string_view url) override { opened_.emplace_back(url); }

private:
    std::vector<std::string> opened_;
};

} // namespace platform
