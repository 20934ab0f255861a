#pragma once

namespace eng {
class Image;
}

namespace tap {

class ImageUtils {
public:
    // Keeps the image rectangle's size-delta width and sets its height to the sprite's aspect.
    // Nothing happens without an image, rectangle or sprite, or for a sprite of no width; a
    // sprite of no height flattens the rectangle.
    static void FitHeightToSprite(eng::Image* image);
};

} // namespace tap
