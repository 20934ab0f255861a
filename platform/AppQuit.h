#pragma once

namespace platform {

// Ends the application.
class AppQuit {
public:
    virtual ~AppQuit() = default;
    virtual void quit() = 0;
};

} // namespace platform
