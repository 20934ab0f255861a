#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

#include <memory>
#include <vector>

namespace eng {
class Image;
class SpriteRenderer;
} // namespace eng

namespace tap {

// A flip-book: shows spriteList one picture per timeChange seconds on the image and the
// sprite renderer of its own object, whichever exist, once or in a loop. Template type
// "ImageAnimate": fields "spriteList", "timeChange", "isLoop", "autoPlay".
class ImageAnimate : public eng::Component {
public:
    // From the first picture, which shows timeChange seconds from now.
    void Play();
    // Stops on the last picture; nothing to show with an empty list.
    void Stop();

    void readFields(const eng::FieldReader& fields) override;

    std::vector<std::shared_ptr<const eng::Sprite>> spriteList;
    float timeChange = 0;
    bool isLoop = true;
    bool autoPlay = true;

protected:
    void onStart() override;
    void onStep() override;

private:
    void show(int index);

    eng::Ref<eng::Image> image_;
    eng::Ref<eng::SpriteRenderer> spriteRenderer_;
    float elapsed_ = 0;
    int frameIndex_ = 0;
    bool isPlaying_ = false;
};

} // namespace tap
