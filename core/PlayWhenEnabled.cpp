/*
 * Starts particles and sound from the same enable; the particles come before the early return, so
 * they play even with no effect named or no audio manager present.
 */
#include "core/PlayWhenEnabled.h"

#include "core/AudioManager2.h"
#include "engine/FieldReader.h"
#include "engine/ParticleSystem.h"

namespace tap {

void PlayWhenEnabled::readFields(const eng::FieldReader& fields) {
    const eng::JsonNode value = fields.node()["soundFx"];
    if (value.exists()) soundFx = value.textOr();
}

void PlayWhenEnabled::onEnable() {
    if (auto* particles = get<eng::ParticleSystem>()) particles->play();
    if (soundFx.empty()) return;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(soundFx, "", -1);
}

} // namespace tap
