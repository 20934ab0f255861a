/*
 * Draws a label by way of two caches, a layout and the image rendered from it. `draw` finds the
 * screen scale, builds a key from the settings, asks `layoutFor` for the matching layout, renders
 * it if key or colour changed, and places the image as a quad. `preferredSize` takes the same
 * route at scale 1 with a layout cache of its own, so measuring and drawing do not evict each
 * other. Setters touch no cache: a changed setting shows up as a different key at the next call.
 */
#include "engine/Text.h"

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Relative change of the screen scale below which a text keeps its pixels.
constexpr float kScaleNoise = 1e-3f;

// Rounds to the nearest whole pixel size: 24 at scale 1.5 gives 36, and 10 at 1.25 gives 13.
int scaledSize(int size, float scale) { return static_cast<int>(std::lround(static_cast<float>(size) * scale)); }

} // namespace

void Text::registerType() {
    // The static is initialised on the first call alone, which is what makes repeated calls
    // harmless.
    static const bool registered = (ComponentTypes::add<Text>("Text"), true);
    (void)registered;
}

Text::Text() { setRaycastTarget(false); }

void Text::setFontSize(int size) { fontSize_ = std::clamp(size, Font::kMinPixelSize, Font::kMaxPixelSize); }

// Not checked against `maxSize_`; `TextLayout::bestFitSize` accepts the two in either order.
void Text::setMinSize(int size) { minSize_ = std::clamp(size, Font::kMinPixelSize, Font::kMaxPixelSize); }

void Text::setMaxSize(int size) { maxSize_ = std::clamp(size, Font::kMinPixelSize, Font::kMaxPixelSize); }

int Text::characterCount() const { return RichText(text_, richText_).visibleCount(); }

// The values are listed in the member order of `LayoutKey`. A new setting that affects the layout
// has to be added to both, or changing it would leave the old pixels on screen.
Text::LayoutKey Text::keyFor(Vec2 box, float scale) const {
    return {text_, richText_, font_, fontSize_, bestFit_, minSize_, maxSize_, alignment_, wrap_, lineSpacing_,
            visibleCharacters_, box, scale};
}

// Returns a reference into `cache`, which holds until the next call with a different key for the
// same cache.
const std::optional<TextLayout>& Text::layoutFor(std::optional<CachedLayout>& cache, const LayoutKey& key) const {
    if (cache && cache->key == key) return cache->layout;
    // Stored before the font is looked up, so a failure is remembered too and is not retried until
    // the key changes.
    cache = CachedLayout{key, std::nullopt};
    const std::optional<std::filesystem::path> file = Font::locate(engine().content(), key.font);
    if (!file) return cache->layout;

    const RichText rich(key.text, key.richText);
    TextLayoutOptions options;
    // The layout works in pixels: a box of 200 by 50 units at scale 1.5 becomes 300 by 75.
    options.box = key.box * key.scale;
    options.wrap = key.wrap;
    options.alignment = key.alignment;
    options.lineSpacing = key.lineSpacing;
    options.visibleCharacters = key.visibleCharacters;
    const int size = key.bestFit ? TextLayout::bestFitSize(*file, rich.lines(), options,
                                                           scaledSize(key.minSize, key.scale),
                                                           scaledSize(key.maxSize, key.scale))
                                 : scaledSize(key.fontSize, key.scale);
    if (std::shared_ptr<const Font> font = Font::open(*file, size)) cache->layout.emplace(font, rich.lines(), options);
    return cache->layout;
}

Vec2 Text::preferredSize() const {
    const RectTransform* rect = rectTransform();
    // At scale 1 a pixel equals a canvas unit, so the result needs no conversion. Without a
    // rectangle the box is zero, which the layout takes as unlimited.
    LayoutKey key = keyFor(rect ? rect->size() : Vec2{}, 1);
    key.visibleCharacters = -1;  // typing does not change the size
    const std::optional<TextLayout>& layout = layoutFor(measured_, key);
    return layout ? layout->size() : Vec2{};
}

void Text::draw(DrawList& out) const {
    const RectTransform* rt = rectTransform();
    const float alpha = color().a;
    if (!rt || alpha <= 0) return;
    // Screen pixels per canvas unit here, whatever scales, rotates or projects the element.
    const Vec2 up = rt->toScreen({0, 1}) - rt->toScreen({0, 0});
    // The length of the transformed unit vector, so rotation alone does not change the font size.
    float scale = std::hypot(up.x, up.y);
    // Written as a negation so that NaN is turned away along with zero.
    if (!(scale > 0)) return;
    // Measured between two points far from the origin, the scale carries float
    // noise that changes as the text moves; that is no reason to rasterise again.
    if (drawn_ && std::fabs(drawn_->key.scale - scale) <= kScaleNoise * scale) scale = drawn_->key.scale;

    // The canvas-unit size, not the screen box, keys the cache: moving a text must
    // not rasterise it again.
    const UiRect r = rt->rect();
    const LayoutKey key = keyFor({r.width, r.height}, scale);
    const std::optional<TextLayout>& layout = layoutFor(drawn_, key);
    if (!layout) return;
    const Color ink = color().withAlpha(1);  // alpha fades the quad, so a fade reuses the pixels
    if (!image_ || image_->key != key || image_->color != ink) image_ = CachedImage{key, ink, layout->render(ink)};
    const std::shared_ptr<const Texture>& texture = image_->image.texture;
    // A layout with nothing to show renders to no texture, for example when `visibleCharacters_`
    // is 0.
    if (!texture) return;

    // The image's place in the rectangle, from its top-left corner (layout space runs down).
    const Vec2 origin = image_->image.origin * (1 / scale);
    const float width = static_cast<float>(texture->width) / scale;
    const float height = static_cast<float>(texture->height) / scale;
    // Canvas y runs up while layout y runs down. With r.y 10, height 50 and origin.y 8, the
    // image's top edge lies at 52.
    const float top = r.y + r.height - origin.y;
    DrawQuad quad;
    quad.texture = texture;
    quad.corners = rt->screenCorners({r.x + origin.x, top - height, width, height});
    // Whole pixels, so that an upright text is not resampled.
    const Vec2 topLeft = quad.corners[3];
    // One shift for all four corners, at most half a pixel per axis, so the quad keeps its shape.
    // A left edge at 100.3 moves by -0.3.
    const Vec2 snap = Vec2{std::round(topLeft.x), std::round(topLeft.y)} - topLeft;
    for (Vec2& corner : quad.corners) corner = corner + snap;
    quad.color = Color::white().withAlpha(alpha);
    out.add(std::move(quad));
}

// A text or font of the wrong type is reported and the current value stays.
void Text::readFields(const FieldReader& fields) {
    Graphic::readFields(fields);
    const SceneObject& self = object();
    if (const JsonNode value = fields.node()["text"]; value.exists()) {
        if (value.isString())
            text_ = value.textOr();
        else
            warnBadField(fields, self, "text", "a text");
    }
    // Read into a local and passed to the setter, so that sizes from templates are clamped as
    // well.
    if (int size = fontSize_; readField(fields, self, "fontSize", size)) setFontSize(size);
    if (const JsonNode value = fields.node()["font"]; value.exists()) {
        if (value.isString())
            font_ = value.textOr();
        else
            warnBadField(fields, self, "font", "a content path");
    }
    using H = HorizontalAlign;
    using V = VerticalAlign;
    readField(fields, self, "alignment", alignment_,
              {{"top left", {H::Left, V::Top}},
               {"top center", {H::Center, V::Top}},
               {"top right", {H::Right, V::Top}},
               {"middle left", {H::Left, V::Middle}},
               {"center", {H::Center, V::Middle}},
               {"middle center", {H::Center, V::Middle}},
               {"middle right", {H::Right, V::Middle}},
               {"bottom left", {H::Left, V::Bottom}},
               {"bottom center", {H::Center, V::Bottom}},
               {"bottom right", {H::Right, V::Bottom}}});
    readField(fields, self, "bestFit", bestFit_);
    if (int size = minSize_; readField(fields, self, "minSize", size)) setMinSize(size);
    if (int size = maxSize_; readField(fields, self, "maxSize", size)) setMaxSize(size);
    readField(fields, self, "richText", richText_);
    readField(fields, self, "wrap", wrap_);
    readField(fields, self, "lineSpacing", lineSpacing_);
}

} // namespace eng
