#pragma once
#include <cstdint>

namespace eng {

// The engine's clocks for the current frame. Game time and frame steps follow the
// time scale; unscaled steps and real time do not.
class Time {
public:
    double dt() const { return dt_; }
    double unscaledDt() const { return unscaledDt_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtime() const { return realtime_; }
    double sceneTime() const { return sceneTime_; }
    double fixedDt() const { return fixedDt_; }
    double timeScale() const { return timeScale_; }
    std::uint64_t frameCount() const { return frameCount_; }

    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Accumulated times are sums of many steps: compare them with this slack,
    // since 30 x (1/60) is 0.49999999999999994 in double. It also absorbs durations
    // the game keeps in single precision (0.2f is 0.20000000298).
    static constexpr double kTolerance = 1e-6;

    // Advances every clock by one frame of `unscaledStep` seconds.
    void advance(double unscaledStep, double realStep) {
        unscaledDt_ = unscaledStep;
        dt_ = unscaledStep * timeScale_;
        time_ += dt_;
        unscaledTime_ += unscaledDt_;
        sceneTime_ += dt_;
        realtime_ += realStep;
        ++frameCount_;
    }
    void resetSceneTime() { sceneTime_ = 0; }
    void setFixedDt(double step) { fixedDt_ = step; }

private:
    double dt_ = 0, unscaledDt_ = 0, time_ = 0, unscaledTime_ = 0, realtime_ = 0, sceneTime_ = 0;
    double fixedDt_ = 0.02, timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
};

} // namespace eng
