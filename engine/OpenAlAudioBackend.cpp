/*
 * Keeps one OpenAL source per voice id and one buffer per clip, with flags beside each source for
 * what OpenAL alone cannot tell: whether it stopped on request or ran out. Calls that depend on
 * playback progress run noticeEnd() first, so those flags are current before they are read.
 * Playing, pausing and seeking gather their sources and hand them to OpenAL in one call, which
 * keeps the voices of a song in step. update() has to run every frame: it mixes, collects finished
 * one-shot voices, follows looping clocks and frees the buffers of dead clips.
 */
#include "engine/OpenAlAudioBackend.h"

#include "engine/Log.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

// OpenAL leaves the output alone when a query fails, so a failure reads as a source that was never
// started.
ALint sourceState(unsigned source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source. device_ is a member and so outlives this body.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (auto& [id, v] : voices_) releaseVoice(v);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
}

// Null for an unknown id, 0 included, as ids start at 1. The pointer stays good while other voices
// come and go, since map nodes do not move.
OpenAlAudioBackend::VoiceData* OpenAlAudioBackend::find(Voice voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioBackend::Voice OpenAlAudioBackend::createVoice() {
    // Clears any older error, so the check below sees only what alGenSources did.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!reportedNoSources_) Log::error("OpenAL has no free sources left; further sounds are silent");
        reportedNoSources_ = true;
        return 0;
    }
    // Flat, unpositioned sound: the game has no 3D audio.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    // Ids only count up, so an id kept after its voice is gone does not reach a later voice.
    voices_[next_].source = source;
    return next_++;
}

void OpenAlAudioBackend::releaseVoice(VoiceData& v) {
    alSourceStop(v.source);
    // Detaching the buffer lets it be deleted later. The caller still has to erase the map entry.
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
}

void OpenAlAudioBackend::destroyVoice(Voice voice) {
    if (VoiceData* v = find(voice)) {
        releaseVoice(*v);
        voices_.erase(voice);
    }
}

// Starts a voice that cleans up after itself: `once` makes update() erase it when it ends, and
// stop() destroy it at once. Returns 0 without a clip, a free source or a usable buffer.
AudioBackend::Voice OpenAlAudioBackend::playOnce(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    if (!clip) return 0;
    const Voice id = createVoice();
    VoiceData* v = find(id);
    if (!v) return 0;
    v->once = true;
    setClip(id, std::move(clip));
    setVolume(id, volume);
    setPitch(id, pitch);
    // Without a buffer the voice would never start, so it would never end either and update()
    // would keep its source forever.
    if (!v->hasBuffer) {
        destroyVoice(id);
        return 0;
    }
    const Voice one[] = {id};
    play(one);
    return id;
}

// Returns the clip's shared buffer, uploading the samples on first use, or 0 on failure. Failures
// are not remembered, so the next setClip() with the same clip tries and logs again.
unsigned OpenAlAudioBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // The key is a bare address, which a new clip can take once the old one is freed. The weak
        // pointer tells them apart: for a dead clip it locks to null, which differs from the clip
        // asked for.
        if (it->second.clip.lock() == clip) return it->second.id;
        // A dead clip's buffer, and a new clip at its address.
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    if (!clip->hasSamples() || clip->channels() > 2) {
        Log::warning("Audio clip {} has no samples to play; it stays silent", clip->name());
        return 0;
    }
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const auto samples = clip->samples();
    // OpenAL copies the samples here, so the buffer does not depend on the clip's memory
    // afterwards.
    alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), clip->sampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::error("OpenAL refused the samples of audio clip {} (error {:#x})", clip->name(), error);
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

// Puts the voice back to stopped at 0 with the new clip, or with none. Loop, volume and pitch
// carry over, as they belong to the source. If the upload fails the clip is still kept, so length
// and position work, but play() skips the voice.
void OpenAlAudioBackend::setClip(Voice voice, std::shared_ptr<const AudioClip> clip) {
    VoiceData* v = find(voice);
    if (!v) return;
    // OpenAL does not accept a buffer change on a playing or paused source, so it is stopped
    // first. Detaching before the old clip is let go also means that a dead clip's buffer hangs on
    // no source.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    v->clip = std::move(clip);
    v->hasBuffer = false;
    v->playing = v->ended = false;
    v->startAt = 0;
    if (!v->clip) return;
    if (const unsigned buffer = bufferFor(v->clip)) {
        alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
        v->hasBuffer = true;
    }
}

void OpenAlAudioBackend::setLoop(Voice voice, bool loop) {
    if (VoiceData* v = find(voice)) {
        // Kept beside the source's own flag because seek() and followClock() treat a loop's end
        // differently.
        v->loop = loop;
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioBackend::setVolume(Voice voice, float volume) {
    if (VoiceData* v = find(voice)) alSourcef(v->source, AL_GAIN, volume);
}

void OpenAlAudioBackend::setPitch(Voice voice, float pitch) {
    if (VoiceData* v = find(voice)) {
        // followClock() needs the pitch to know how fast the position advances.
        v->pitch = pitch;
        alSourcef(v->source, AL_PITCH, pitch);
    }
}

// Only play() sets `playing`, and pause() and stop() clear it, so a stopped source with the flag
// still set has run out.
void OpenAlAudioBackend::noticeEnd(VoiceData& v) {
    if (v.playing && sourceState(v.source) == AL_STOPPED) {
        v.playing = false;
        v.ended = true;
    }
}

// The source's raw offset, without latency correction; used for paused voices.
double OpenAlAudioBackend::offset(const VoiceData& v) const {
    ALfloat seconds = 0;
    alGetSourcef(v.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::play(std::span<const Voice> voices) {
    std::vector<ALuint> sources;
    for (Voice id : voices) {
        VoiceData* v = find(id);
        if (!v || !v->hasBuffer) continue;
        noticeEnd(*v);
        // Starting a source that already plays would throw it back to its beginning.
        if (v->playing) continue;
        if (v->ended) {
            v->ended = false;
            v->startAt = 0;
        }
        // A paused source resumes from its own offset, so the clock is set to that and startAt is
        // ignored.
        if (sourceState(v->source) == AL_PAUSED) {
            v->clock.reset(offset(*v));
        } else {
            // Taken by a stopped source at its next start.
            alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(v->startAt));
            v->clock.reset(v->startAt);
        }
        // Starting from 0 keeps the first audible position from looking like a loop's wrap.
        v->lastAudible = 0;
        v->playing = true;
        sources.push_back(v->source);
    }
    // One call for all the sources, so that they start together.
    if (!sources.empty()) alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
}

void OpenAlAudioBackend::pause(std::span<const Voice> voices) {
    std::vector<ALuint> sources;
    for (Voice id : voices) {
        VoiceData* v = find(id);
        if (!v) continue;
        noticeEnd(*v);
        if (!v->playing) continue;
        v->playing = false;
        sources.push_back(v->source);
    }
    if (!sources.empty()) alSourcePausev(static_cast<ALsizei>(sources.size()), sources.data());
}

void OpenAlAudioBackend::stop(std::span<const Voice> voices) {
    for (Voice id : voices) {
        VoiceData* v = find(id);
        if (!v) continue;
        // A one-shot voice has no further use once stopped; its id is dead after this.
        if (v->once) {
            destroyVoice(id);
            continue;
        }
        alSourceStop(v->source);
        // Clearing `ended` as well makes state() report Stopped, and position() 0 instead of the
        // clip's length.
        v->playing = v->ended = false;
        v->startAt = 0;
    }
}

void OpenAlAudioBackend::seek(std::span<const Voice> voices, double seconds) {
    // Written as a negation so that NaN also becomes 0.
    if (!(seconds >= 0)) seconds = 0;
    std::vector<std::pair<VoiceData*, double>> targets;
    std::vector<ALuint> playing;
    for (Voice id : voices) {
        VoiceData* v = find(id);
        if (!v || !v->clip) continue;
        noticeEnd(*v);
        const double length = v->clip->length();
        double to = seconds;
        if (to >= length) {
            // Past the end, a looping voice wraps: 19 s into an 8 s clip becomes 3 s. Any other
            // voice ends there, and its next play() starts from 0. The length test keeps fmod from
            // dividing by zero.
            if (!v->loop || length <= 0) {
                alSourceStop(v->source);
                v->playing = false;
                v->ended = true;
                continue;
            }
            to = std::fmod(to, length);
        }
        if (v->playing) playing.push_back(v->source);
        targets.emplace_back(v, to);
    }
    // Moving playing sources while they are held keeps them together.
    if (!playing.empty()) alSourcePausev(static_cast<ALsizei>(playing.size()), playing.data());
    for (auto [v, to] : targets) {
        v->ended = false;
        // Covers voices paused earlier and those just held above. Any other voice only notes the
        // place for its next play().
        if (sourceState(v->source) == AL_PAUSED) {
            alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(to));
            v->clock.reset(to);
            v->lastAudible = 0;
        } else {
            v->startAt = to;
        }
    }
    // Only the voices that were playing resume; those paused before the seek stay paused.
    if (!playing.empty()) alSourcePlayv(static_cast<ALsizei>(playing.size()), playing.data());
}

// An ended voice reports the clip's full length, a paused one its raw offset, and a stopped one
// the place it would start from.
double OpenAlAudioBackend::position(Voice voice) {
    VoiceData* v = find(voice);
    if (!v || !v->clip) return 0;
    noticeEnd(*v);
    if (v->ended) return v->clip->length();
    if (!v->playing) return sourceState(v->source) == AL_PAUSED ? offset(*v) : v->startAt;
    return followClock(*v);
}

// A drop of more than half the clip counts as a wrap, a smaller one as jitter left to the
// smoother. In a 4 s loop, going from 3.9 to 0.1 resets the clock, as 0.1 is below 3.9 - 2; going
// from 2.0 to 1.9 does not.
double OpenAlAudioBackend::followClock(VoiceData& v) {
    const double length = v.clip->length();
    const double audible = device_->audiblePosition(v.source);
    // Latency can put the audible point just before 0 right after a wrap.
    if (v.loop && audible < v.lastAudible - length / 2) v.clock.reset(std::max(audible, 0.0));
    v.lastAudible = audible;
    return v.clock.next(audible, device_->now(), v.pitch, length);
}

VoiceState OpenAlAudioBackend::state(Voice voice) {
    VoiceData* v = find(voice);
    // A one-shot voice that update() has collected therefore still reads as Ended to whoever holds
    // its id.
    if (!v) return VoiceState::Ended;
    noticeEnd(*v);
    if (v->ended) return VoiceState::Ended;
    if (v->playing) return VoiceState::Playing;
    return sourceState(v->source) == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

// Voices hold their clips by shared_ptr, so an expired clip is on no voice and its buffer is free
// to delete.
void OpenAlAudioBackend::releaseUnusedBuffers() {
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.id);
        return true;
    });
}

void OpenAlAudioBackend::update(double unscaledStep) {
    // Mixing comes first, so that a source running out in this step is noticed in the same frame.
    device_->render(unscaledStep);
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceData& v = it->second;
        noticeEnd(v);
        if (v.once && v.ended) {
            releaseVoice(v);
            it = voices_.erase(it);
            continue;
        }
        // A loop's wrap shows only as its position going back, so it is watched every
        // frame: between reads further apart, the clock would wait a whole pass.
        if (v.loop && v.playing) followClock(v);
        ++it;
    }
    // Runs after the loop because erasing a one-shot voice may drop the last hold on its clip.
    releaseUnusedBuffers();
}

} // namespace eng
