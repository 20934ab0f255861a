/*
 * Parses animation clips from JSON text and samples the resulting curves and events, with no
 * engine or content folder involved. read() hands the text to AnimationClip::fromJson(), together
 * with the lookup of a SpriteFixture where a test supplies one. The tests then ask single curves
 * for their value at chosen times, or compare the event list by index. Messages about bad input
 * are logged during parsing, so a LogCapture has to exist before read() is called.
 */
#include "engine/AnimationClip.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using eng::AnimationClip;
using eng::Json;

// Sprites by reference, as an atlas would resolve them.
class SpriteFixture {
public:
    // An unknown reference gives null, which the bad-entries test uses to get a sprite key that
    // cannot be resolved.
    std::shared_ptr<const eng::Sprite> find(std::string_view ref) {
        auto it = sprites_.find(std::string(ref));
        return it == sprites_.end() ? nullptr : it->second;
    }
    AnimationClip::SpriteLookup lookup() {
        // The function captures this, so the fixture must outlive every call made through it.
        return [this](std::string_view ref) { return find(ref); };
    }

private:
    static std::shared_ptr<const eng::Sprite> named(std::string name) {
        auto s = std::make_shared<eng::Sprite>();
        s->name = std::move(name);
        return s;
    }
    std::map<std::string, std::shared_ptr<const eng::Sprite>> sprites_{
        {"chars/hero#idle", named("idle")}, {"chars/hero#sing", named("sing")}};
};

std::shared_ptr<const AnimationClip> read(const char* text, SpriteFixture* sprites = nullptr) {
    return AnimationClip::fromJson("anim/test", Json::parse(text), sprites ? sprites->lookup() : nullptr);
}

TEST(AnimationClipTest, CurvesSampleLinearlyOrInSteps) {
    // The position.x keys are out of time order and must be sorted before they can be sampled. The
    // two scale.y keys share one time and form a jump from 1 to 3.
    const auto clip = read(R"({"curves": [
        {"property": "position.x", "keys": [{"t": 1, "v": 10}, {"t": 0, "v": 0}, {"t": 2, "v": 0}]},
        {"property": "rotation", "interpolation": "step", "keys": [{"t": 0, "v": 5}, {"t": 1, "v": 90}]},
        {"property": "scale.y", "keys": [{"t": 0.5, "v": 1}, {"t": 0.5, "v": 3}]}
    ]})");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->curves().size(), 3u);
    const AnimationClip::Curve& linear = clip->curves()[0];
    const AnimationClip::Curve& stepped = clip->curves()[1];
    const AnimationClip::Curve& jump = clip->curves()[2];
    struct Case {
        double t;
        float linear, stepped, jump;
    };
    // Outside the keys the nearest end value holds. Inside, position.x climbs 10 per second, so
    // 0.25 gives 2.5, and falls again, so 1.5 gives 5. The stepped curve changes exactly at its
    // key, and at 0.5 the later of the two scale.y keys counts.
    for (const Case& c : {Case{-1, 0, 5, 1}, Case{0, 0, 5, 1}, Case{0.25, 2.5f, 5, 1}, Case{0.49, 4.9f, 5, 1},
                          Case{0.5, 5, 5, 3}, Case{1, 10, 90, 3}, Case{1.5, 5, 90, 3}, Case{5, 0, 90, 3}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(linear.numberAt(c.t), c.linear, 1e-5);
        EXPECT_FLOAT_EQ(stepped.numberAt(c.t), c.stepped);
        EXPECT_FLOAT_EQ(jump.numberAt(c.t), c.jump);
    }
    EXPECT_DOUBLE_EQ(clip->length(), 2.0) << "the last key gives the length when none is written";
}

TEST(AnimationClipTest, ColoursBlendAndSpritesAndActiveFlagsStep) {
    SpriteFixture sprites;
    const auto clip = read(R"({"length": 1, "curves": [
        {"property": "color", "keys": [{"t": 0, "v": [1, 0, 0]}, {"t": 1, "v": [0, 0, 1, 0.5]}]},
        {"property": "sprite", "keys": [{"t": 0, "v": "chars/hero#idle"}, {"t": 0.5, "v": "chars/hero#sing"}]},
        {"property": "active", "interpolation": "linear", "keys": [{"t": 0, "v": false}, {"t": 0.5, "v": true}]}
    ]})",
                           &sprites);
    ASSERT_EQ(clip->curves().size(), 3u);
    // Halfway, red has dropped to 0.5 and blue has risen to 0.5. The first key's missing alpha
    // counts as 1, so alpha is (1 + 0.5) / 2 = 0.75.
    const eng::Color half = clip->curves()[0].colorAt(0.5);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.b, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.75f) << "a colour without alpha is opaque";
    EXPECT_EQ(clip->curves()[1].spriteAt(0.49)->name, "idle");
    EXPECT_EQ(clip->curves()[1].spriteAt(0.5)->name, "sing");
    // The curve asks for linear interpolation, which would give 0.5 here; the request has no
    // effect on this property.
    EXPECT_FLOAT_EQ(clip->curves()[2].numberAt(0.25), 0) << "the active flag never blends";
    EXPECT_FLOAT_EQ(clip->curves()[2].numberAt(0.5), 1);
}

TEST(AnimationClipTest, EventsAreOrderedAndKeepTheirArguments) {
    const auto clip = read(R"({"length": 1, "loop": true, "events": [
        {"t": 0.5, "hook": "Say", "arg": "la"},
        {"t": 0, "hook": "Count", "arg": 3},
        {"t": 0.75, "hook": "Pick", "arg": {"clip": "res:anim/x"}},
        {"t": 0.75, "hook": "Bare"}
    ]})");
    // Say is written before Count but comes later in time, so the list is sorted by time. Pick and
    // Bare share 0.75, so that sort has to be stable.
    ASSERT_EQ(clip->events().size(), 4u);
    EXPECT_EQ(clip->events()[0].hook, "Count");
    EXPECT_EQ(clip->events()[1].hook, "Say");
    EXPECT_EQ(clip->events()[2].hook, "Pick") << "events at one time keep their order";
    // The argument stays plain JSON; the reference inside it is not resolved by parsing.
    EXPECT_EQ(*clip->events()[2].arg, Json::parse(R"({"clip": "res:anim/x"})"));
    EXPECT_FALSE(clip->events()[3].arg.has_value());
    EXPECT_TRUE(clip->loop());
    // read() passes anim/test, and the name is the part after the slash.
    EXPECT_EQ(clip->name(), "test");
}

TEST(AnimationClipTest, BadEntriesAreLoggedAndSkipped) {
    eng::LogCapture cap;
    SpriteFixture sprites;
    const auto clip = read(R"({"length": 1, "curves": [
        {"property": "wobble", "keys": [{"t": 0, "v": 1}]},
        {"property": "position.x", "keys": [{"t": -1, "v": 1}, {"v": 2}, {"t": 0, "v": "far"}, {"t": 0.5, "v": 4}]},
        {"property": "sprite", "keys": [{"t": 0, "v": "chars/hero#gone"}]},
        {"property": "color", "keys": [{"t": 0, "v": [1, 0]}]},
        {"property": "scale.x", "interpolation": "cubic", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 3}]}
    ], "events": [{"t": 2, "hook": "Late"}, {"t": 0.5}, {"t": 0.5, "hook": "Kept"}]})",
                           &sprites);
    ASSERT_NE(clip, nullptr);
    // A bad key is dropped alone, and a curve goes when its property is unknown or no usable key
    // remains. That leaves position.x with one key of four, and scale.x.
    ASSERT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->curves()[0].times.size(), 1u) << "only the key with a time and a number is kept";
    // Dropped curves leave no gap, so index 1 is scale.x, halfway from 1 to 3.
    EXPECT_FLOAT_EQ(clip->curves()[1].numberAt(0.5), 2) << "an unknown interpolation falls back to linear";
    // Late lies beyond the clip's length of 1, and the second event has no hook.
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].hook, "Kept");
    for (const char* line : {"unknown property \"wobble\"", "key 0 of the position.x curve", "the sprite curve has no",
                             "the color curve has no", "unknown interpolation \"cubic\"", "event Late at 2",
                             "an event without a time or hook"})
        EXPECT_TRUE(cap.contains(line)) << line;

    // A root that is not an object gives null, not an empty clip, so callers have to check the
    // result.
    EXPECT_EQ(read(R"([1, 2])"), nullptr);
    EXPECT_TRUE(cap.contains("Animation clip anim/test is not a JSON object"));
}

} // namespace
