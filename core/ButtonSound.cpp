/*
 * Plays one of three click sounds, chosen by a template field, when the button on its own object
 * is clicked.
 */
#include "core/ButtonSound.h"

#include "core/AudioManager2.h"
#include "engine/Button.h"
#include "engine/FieldValues.h"

#include <string>

namespace tap {

// These names serve both as the values accepted in templates and as the clip names to load, so
// changing one affects existing templates and the audio file looked for.
std::string_view ButtonSound::nameOf(ButtonType type) {
    switch (type) {
    case ButtonType::se_bt: return "se_bt";
    case ButtonType::se_bt_ok: return "se_bt_ok";
    case ButtonType::se_bt_cancel: return "se_bt_cancel";
    }
    // A value outside the enum falls back to the plain button sound.
    return "se_bt";
}

void ButtonSound::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "buttonType", buttonType,
                   {{nameOf(ButtonType::se_bt), ButtonType::se_bt},
                    {nameOf(ButtonType::se_bt_ok), ButtonType::se_bt_ok},
                    {nameOf(ButtonType::se_bt_cancel), ButtonType::se_bt_cancel}});
}

void ButtonSound::onStart() {
    if (auto* button = get<eng::Button>()) button->clicked().connect(this, &ButtonSound::OnClick);
}

void ButtonSound::OnClick() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(std::string(nameOf(buttonType)), "", -1);
}

} // namespace tap
