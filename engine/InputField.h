#pragma once
#include "engine/Control.h"
#include "engine/EventList.h"
#include "engine/Graphic.h"
#include "engine/PressHandler.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <string>

namespace eng {

class Text;

// A line of text typed by the player: a click focuses it, typed text (UTF-8)
// goes in, Backspace takes the last character out, and Return or a press
// elsewhere ends the edit. Control characters and broken UTF-8 are dropped.
// The text shows on its label and the placeholder graphic shows while it is empty.
// Template type "InputField", fields "text", "characterLimit" (0: none),
// "textComponent" and "placeholder" ("#/Path"), "onValueChanged" and "onEndEdit"
// (event lists), "interactable".
class InputField : public Control, public PressHandler {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    const std::string& text() const { return text_; }
    // Raises changed (and then the wired calls) when the text changes.
    void setText(std::string utf8);
    void setTextWithoutNotify(std::string utf8);
    // Characters (code points); 0 for no limit. Longer text is cut when typed or set.
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);

    bool isFocused() const;
    void focus();
    // Ends the edit if it is focused.
    void blur();

    Text* textComponent() const { return label_.get(); }
    void setTextComponent(Text* label);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    Signal<const std::string&>& changed() { return changed_; }
    Signal<const std::string&>& editEnded() { return editEnded_; }
    EventList& onValueChanged() { return onValueChanged_; }
    EventList& onEndEdit() { return onEndEdit_; }

    void onPointerClick(const PointerEvent&) override;
    void readFields(const FieldReader& fields) override;

protected:
    void onEnable() override { showText(); }
    void onStep() override;
    void onDisable() override { blur(); }

private:
    friend class UiSystem;
    // The UI system's focus moved to or away from this field.
    void focusChanged(bool focused);
    std::string limited(std::string utf8) const;
    void showText();

    std::string text_;
    int limit_ = 0;
    Ref<Text> label_;
    Ref<Graphic> placeholder_;
    Signal<const std::string&> changed_, editEnded_;
    EventList onValueChanged_, onEndEdit_;
};

} // namespace eng
