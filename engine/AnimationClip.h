#pragma once
#include "engine/Color.h"
#include "engine/Json.h"
#include "engine/Sprite.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What a curve drives on its target object.
enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha, Color, Active, Sprite };

// Keyed values over time and timed hook calls, read from content (the format is described
// in AnimationLibrary.h). Immutable once read, and shared by everything that plays it.
class AnimationClip {
public:
    struct Curve {
        AnimatedProperty property = AnimatedProperty::PositionX;
        // The target below the playing object ("Child/Sub"); empty for the object itself.
        std::string path;
        // Holds each key's value until the next key; the active flag and sprites always do.
        bool stepped = false;
        // Ascending; keys at the same time keep their order, so a curve can jump.
        std::vector<double> times;
        // One value per time in exactly one of these, by property: colours for Color,
        // sprites for Sprite, numbers for the rest (the active flag as 0 or 1).
        std::vector<float> numbers;
        std::vector<Color> colors;
        std::vector<std::shared_ptr<const Sprite>> sprites;

        float numberAt(double time) const;
        Color colorAt(double time) const;
        const std::shared_ptr<const Sprite>& spriteAt(double time) const;

    private:
        // The key before `time` and the following one with the share of the way between them.
        struct Segment {
            std::size_t from, to;
            float share;
        };
        Segment segmentAt(double time) const;
    };

    struct Event {
        double time = 0;
        std::string hook;
        // Absent when the event has no argument; the hook then sees a missing node.
        std::optional<Json> arg;
    };

    using SpriteLookup = std::function<std::shared_ptr<const Sprite>(std::string_view ref)>;

    // Reads a clip. Entries that make no sense are logged with `path` and skipped; a value
    // that is not an object gives nullptr.
    static std::shared_ptr<const AnimationClip> fromJson(std::string path, const Json& json,
                                                         const SpriteLookup& sprites);

    const std::string& path() const { return path_; }
    // The last segment of the path ("idle" for "anim/hero/idle").
    std::string_view name() const;
    double length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Curve>& curves() const { return curves_; }
    // Ordered by time.
    const std::vector<Event>& events() const { return events_; }

    // True only the first time for each hook name, so an unknown hook is logged once per clip.
    bool firstReportOf(std::string_view hook) const;

private:
    AnimationClip() = default;

    std::string path_;
    double length_ = 0;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
    mutable std::set<std::string, std::less<>> reportedHooks_;
};

} // namespace eng
