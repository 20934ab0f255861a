/*
 * Plays flip-books on an Image or a SpriteRenderer and checks on which frame each picture appears.
 * book() builds one whose sprites are named by their index, and watch() steps the engine and lists
 * the changes as frame and picture. Fields are set between adding the component and the first
 * step, because playing starts by itself from there unless autoPlay is off.
 */
#include "core/CoreComponents.h"
#include "core/ImageAnimate.h"
#include "engine/Json.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A picture change seen on a frame: which frame after the start, and which picture.
struct Change {
    int frame;
    std::string picture;
    friend bool operator==(const Change&, const Change&) = default;
};

// GoogleTest finds this by argument lookup and prints a failed comparison as "7:0" and not as raw
// bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.frame << ":" << c.picture; }

class MotionImageAnimateTest : public test::UiFixture {
protected:
    MotionImageAnimateTest() { tap::registerCoreComponents(); }

    static std::vector<std::shared_ptr<const eng::Sprite>> pictures(int count) {
        std::vector<std::shared_ptr<const eng::Sprite>> out;
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_shared<eng::Sprite>();
            sprite->name = std::to_string(i);
            out.push_back(std::move(sprite));
        }
        return out;
    }

    // A flip-book on an image, set up before its first frame.
    tap::ImageAnimate* book(int count, float timeChange, bool loop) {
        eng::RectTransform* rt = box(*canvas(), "Tap", {0, 0, 64, 64});
        // Points to the image of the latest book, so shown() and watch() stop following an earlier
        // one.
        picture_ = image(rt);
        auto* anim = rt->object().add<tap::ImageAnimate>();
        anim->spriteList = pictures(count);
        anim->timeChange = timeChange;
        anim->isLoop = loop;
        return anim;
    }

    std::string shown() const { return picture_->sprite() ? picture_->sprite()->name : "none"; }

    // The picture changes over `frames` frames.
    std::vector<Change> watch(int frames) {
        // Frames count from this call and not from the start of the book; the picture already
        // showing is no change.
        std::vector<Change> out;
        std::string last = shown();
        for (int f = 1; f <= frames; ++f) {
            e.step();
            // The inner assignment records the new picture and makes it the one to compare with
            // next.
            if (shown() != last) out.push_back({f, last = shown()});
        }
        return out;
    }

    eng::Image* picture_ = nullptr;
};

// 0.1 s is six frames; a picture changes once more than 0.1 s has gathered, so on the seventh.
TEST_F(MotionImageAnimateTest, PlaysEachPictureOnceAtItsIntervalAndStopsOnTheLast) {
    book(4, 0.1f, false);
    // The image stays empty until frame 7. Later changes come 6 frames apart and not 7, because
    // the frame left over after a change counts toward the next: 1 + 6 is again more than 0.1 s.
    EXPECT_EQ(watch(120), (std::vector<Change>{{7, "0"}, {13, "1"}, {19, "2"}, {25, "3"}}));
    EXPECT_EQ(shown(), "3");
}

TEST_F(MotionImageAnimateTest, ALoopStartsOverAfterTheLastPicture) {
    book(3, 0.1f, true);
    // The step from the last picture back to the first takes the same 6 frames as the others.
    EXPECT_EQ(watch(42), (std::vector<Change>{{7, "0"}, {13, "1"}, {19, "2"}, {25, "0"}, {31, "1"}, {37, "2"}}));
}

TEST_F(MotionImageAnimateTest, StopShowsTheLastPictureAndPlayStartsOverFromTheFirst) {
    tap::ImageAnimate* anim = book(4, 0.1f, true);
    e.step(8);
    ASSERT_EQ(shown(), "0");
    anim->Stop();
    // Stop() sets the last picture itself, with no frame in between.
    EXPECT_EQ(shown(), "3");
    EXPECT_TRUE(watch(30).empty());

    anim->Play();
    // Two frames' time had gathered when the book stopped. Were it kept, the first change would
    // come on frame 5; frame 7 shows that Play() starts the time over too.
    EXPECT_EQ(watch(13), (std::vector<Change>{{7, "0"}, {13, "1"}}));
}

TEST_F(MotionImageAnimateTest, StopOnAnEmptyListShowsNothing) {
    tap::ImageAnimate* anim = book(0, 0.1f, false);
    e.step(10);
    // With no last picture to jump to, Stop() must leave the image as it is and not index the
    // empty list.
    anim->Stop();
    EXPECT_EQ(shown(), "none");
    anim->Play();
    EXPECT_TRUE(watch(30).empty());
}

TEST_F(MotionImageAnimateTest, NothingPlaysWithoutAutoPlayOrAPositiveTime) {
    tap::ImageAnimate* waiting = book(2, 0.1f, false);
    waiting->autoPlay = false;
    EXPECT_TRUE(watch(20).empty());
    waiting->Play();
    EXPECT_EQ(watch(7), (std::vector<Change>{{7, "0"}}));

    // A time of 0 means no playing at all, even with looping on, and not a change on each frame.
    book(2, 0, true);
    EXPECT_TRUE(watch(20).empty());
}

TEST_F(MotionImageAnimateTest, ASpriteRendererFlipsToo) {
    eng::SceneObject* o = e.createObject("Speaker");
    auto* renderer = o->add<eng::SpriteRenderer>();
    auto* anim = o->add<tap::ImageAnimate>();
    anim->spriteList = pictures(2);
    anim->timeChange = 0.05f;
    anim->isLoop = false;
    // 0.05 s is three frames, so the first picture comes on the fourth and the second on the
    // seventh.
    e.step(4);
    ASSERT_TRUE(renderer->sprite());
    EXPECT_EQ(renderer->sprite()->name, "0");
    e.step(3);
    EXPECT_EQ(renderer->sprite()->name, "1");
}

TEST_F(MotionImageAnimateTest, ATemplateListsTheSprites) {
    eng::Json tree;
    ASSERT_TRUE(eng::parseJson(R"({"name": "Speaker", "components": [{"type": "SpriteRenderer"},
        {"type": "ImageAnimate", "spriteList": ["res:showcase/badge", "res:showcase/badge"], "timeChange": 0.25,
         "isLoop": false, "autoPlay": false}]})",
                               tree));
    const auto* anim = eng::Template("Speaker", tree).instantiate(e)->get<tap::ImageAnimate>();
    ASSERT_EQ(anim->spriteList.size(), 2u);
    // The count alone wouldn't show that a reference led to a sprite, so one entry is checked for
    // being set.
    EXPECT_TRUE(anim->spriteList[0]);
    EXPECT_FLOAT_EQ(anim->timeChange, 0.25f);
    EXPECT_FALSE(anim->isLoop);
    EXPECT_FALSE(anim->autoPlay);
}

} // namespace
