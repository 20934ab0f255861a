#pragma once
#include "engine/TweenMotion.h"
#include "engine/TweenValue.h"

#include <functional>
#include <optional>

namespace eng {

// Moves one value reached through a getter and a setter, from a start to an end.
// With no start given it reads the current value when the tween begins; a relative
// motion's end is an offset from that start.
template <TweenValue T>
class TweenValueMotion : public TweenMotion {
public:
    enum class End { Absolute, Relative };

    TweenValueMotion(std::function<T()> get, std::function<void(T)> set, std::optional<T> start, T end, End endKind)
        : get_(std::move(get)), set_(std::move(set)), start_(start), end_(end), endKind_(endKind) {}

    void begin() override {
        from_ = start_ ? *start_ : get_();
        to_ = endKind_ == End::Relative ? addValue(from_, end_) : end_;
    }
    void apply(float p) override { set_(lerpValue(from_, to_, p)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    std::optional<T> start_;
    T end_;
    End endKind_;
    T from_{}, to_{};
};

} // namespace eng
