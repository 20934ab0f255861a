/*
 * Plays audio clips by arithmetic alone: each voice is a record of clip, state and position, and
 * volume is ignored. Time passes only in update(), which moves playing voices by the step times
 * their pitch. Voices from playOnce() are erased once they end or are stopped, while others stay
 * until destroyVoice(). An unknown voice is ignored by the setters and reads as ended at position
 * 0.
 */
#include "engine/VirtualAudioBackend.h"

#include <cmath>

namespace eng {

VirtualAudioBackend::VoiceData* VirtualAudioBackend::find(Voice voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioBackend::Voice VirtualAudioBackend::createVoice() {
    voices_.emplace(next_, VoiceData{});
    return next_++;
}

void VirtualAudioBackend::destroyVoice(Voice voice) { voices_.erase(voice); }

AudioBackend::Voice VirtualAudioBackend::playOnce(std::shared_ptr<const AudioClip> clip, float /*volume*/, float pitch) {
    if (!clip) return 0;
    const Voice id = createVoice();
    VoiceData& v = voices_[id];
    v.clip = std::move(clip);
    v.pitch = pitch;
    v.once = true;
    // A clip of no length starts out ended, and the next update() erases the voice.
    v.state = v.clip->length() > 0 ? VoiceState::Playing : VoiceState::Ended;
    return id;
}

void VirtualAudioBackend::setClip(Voice voice, std::shared_ptr<const AudioClip> clip) {
    if (VoiceData* v = find(voice)) {
        v->clip = std::move(clip);
        v->state = VoiceState::Stopped;
        v->position = 0;
    }
}

void VirtualAudioBackend::setLoop(Voice voice, bool loop) {
    if (VoiceData* v = find(voice)) v->loop = loop;
}

void VirtualAudioBackend::setVolume(Voice, float) {}

void VirtualAudioBackend::setPitch(Voice voice, float pitch) {
    if (VoiceData* v = find(voice)) v->pitch = pitch;
}

void VirtualAudioBackend::play(std::span<const Voice> voices) {
    for (Voice id : voices) {
        VoiceData* v = find(id);
        if (!v || !v->clip || v->state == VoiceState::Playing) continue;
        // Only an ended voice starts over; a paused or sought one goes on from its position.
        if (v->state == VoiceState::Ended) v->position = 0;
        v->state = VoiceState::Playing;
        // A clip of no length ends at once.
        advance(*v, 0);
    }
}

void VirtualAudioBackend::pause(std::span<const Voice> voices) {
    for (Voice id : voices)
        if (VoiceData* v = find(id); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void VirtualAudioBackend::stop(std::span<const Voice> voices) {
    for (Voice id : voices) {
        VoiceData* v = find(id);
        if (!v) continue;
        if (v->once) {
            voices_.erase(id);
            continue;
        }
        v->state = VoiceState::Stopped;
        v->position = 0;
    }
}

void VirtualAudioBackend::seek(std::span<const Voice> voices, double seconds) {
    // Written as a negation so that NaN becomes 0 too, not just negative times.
    if (!(seconds >= 0)) seconds = 0;
    for (Voice id : voices) {
        VoiceData* v = find(id);
        if (!v || !v->clip) continue;
        const double length = v->clip->length();
        // At or past the end a voice ends, unless it loops: with a length of 4, seeking to 10 puts
        // a looping voice at 2.
        if (seconds >= length && !(v->loop && length > 0)) {
            v->state = VoiceState::Ended;
            v->position = length;
            continue;
        }
        // Stopped rather than ended, or play() would reset the new position to 0.
        if (v->state == VoiceState::Ended) v->state = VoiceState::Stopped;
        v->position = std::fmod(seconds, length);
    }
}

double VirtualAudioBackend::position(Voice voice) {
    const VoiceData* v = find(voice);
    return v ? v->position : 0;
}

VoiceState VirtualAudioBackend::state(Voice voice) {
    const VoiceData* v = find(voice);
    return v ? v->state : VoiceState::Ended;
}

// The voice must have a clip. From 3.5 in a clip of 4, one second at pitch 1 gives 4.5: a looping
// voice wraps to 0.5, another is held at 4 and ends.
void VirtualAudioBackend::advance(VoiceData& v, double seconds) {
    const double length = v.clip->length();
    if (v.state == VoiceState::Playing) v.position += seconds * v.pitch;
    if (v.position < length) return;
    if (v.loop && length > 0) {
        v.position = std::fmod(v.position, length);
        return;
    }
    v.position = length;
    if (v.state == VoiceState::Playing) v.state = VoiceState::Ended;
}

void VirtualAudioBackend::update(double unscaledStep) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceData& v = it->second;
        if (v.clip) advance(v, unscaledStep);
        // Checked after advancing, so a one-shot goes in the same update in which it ends.
        if (v.once && v.state == VoiceState::Ended)
            it = voices_.erase(it);
        else
            ++it;
    }
}

} // namespace eng
