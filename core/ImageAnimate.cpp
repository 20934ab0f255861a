/*
 * Steps an index through a list of sprites on a timer and puts each picture on the renderers
 * looked up at start. Play resets the timer and the index, onStep advances them while isPlaying_
 * is set, and Stop jumps to the end.
 */
#include "core/ImageAnimate.h"

#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"

namespace tap {

void ImageAnimate::Play() {
    elapsed_ = 0;
    frameIndex_ = 0;
    isPlaying_ = true;
}

void ImageAnimate::Stop() {
    isPlaying_ = false;
    // An empty list makes this -1, which show drops before it would index with it.
    frameIndex_ = static_cast<int>(spriteList.size()) - 1;
    show(frameIndex_);
}

void ImageAnimate::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "spriteList", spriteList);
    eng::readField(fields, object(), "timeChange", timeChange);
    eng::readField(fields, object(), "isLoop", isLoop);
    eng::readField(fields, object(), "autoPlay", autoPlay);
}

void ImageAnimate::onStart() {
    image_ = get<eng::Image>();
    spriteRenderer_ = get<eng::SpriteRenderer>();
    if (autoPlay) Play();
}

void ImageAnimate::onStep() {
    const int count = static_cast<int>(spriteList.size());
    if (count == 0 || (!image_ && !spriteRenderer_) || !(timeChange > 0) || !isPlaying_) return;
    if (!isLoop && frameIndex_ > count) return;
    elapsed_ += static_cast<float>(engine().time().dt());
    if (elapsed_ <= timeChange) return;
    // Carries the overshoot into the next picture: 0.6 against a timeChange of 0.5 leaves 0.1.
    elapsed_ -= timeChange;
    show(frameIndex_);
    ++frameIndex_;
    if (frameIndex_ >= count && !isLoop) isPlaying_ = false;
}

void ImageAnimate::show(int index) {
    const int count = static_cast<int>(spriteList.size());
    if (count == 0) return;
    // A loop lets the index run past the end and the remainder wraps it: index 7 of 3 sprites
    // shows sprite 1.
    const auto& sprite = spriteList[static_cast<std::size_t>(index % count)];
    if (image_) image_->setSprite(sprite);
    if (spriteRenderer_) spriteRenderer_->setSprite(sprite);
}

} // namespace tap
