/*
 * Builds an AnimationClip from JSON and samples its curves. fromJson checks curves, keys and
 * events one by one, so a bad entry costs a warning and not the whole clip, and it puts keys and
 * events in time order before storing them. The binary search in segmentAt rests on that order.
 * numberAt, colorAt and spriteAt read the one value array that fromJson filled for the curve's
 * property, so a caller must pick the sampler that fits the property; another would index an empty
 * array.
 */
#include "engine/AnimationClip.h"

#include "engine/FieldValues.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/TweenValue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace eng {
namespace {

struct PropertyName {
    std::string_view name;
    AnimatedProperty property;
};

// Names are compared whole, so "color" and "color.a" cannot be mistaken for each other whatever
// their order. Keep the array size equal to the number of rows: a spare row would be a nameless
// entry mapped to PositionX.
constexpr std::array<PropertyName, 9> kProperties{{
    {"position.x", AnimatedProperty::PositionX},
    {"position.y", AnimatedProperty::PositionY},
    {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},
    {"rotation", AnimatedProperty::Rotation},
    {"color.a", AnimatedProperty::Alpha},
    {"color", AnimatedProperty::Color},
    {"active", AnimatedProperty::Active},
    {"sprite", AnimatedProperty::Sprite},
}};

std::optional<AnimatedProperty> propertyNamed(std::string_view name) {
    for (const PropertyName& p : kProperties)
        if (p.name == name) return p.property;
    return std::nullopt;
}

bool isTime(const JsonNode& t) { return t.isNumber() && std::isfinite(t.asDouble()) && t.asDouble() >= 0; }

// One key as read, before the keys of a curve are sorted and split by kind.
struct Key {
    double time = 0;
    // Only the member that fits the curve's property is filled; the others keep their defaults and
    // are not copied into the curve.
    float number = 0;
    Color color;
    std::shared_ptr<const Sprite> sprite;
};

// Fills the key's value for `property`; false when the value does not fit it.
bool readValue(AnimatedProperty property, const JsonNode& v, const AnimationClip::SpriteLookup& sprites, Key& key) {
    switch (property) {
    case AnimatedProperty::Color: {
        const std::optional<Color> c = colorValue(v);
        if (c) key.color = *c;
        return c.has_value();
    }
    case AnimatedProperty::Sprite:
        if (!v.isString()) return false;
        // A missing lookup counts like an unresolved reference: the key is refused, so no curve
        // ever stores a null sprite.
        key.sprite = sprites ? sprites(v.textOr()) : nullptr;
        return key.sprite != nullptr;
    case AnimatedProperty::Active:
        if (!v.isBool() && !v.isNumber()) return false;
        // Any number other than zero means active: 0.2 is stored as 1.
        key.number = (v.isBool() ? v.asBool() : v.asDouble() != 0) ? 1.0f : 0.0f;
        return true;
    default:
        if (!v.isNumber()) return false;
        key.number = v.asFloat();
        // Checked after the conversion to float, since that is the value the curve stores and
        // blends.
        return std::isfinite(key.number);
    }
}

} // namespace

// Before the first key this gives the first key, after the last key the last one, both with a
// share of 0. Needs at least one key, which fromJson ensures by dropping curves without any.
AnimationClip::Curve::Segment AnimationClip::Curve::segmentAt(double time) const {
    // Finds the first key strictly later than `time`. With times 0, 1, 1, 2 and time 1 that is the
    // key at 2, so the second key at 1 is used and the jump has happened.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    if (after == times.begin()) return {0, 0, 0};
    const auto from = static_cast<std::size_t>(after - times.begin()) - 1;
    if (after == times.end() || stepped) return {from, from, 0};
    // Cannot be zero: times[from] is at most `time` and *after is greater. For keys at 1 and 2 and
    // time 1.25 the share is 0.25.
    const double span = *after - times[from];
    return {from, from + 1, static_cast<float>((time - times[from]) / span)};
}

float AnimationClip::Curve::numberAt(double time) const {
    const Segment s = segmentAt(time);
    return lerpValue(numbers[s.from], numbers[s.to], s.share);
}

Color AnimationClip::Curve::colorAt(double time) const {
    const Segment s = segmentAt(time);
    return lerpValue(colors[s.from], colors[s.to], s.share);
}

// The reference points into the curve, so it is valid only while the clip lives.
const std::shared_ptr<const Sprite>& AnimationClip::Curve::spriteAt(double time) const {
    return sprites[segmentAt(time).from];
}

std::shared_ptr<const AnimationClip> AnimationClip::fromJson(std::string path, const Json& json,
                                                             const SpriteLookup& sprites) {
    const JsonNode root(json);
    if (!root.isObject()) {
        Log::error("Animation clip {} is not a JSON object", path);
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not call.
    std::shared_ptr<AnimationClip> clip(new AnimationClip());
    // `path` is moved from here, so later messages use clip->path_.
    clip->path_ = std::move(path);
    clip->loop_ = root["loop"].asBool();
    double lastTime = 0;

    const std::vector<JsonNode> curves = root["curves"].items();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const JsonNode& node = curves[i];
        const std::string propertyText = node["property"].textOr();
        const std::optional<AnimatedProperty> property = propertyNamed(propertyText);
        if (!property) {
            Log::warning("Animation clip {}: curve {} has an unknown property \"{}\"; skipped", clip->path_, i,
                         propertyText);
            continue;
        }
        Curve curve;
        curve.property = *property;
        curve.path = node["path"].textOr();
        const std::string interpolation = node["interpolation"].textOr("linear");
        if (interpolation != "linear" && interpolation != "step")
            Log::warning("Animation clip {}: curve {} has an unknown interpolation \"{}\"; linear used", clip->path_,
                         i, interpolation);
        // A value halfway between on and off, or between two sprites, means nothing, so these two
        // step even when the content says "linear".
        curve.stepped = interpolation == "step" || *property == AnimatedProperty::Active ||
                        *property == AnimatedProperty::Sprite;

        std::vector<Key> keys;
        const std::vector<JsonNode> keyNodes = node["keys"].items();
        for (std::size_t k = 0; k < keyNodes.size(); ++k) {
            Key key;
            key.time = keyNodes[k]["t"].asDouble();
            // The time was converted above before being checked; a key that fails here is dropped
            // with it.
            if (!isTime(keyNodes[k]["t"]) || !readValue(*property, keyNodes[k]["v"], sprites, key)) {
                Log::warning("Animation clip {}: key {} of the {} curve is not a time and a fitting value; skipped",
                             clip->path_, k, propertyText);
                continue;
            }
            keys.push_back(std::move(key));
        }
        if (keys.empty()) {
            Log::warning("Animation clip {}: the {} curve has no usable keys; skipped", clip->path_, propertyText);
            continue;
        }
        // Content may list keys in any order. The sort must be stable, or two keys at the same
        // time could swap and turn a jump around.
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        for (Key& key : keys) {
            curve.times.push_back(key.time);
            if (*property == AnimatedProperty::Color)
                curve.colors.push_back(key.color);
            else if (*property == AnimatedProperty::Sprite)
                curve.sprites.push_back(std::move(key.sprite));
            else
                curve.numbers.push_back(key.number);
        }
        lastTime = std::max(lastTime, curve.times.back());
        clip->curves_.push_back(std::move(curve));
    }

    std::vector<Event> events;
    for (const JsonNode& node : root["events"].items()) {
        Event event{node["t"].asDouble(), node["hook"].textOr(), std::nullopt};
        if (!isTime(node["t"]) || event.hook.empty()) {
            Log::warning("Animation clip {}: an event without a time or hook name is skipped", clip->path_);
            continue;
        }
        if (const JsonNode arg = node["arg"]; !arg.isMissing()) event.arg = *arg.raw();
        lastTime = std::max(lastTime, event.time);
        events.push_back(std::move(event));
    }

    const JsonNode length = root["length"];
    // The fallback covers kept keys and events only; skipped ones do not lengthen the clip.
    clip->length_ = lastTime;
    if (isTime(length))
        clip->length_ = length.asDouble();
    else if (!length.isMissing())
        Log::warning("Animation clip {}: length {} is not a time; the last key's time is used", clip->path_,
                     length.compactText());

    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    for (Event& event : events) {
        // Can be checked only now that the length is settled. With events at 0.5 and 1.2, a given
        // length of 1 drops the second; with no length given, the length is at least 1.2 and both
        // stay. Keys past the length are kept.
        if (event.time > clip->length_) {
            Log::warning("Animation clip {}: event {} at {} lies past the clip's length {}; skipped", clip->path_,
                         event.hook, event.time, clip->length_);
            continue;
        }
        clip->events_.push_back(std::move(event));
    }
    return clip;
}

// The view points into path_ and must not outlive the clip. A path without a slash is returned
// whole.
std::string_view AnimationClip::name() const {
    const std::string_view p = path_;
    const auto slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

bool AnimationClip::firstReportOf(std::string_view hook) const { return reportedHooks_.emplace(hook).second; }

} // namespace eng
