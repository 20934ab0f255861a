/*
 * Edits one line of text while the UI system, which holds the focus, points at this field. New
 * text passes through appendTyped for filtering and the limit, and showText then brings the label
 * and placeholder in line with it. Changes made by typing or setText are announced, and losing the
 * focus announces the end of the edit.
 */
#include "engine/InputField.h"

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"

#include <utf8proc.h>

namespace eng {
namespace {

// `typed` appended to `to` as whole, printable code points, stopping at `limit`
// code points in all (0: no limit); broken bytes are skipped.
void appendTyped(std::string& to, std::string_view typed, int limit) {
    std::size_t count = 0;
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 count
    // as one character.
    for (const char c : to) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(typed.data());
    std::size_t at = 0;
    while (at < typed.size()) {
        utf8proc_int32_t cp = 0;
        const auto n = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(typed.size() - at), &cp);
        if (n <= 0) {
            // Skips a single byte, so that reading picks up again at the next valid character.
            ++at;
            continue;
        }
        at += static_cast<std::size_t>(n);
        if (cp < 0x20 || cp == 0x7F) continue;
        // Checked after the filtering, so dropped characters use up none of the limit.
        if (limit > 0 && count >= static_cast<std::size_t>(limit)) return;
        utf8proc_uint8_t encoded[4];
        to.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(utf8proc_encode_char(cp, encoded)));
        ++count;
    }
}

// Drops the last code point.
void eraseLast(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // The loop took the continuation bytes; this takes the lead byte, or a plain ASCII character.
    if (!s.empty()) s.pop_back();
}

} // namespace

void InputField::registerType() {
    // A static local is initialised once, so add runs on the first call only.
    static const bool registered = (ComponentTypes::add<InputField>("InputField"), true);
    (void)registered;
}

std::string InputField::limited(std::string utf8) const {
    std::string out;
    appendTyped(out, utf8, limit_);
    return out;
}

void InputField::setText(std::string utf8) {
    // Cut before comparing: with a limit of 3, setting "abcd" over "abc" changes nothing and
    // raises nothing.
    std::string next = limited(std::move(utf8));
    if (next == text_) return;
    setTextWithoutNotify(std::move(next));
    // A handler may destroy this field, so its lifetime is checked before another member is
    // touched.
    const std::weak_ptr<const Lifetime> alive = lifetime();
    changed_.emit(text_);
    if (!alive.expired()) onValueChanged_.invoke();
}

void InputField::setTextWithoutNotify(std::string utf8) {
    text_ = limited(std::move(utf8));
    showText();
}

void InputField::setCharacterLimit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    // Runs the current text through the new limit; a cut made here does not raise changed.
    setTextWithoutNotify(text_);
}

bool InputField::isFocused() const { return ui(engine()).focused() == this; }

void InputField::focus() {
    if (isActiveAndEnabled() && interactable()) ui(engine()).setFocus(this);
}

void InputField::blur() {
    // Without the test, disabling this field would take the focus from another one.
    if (isFocused()) ui(engine()).setFocus(nullptr);
}

void InputField::setTextComponent(Text* label) {
    label_ = label;
    showText();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    showText();
}

void InputField::showText() {
    if (Text* label = label_.get()) {
        // What the player types is shown as typed: "<color=...>" is no tag here.
        label->setRichText(false);
        label->setText(text_);
    }
    if (Graphic* g = placeholder_.get()) g->setEnabled(text_.empty());
}

void InputField::focusChanged(bool focused) {
    if (focused) return;
    const std::weak_ptr<const Lifetime> alive = lifetime();
    editEnded_.emit(text_);
    if (!alive.expired()) onEndEdit_.invoke();
}

void InputField::onPointerClick(const PointerEvent&) { focus(); }

// Edits a copy, so Backspace and typing in one step raise changed once at most. Backspace goes
// first and makes room: with a limit of 3, "abc" plus Backspace and "d" gives "abd".
void InputField::onStep() {
    if (!isFocused()) return;
    const Keyboard& keys = engine().input().keys();
    std::string next = text_;
    if (keys.pressed(Key::Backspace)) eraseLast(next);
    appendTyped(next, keys.text(), limit_);
    setText(std::move(next));
    if (keys.pressed(Key::Return)) blur();
}

void InputField::readFields(const FieldReader& fields) {
    Control::readFields(fields);
    const SceneObject& o = object();
    // Read before the text, which is cut to this limit.
    readField(fields, o, "characterLimit", limit_);
    if (limit_ < 0) limit_ = 0;
    if (const JsonNode text = fields.node()["text"]; text.exists()) {
        if (text.isString())
            text_ = limited(text.textOr());
        else
            warnBadField(fields, o, "text", "a text");
    }
    label_ = fields.ref<Text>("textComponent");
    placeholder_ = fields.ref<Graphic>("placeholder");
    fields.events("onValueChanged", onValueChanged_);
    fields.events("onEndEdit", onEndEdit_);
    showText();
}

} // namespace eng
