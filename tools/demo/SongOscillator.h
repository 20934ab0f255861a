#pragma once

namespace demo {

// A band-limited saw or pulse (polyBLEP corners), advanced one sample per call.
class SongOscillator {
public:
    explicit SongOscillator(double phase = 0) : phase_(phase) {}

    float saw(double frequency);
    // Its two levels last `width` and 1 - `width` of a cycle; its mean is 0.
    float pulse(double frequency, double width);
    // A plain sine, for bodies and sub-basses.
    float sine(double frequency);

private:
    double advance(double frequency);

    double phase_;
};

} // namespace demo
