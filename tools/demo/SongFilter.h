#pragma once

namespace demo {

// A two-pole filter (the usual biquad forms), run one sample at a time.
class SongFilter {
public:
    static SongFilter lowPass(double cutoff, double q = 0.7071);
    static SongFilter highPass(double cutoff, double q = 0.7071);
    // Peak gain 1 at `centre`.
    static SongFilter bandPass(double centre, double q);

    // Retunes a low-pass in place, keeping its state, for sweeps.
    void setLowPass(double cutoff, double q = 0.7071);

    float process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

} // namespace demo
