#pragma once
#include "engine/Graphic.h"
#include "engine/TextLayout.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {

// A label: UTF-8 text with colour tags and line breaks, laid out in its element's
// rectangle and drawn as one quad. Sizes are canvas units; the text is rasterised
// at the element's screen scale so it stays sharp, and only again when what it
// shows or that scale changes. Texts do not catch touches unless told to.
// Template type "Text", fields: "text", "fontSize", "alignment" ("top left",
// "top center", ... "center" ... "bottom right"), "bestFit", "minSize", "maxSize",
// "richText", "wrap", "lineSpacing", "font" (a content path, "fonts/DejaVuSans" by
// default), and those of every graphic ("color", "alpha", "raycastTarget").
class Text : public Graphic {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans";

    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    Text();

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    const std::string& font() const { return font_; }
    void setFont(std::string contentPath) { font_ = std::move(contentPath); }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool richText() const { return richText_; }
    void setRichText(bool on) { richText_ = on; }

    // Best fit: the largest size from minSize to maxSize at which the text fits its
    // rectangle, in place of fontSize.
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on) { bestFit_ = on; }
    int minSize() const { return minSize_; }
    int maxSize() const { return maxSize_; }
    void setMinSize(int size);
    void setMaxSize(int size);

    // Characters shown, counted as characterCount() counts them (-1: all); the
    // text keeps the layout of the whole, so typing does not reflow it.
    int visibleCharacters() const { return visibleCharacters_; }
    void setVisibleCharacters(int count) { visibleCharacters_ = count; }
    // Characters of the text outside colour tags, line breaks included.
    int characterCount() const;

    // Size the text takes in canvas units: the longest line and all lines (with
    // wrapping, as wrapped in the current width); zero without a readable font.
    Vec2 preferredSize() const override;
    void draw(DrawList& out) const override;

    void readFields(const FieldReader& fields) override;

private:
    // Everything a layout depends on: the box in canvas units, laid out at `scale`
    // pixels per unit.
    struct LayoutKey {
        std::string text;
        bool richText;
        std::string font;
        int fontSize;
        bool bestFit;
        int minSize, maxSize;
        TextAlignment alignment;
        bool wrap;
        float lineSpacing;
        int visibleCharacters;
        Vec2 box;
        float scale;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    struct CachedLayout {
        LayoutKey key;
        std::optional<TextLayout> layout;
    };
    struct CachedImage {
        LayoutKey key;
        Color color;
        TextLayout::Image image;
    };

    LayoutKey keyFor(Vec2 box, float scale) const;
    const std::optional<TextLayout>& layoutFor(std::optional<CachedLayout>& cache, const LayoutKey& key) const;

    std::string text_;
    int fontSize_ = 24;
    std::string font_ = kDefaultFont;
    TextAlignment alignment_;
    bool wrap_ = false;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    int visibleCharacters_ = -1;

    // Drawing is const; these only remember work already done.
    mutable std::optional<CachedLayout> measured_;
    mutable std::optional<CachedLayout> drawn_;
    mutable std::optional<CachedImage> image_;
};

} // namespace eng
