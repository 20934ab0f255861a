/*
 * Drives one clip voice and a list of one-shot voices on the backend of the engine's audio system.
 * Playing, pausing and seeking a single channel go through the static functions for several
 * channels, which gather the voices first and hand them to the backend in one call, so they act at
 * the same instant. Settings are stored here and copied to voices when those exist. The system is
 * held weakly, so once it is gone the calls do nothing.
 */
#include "engine/AudioChannel.h"

#include "engine/AudioSystem.h"
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

AudioChannel::~AudioChannel() { release(); }

AudioBackend* AudioChannel::backend() const {
    // Looked up until found, so a channel made before installAudio() still plays.
    if (!systemFound_) {
        system_ = engine().services().share<AudioSystem>();
        systemFound_ = !system_.expired();
        if (!systemFound_ && !reportedNoSystem_) {
            reportedNoSystem_ = true;
            Log::error("Audio is not installed; the channel on {} stays silent", object().path());
        }
    }
    // After the system is destroyed this yields null without another lookup or error, because
    // systemFound_ stays true.
    auto system = system_.lock();
    return system ? &system->backend() : nullptr;
}

// Settings changed before the voice exists live only in the fields, so they are applied here.
// Returns 0 when there is no clip and no voice yet.
AudioChannel::Voice AudioChannel::clipVoice(AudioBackend& b) {
    if (!voice_ && clip_) {
        voice_ = b.createVoice();
        b.setLoop(voice_, loop_);
        b.setVolume(voice_, volume_);
        b.setPitch(voice_, pitch_);
        b.setClip(voice_, clip_);
    }
    return voice_;
}

AudioBackend* AudioChannel::backendToPlay() const {
    if (!isActiveAndEnabled()) {
        Log::warning("The audio channel on {} is disabled and cannot play", object().path());
        return nullptr;
    }
    return backend();
}

// Uses system_ directly, so tearing down a channel that never found a system neither searches for
// one nor logs. A second run, from the destructor after onDestroy(), finds voice_ 0 and no
// one-shots, which the backend ignores.
void AudioChannel::release() {
    auto system = system_.lock();
    if (!system) return;
    system->backend().stop(allVoices());
    system->backend().destroyVoice(voice_);
    voice_ = 0;
    oneShots_.clear();
}

// A finished one-shot has freed itself, and the backend reads unknown voices as Ended, so its
// entry goes. Without a backend every entry goes.
void AudioChannel::pruneOneShots() const {
    AudioBackend* b = backend();
    std::erase_if(oneShots_, [b](const OneShot& s) { return !b || b->state(s.voice) == VoiceState::Ended; });
}

std::vector<AudioChannel::Voice> AudioChannel::voicesToStart() const {
    std::vector<Voice> voices;
    if (clip_ && voice_) voices.push_back(voice_);
    AudioBackend* b = backend();
    // One-shots that are already playing are left out, so play() resumes effects but never
    // restarts them.
    for (const OneShot& s : oneShots_)
        if (b && b->state(s.voice) == VoiceState::Paused) voices.push_back(s.voice);
    return voices;
}

std::vector<AudioChannel::Voice> AudioChannel::allVoices() const {
    std::vector<Voice> voices;
    if (voice_) voices.push_back(voice_);
    for (const OneShot& s : oneShots_) voices.push_back(s.voice);
    return voices;
}

void AudioChannel::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    AudioBackend* b = backend();
    if (!b) return;
    if (voice_) {
        b->setClip(voice_, clip_);
        // The backend stopped this voice with the clip change; left in held_, it would start the
        // new clip when the application resumes.
        std::erase(held_, voice_);
    } else {
        clipVoice(*b);
    }
}

void AudioChannel::play() { playTogether({this}); }

void AudioChannel::pause() { pauseTogether({this}); }

void AudioChannel::stop() {
    // Otherwise isPlaying() would stay true and the application's resume would start the stopped
    // voices again.
    held_.clear();
    // Only voices made through a backend found earlier can sound.
    if (auto system = system_.lock()) system->backend().stop(allVoices());
    oneShots_.clear();
}

bool AudioChannel::isPlaying() const {
    if (!held_.empty()) return true;
    AudioBackend* b = backend();
    if (!b) return false;
    if (voice_ && b->state(voice_) == VoiceState::Playing) return true;
    pruneOneShots();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [b](const OneShot& s) { return b->state(s.voice) == VoiceState::Playing; });
}

void AudioChannel::setLoop(bool loop) {
    loop_ = loop;
    if (AudioBackend* b = voice_ ? backend() : nullptr) b->setLoop(voice_, loop_);
}

void AudioChannel::setVolume(float volume) {
    // std::clamp lets NaN through, so it is refused first and the old volume stays.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend* b = backend();
    if (!b) return;
    if (voice_) b->setVolume(voice_, volume_);
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.8 plays at 0.4. The scale has no
    // upper limit, so the product can exceed 1.
    for (const OneShot& s : oneShots_) b->setVolume(s.voice, volume_ * s.volumeScale);
}

void AudioChannel::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::max(pitch, 0.0f);
    AudioBackend* b = backend();
    if (!b) return;
    for (Voice v : allVoices()) b->setPitch(v, pitch_);
}

double AudioChannel::time() const {
    AudioBackend* b = clip_ && voice_ ? backend() : nullptr;
    return b ? b->position(voice_) : 0;
}

void AudioChannel::setTime(double seconds) { seekTogether({this}, seconds); }

void AudioChannel::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::warning("No clip to play once on {}", object().path());
        return;
    }
    AudioBackend* b = backendToPlay();
    if (!b) return;
    // Dropping finished entries on each new effect keeps the list from growing.
    pruneOneShots();
    const float scale = std::isnan(volumeScale) ? 1.0f : std::max(volumeScale, 0.0f);
    if (const Voice v = b->playOnce(std::move(clip), volume_ * scale, pitch_))
        oneShots_.push_back({v, scale});
}

// Null channels are skipped, but one channel without a usable backend cancels the call for the
// whole group, so tracks never start apart.
AudioBackend* AudioChannel::sharedBackend(std::initializer_list<AudioChannel*> channels, bool toPlay) {
    AudioBackend* shared = nullptr;
    for (AudioChannel* c : channels) {
        if (!c) continue;
        AudioBackend* b = toPlay ? c->backendToPlay() : c->backend();
        if (!b) return nullptr;
        if (shared && b != shared) {
            Log::error("Audio channels of different engines cannot play together");
            return nullptr;
        }
        shared = b;
    }
    return shared;
}

void AudioChannel::playTogether(std::initializer_list<AudioChannel*> channels) {
    AudioBackend* b = sharedBackend(channels, true);
    if (!b) return;
    std::vector<Voice> restart, start;
    for (AudioChannel* c : channels) {
        if (!c) continue;
        c->held_.clear();
        // The backend leaves playing voices running on play(), so a restart needs a stop first to
        // rewind them. These voices are also in `start`, which is why stop must come before play.
        if (c->clipVoice(*b) && b->state(c->voice_) == VoiceState::Playing) restart.push_back(c->voice_);
        for (Voice v : c->voicesToStart()) start.push_back(v);
    }
    b->stop(restart);
    b->play(start);
}

void AudioChannel::pauseTogether(std::initializer_list<AudioChannel*> channels) {
    AudioBackend* b = sharedBackend(channels, false);
    if (!b) return;
    std::vector<Voice> voices;
    for (AudioChannel* c : channels) {
        if (!c) continue;
        c->held_.clear();
        for (Voice v : c->allVoices()) voices.push_back(v);
    }
    b->pause(voices);
}

// Makes the clip's voice if needed, so a position can be set before the first play. Negative times
// become 0 and NaN is ignored.
void AudioChannel::seekTogether(std::initializer_list<AudioChannel*> channels, double seconds) {
    AudioBackend* b = sharedBackend(channels, false);
    if (!b || std::isnan(seconds)) return;
    std::vector<Voice> voices;
    for (AudioChannel* c : channels)
        if (c && c->clipVoice(*b)) voices.push_back(c->voice_);
    // Infinity would wrap a loop to NaN; the largest finite time ends or wraps like it.
    b->seek(voices, std::clamp(seconds, 0.0, std::numeric_limits<double>::max()));
}

void AudioChannel::onAppPause(bool paused) {
    AudioBackend* b = backend();
    if (!b) return;
    // Only voices that were playing are held, so ones paused by pause() stay paused on resume. A
    // repeated pause must not rebuild the list, since the held voices no longer read as Playing.
    if (paused && held_.empty()) {
        for (Voice v : allVoices())
            if (b->state(v) == VoiceState::Playing) held_.push_back(v);
        b->pause(held_);
    } else if (!paused) {
        b->play(std::exchange(held_, {}));
    }
}

} // namespace eng
