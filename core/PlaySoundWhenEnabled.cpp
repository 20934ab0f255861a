/*
 * Hands the clips to the audio manager in list order within one enable; with no manager that
 * enable stays silent and nothing is retried later.
 */
#include "core/PlaySoundWhenEnabled.h"

#include "core/AudioClipField.h"
#include "core/AudioManager2.h"

namespace tap {

void PlaySoundWhenEnabled::readFields(const eng::FieldReader& fields) {
    listAudioClip = AudioClipField::readList(fields, *this, "listAudioClip");
}

void PlaySoundWhenEnabled::onEnable() {
    AudioManager2* audio = AudioManager2::Instance();
    if (!audio) return;
    for (const auto& clip : listAudioClip) audio->PlaySFX(clip, "");
}

} // namespace tap
